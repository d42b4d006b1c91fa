#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "taffyton/park/Layer.hpp"
#include "taffyton/park/Shape.hpp"

namespace taffyton {

class ScrollableGrid;

inline constexpr engine::Box kEverywhere{
    -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};

/// Makes a page that is in no group yet. The grid puts it at the builder's world position; a page built as a
/// game object runs while it is built.
using PageBuilder = std::function<qz::Built<engine::Node>(ScrollableGrid&)>;

struct BuilderConfig {
    Tile position{};  ///< the anchor
    Shape shape{};
    /// The box of its drawing, round the anchor's world point. It has pages only while this is in view.
    engine::Box worldBounds = kEverywhere;
    bool isFiller = true;        ///< the camera's limits take no account of it
    bool occupiesTiles = false;  ///< no building may stand on its tiles
};

/// Anything that stands on the park's grid. It draws with pages, at most one to a layer, which the grid makes
/// and removes as it comes into view and leaves. One whose type is also a game object runs while it is on the
/// grid.
class Builder : public virtual engine::Object {
public:
    explicit Builder(BuilderConfig config);

    [[nodiscard]] Tile position() const { return config_.position; }
    [[nodiscard]] const Shape& shape() const { return config_.shape; }
    [[nodiscard]] const engine::Box& worldBounds() const { return config_.worldBounds; }
    [[nodiscard]] bool isFiller() const { return config_.isFiller; }
    [[nodiscard]] bool occupiesTiles() const { return config_.occupiesTiles; }

    // The grid follows these three at its next `updateBuilder`; a page that is added, at `reloadBuilder`.

    void setPosition(Tile position) { config_.position = position; }
    /// Pages are made in the order in which they were added, and all exist before the first one starts.
    void addPage(Layer layer, PageBuilder build);
    /// The page keeps running, and is not made anew.
    void movePage(Layer from, Layer to);

    /// Null while it is not on the grid, and once the grid is destroyed. Still set while its removal stops
    /// it.
    [[nodiscard]] ScrollableGrid* scrollPages() const { return scrollPages_.lock().get(); }
    /// What it covers; nothing while it is not on the grid.
    [[nodiscard]] const std::vector<Tile>& tiles() const { return tiles_; }
    [[nodiscard]] bool hasPages() const { return hasPages_; }
    /// Null when it has none for that layer, or that is not built.
    [[nodiscard]] engine::NodePtr page(Layer layer) const;

private:
    friend class Isometric;

    struct Page {
        Layer layer;
        PageBuilder build;
        qz::Built<engine::Node>::Weak node{};
    };

    BuilderConfig config_;
    std::vector<Page> pages_;
    std::weak_ptr<ScrollableGrid> scrollPages_;
    qz::GameObject* running_ = nullptr;  // itself, when it was inserted as a game object
    std::vector<Tile> tiles_;
    bool hasPages_ = false;
};

using BuilderPtr = std::shared_ptr<Builder>;

/// A builder's page of a type that it knows, kept as the grid builds it so that the builder has it back with
/// that type. A builder holds one for each page it asks for by type.
template <class T>
class KeptPage {
public:
    KeptPage() = default;
    KeptPage(const KeptPage&) = delete;
    KeptPage& operator=(const KeptPage&) = delete;

    /// What to add with `Builder::addPage`: it makes the page with `build`, which answers a `shared_ptr` to a
    /// `T` or to a type derived from it, and keeps it. This must outlive the builder's pages.
    template <class Build>
    [[nodiscard]] PageBuilder keeping(Build build) {
        return [this, build = std::move(build)](ScrollableGrid& grid) {
            auto page = build(grid);
            built_ = page;
            return page;
        };
    }

    /// The page while it is `builder`'s page at `layer`: null before the grid builds it, once the grid has
    /// taken it down, and while it stands on another layer.
    [[nodiscard]] std::shared_ptr<T> in(const Builder& builder, Layer layer) const {
        auto page = built_.lock();
        return page && builder.page(layer) == page ? page : nullptr;
    }

private:
    std::weak_ptr<T> built_;
};

}  // namespace taffyton
