#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/display/Node.hpp"
#include "qzkivolibrary/core/Startable.hpp"

namespace qz {

class ScrollContainer;

enum class Axis { X, Y };

[[nodiscard]] constexpr double along(Axis axis, engine::Vec2 point) {
    return axis == Axis::X ? point.x : point.y;
}
[[nodiscard]] constexpr double across(Axis axis, engine::Vec2 point) {
    return axis == Axis::X ? point.y : point.x;
}
[[nodiscard]] constexpr engine::Vec2 pointOn(Axis axis, double alongAxis, double acrossAxis) {
    return axis == Axis::X ? engine::Vec2{alongAxis, acrossAxis} : engine::Vec2{acrossAxis, alongAxis};
}

/// One page of a line mosaic, built or not. Derive from it to give a comparator something to compare.
struct PageBuilder {
    /// A page built as a game object follows the pager's life cycle.
    using Build = std::function<Built<engine::Node>(PageBuilder&)>;

    PageBuilder(engine::Vec2 size, Build buildPage) : scrollSize(size), build(std::move(buildPage)) {}
    virtual ~PageBuilder() = default;

    engine::Vec2 scrollSize;
    /// Runs each time the page comes into view. The page's origin goes to the centre of its slot.
    Build build;

    // Kept up to date by the model.
    std::size_t mosaicPageIndex = 0;
    std::size_t mosaicLineIndex = 0;
    double limitedCoord = 0;  ///< the centre of the slot along its line
};

using PageBuilderPtr = std::shared_ptr<PageBuilder>;

/// The general model of `ScrollPages`: an ordered list of builders, packed into lines that lie end to end
/// along the scroll axis. A page exists only while its line overlaps or touches the visible window.
///
/// A content position is the content group's coordinate along the scroll axis: 0 at the start, negative
/// later.
class LineMosaic {
public:
    struct Config {
        Axis scrollableCoord = Axis::X;  ///< lines run along the other axis
        double maxLimitedSize = 0;       ///< the longest that a line may be
        /// The visible window along the scroll axis, in the container's coordinates.
        double maxScrollableSize = 0;
        double minScrollableSize = 0;
        /// Without one, builders stay in the order of their insertion.
        std::function<std::weak_ordering(const PageBuilder&, const PageBuilder&)> comparator{};
    };

    struct Line {
        double scrollCoord = 0;  ///< its centre along the scroll axis
        double scrollSize = 0;
        std::vector<const PageBuilder*> builders{};
    };

    struct SearchResult {
        std::size_t index = 0;
        bool found = false;
    };

    LineMosaic(ScrollContainer& scrollPages, Config config);

    [[nodiscard]] const Config& config() const { return config_; }
    [[nodiscard]] const std::vector<PageBuilderPtr>& builders() const { return builders_; }
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    [[nodiscard]] double totalLimitedSize() const { return totalLimitedSize_; }
    [[nodiscard]] double totalScrollableSize() const { return totalScrollableSize_; }
    /// Null while the builder's page is not built.
    [[nodiscard]] engine::NodePtr pageOf(const PageBuilder& builder) const;

    // These build no page and move none.

    void insertBuilder(PageBuilderPtr builder);
    /// Destroys its page. Does nothing when no builder is there.
    void removeBuilder(std::size_t index);
    /// Needs a comparator.
    void reorderBuilders();
    void recalculateLinesAndSize();

    /// Answers the builders whose pages it built.
    std::vector<PageBuilderPtr> loadVisiblePages();
    void unloadInvisiblePages();
    /// Builds the page anew, if it is visible.
    void reloadBuilder(PageBuilder& builder);

    [[nodiscard]] std::optional<std::size_t> getBuilderIndex(const PageBuilder& builder) const;
    /// Superseded by `getBuilderIndex`, and says so: where a builder like this one would be inserted.
    [[nodiscard]] SearchResult indexOfBuilder(const PageBuilder& builder) const;
    /// Where the page's origin belongs in the content group.
    [[nodiscard]] engine::Vec2 getTargetPositionForBuilder(const PageBuilder& builder) const;
    /// The first builder of the line at the container's origin; a border belongs to the later line.
    [[nodiscard]] std::optional<std::size_t> getBuilderIndexForPosition(double contentPosition) const;
    /// Likewise, or that of the nearest line. Nothing only when there are no builders.
    [[nodiscard]] std::optional<std::size_t> getBuilderIndexForPositionClamped(double contentPosition) const;

private:
    [[nodiscard]] SearchResult search(const PageBuilder& builder) const;
    [[nodiscard]] bool holds(const PageBuilder& builder) const;
    [[nodiscard]] bool isVisible(const PageBuilder& builder) const;
    void buildPage(PageBuilder& builder);
    void destroyPage(const PageBuilder& builder);

    ScrollContainer& scrollPages_;
    Config config_;
    std::vector<PageBuilderPtr> builders_;
    std::map<const PageBuilder*, Built<engine::Node>::Weak> pages_;
    std::vector<Line> lines_;
    double totalLimitedSize_ = 0;
    double totalScrollableSize_ = 0;
};

}  // namespace qz
