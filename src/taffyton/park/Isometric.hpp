#pragma once

#include <array>
#include <compare>
#include <functional>
#include <map>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/Startable.hpp"
#include "taffyton/park/Builder.hpp"

namespace qz {
class ScrollContainer;
}

namespace taffyton {

class ScrollableGrid;

/// A place on the grid that need not be the middle of a tile.
struct GridPoint {
    double row = 0;
    double col = 0;
};

/// The model of the park's grid: the builders, the tiles that they cover and the layers that hold their
/// pages, each sorted by depth. Any of it may be used from a builder's or a page's own callbacks.
class Isometric {
public:
    struct Config {
        engine::Box visibleBounds{};             ///< in the container's coordinates
        engine::Transform transformationMatrix;  ///< from (row, col) to the world
        /// The greater is drawn in front.
        std::function<std::weak_ordering(const Builder&, const Builder&)> comparator{};
    };

    /// `scrollPages` is the `ScrollableGrid` that holds the model, and which introduces itself once it is
    /// made.
    Isometric(qz::ScrollContainer& scrollPages, Config config);
    Isometric(const Isometric&) = delete;
    Isometric& operator=(const Isometric&) = delete;
    ~Isometric();

    /// On top of the content. Throws for a layer that exists.
    engine::Group& insertLayer(Layer layer);
    /// Throws for a layer that does not exist.
    [[nodiscard]] engine::Group& layer(Layer layer) const;

    /// Takes the builder's tiles, but builds no page. One whose type is a game object starts along with the
    /// container: pass it by that type.
    template <std::derived_from<Builder> T>
    void insertBuilder(std::shared_ptr<T> builder) {
        qz::GameObject* running = nullptr;
        if constexpr (qz::Startable<T>) running = builder.get();
        insert(std::move(builder), running);
    }
    /// Stops its pages, frees its tiles and stops it. Ignores one that is not on this grid.
    void removeBuilder(Builder& builder);
    /// Follows a change of its position or of the layers of its pages.
    void updateBuilder(Builder& builder);
    /// Makes its pages anew, if it is in view.
    void reloadBuilder(Builder& builder);

    /// Each yields the builders whose pages it made or removed. One whose pages cannot be made is reported,
    /// and goes without them.
    std::vector<BuilderPtr> loadVisiblePages();
    std::vector<BuilderPtr> unloadInvisiblePages();

    /// In the order of insertion.
    [[nodiscard]] const std::vector<BuilderPtr>& builders() const { return builders_; }
    /// Good until the grid next changes.
    [[nodiscard]] std::span<Builder* const> buildersOn(Tile tile) const;
    /// Whether nothing that occupies tiles, `except` aside, is in the way of `shape` at `anchor`.
    [[nodiscard]] bool canPlace(const Shape& shape, Tile anchor, const Builder* except = nullptr) const;

    /// The box round all builders that are not fillers. Without any it is inside out, and infinitely so.
    [[nodiscard]] const engine::Box& worldBounds() const { return worldBounds_; }
    [[nodiscard]] const Config& config() const { return config_; }
    /// For a view that has changed size; the pages that come into view are built at the next load.
    void setVisibleBounds(const engine::Box& bounds) { config_.visibleBounds = bounds; }

    [[nodiscard]] engine::Vec2 getWorldCoordinatesFromGridPosition(Tile tile) const;
    /// Also turns an offset in the world into one in tiles.
    [[nodiscard]] GridPoint getGridCoordinatesFromWorldPosition(engine::Vec2 point) const;
    [[nodiscard]] engine::Vec2 getBuilderWorldPosition(const Builder& builder) const {
        return getWorldCoordinatesFromGridPosition(builder.position());
    }

private:
    friend class ScrollableGrid;

    void insert(BuilderPtr builder, qz::GameObject* running);
    [[nodiscard]] bool holds(const Builder& builder) const;
    [[nodiscard]] engine::Box worldBoxOf(const Builder& builder) const;
    [[nodiscard]] bool isVisible(const Builder& builder) const;
    void takeTiles(Builder& builder);
    void freeTiles(Builder& builder);
    void buildPages(Builder& builder);
    void unbuildPages(Builder& builder);
    void placePage(engine::Node& page, engine::Group& into, const Builder& owner);
    void recomputeWorldBounds();

    qz::ScrollContainer& scrollPages_;
    ScrollableGrid* grid_ = nullptr;  // the same as `scrollPages_`, which the builders are told of
    Config config_;
    std::array<engine::GroupPtr, kLayerCount> layers_;
    std::vector<BuilderPtr> builders_;
    std::map<Tile, std::vector<Builder*>> tiles_;
    std::unordered_map<const engine::Node*, const Builder*> pageOwners_;
    engine::Box worldBounds_;
};

}  // namespace taffyton
