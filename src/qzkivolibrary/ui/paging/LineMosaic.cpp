/*
 * Packs an ordered list of builders into lines and keeps pages built just for the lines that meet
 * the visible window. Each change to the list ends in `recalculateLinesAndSize`, which writes the
 * indices and coordinates that the lookups, the visibility test and the page placement read.
 * Loading and unloading then compare those lines with the content's current position, so they are
 * to be called after the list or the position changes. The list shares ownership of the builders,
 * while `pages_` holds weak handles.
 */
#include "qzkivolibrary/ui/paging/LineMosaic.hpp"

#include <algorithm>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/ui/paging/ScrollContainer.hpp"

namespace qz {

LineMosaic::LineMosaic(ScrollContainer& scrollPages, Config config)
    : scrollPages_(scrollPages), config_(std::move(config)) {}

// Null covers three cases: no page was ever recorded, the weak handle has expired, or the node
// still exists but has been removed.
engine::NodePtr LineMosaic::pageOf(const PageBuilder& builder) const {
    const auto found = pages_.find(&builder);
    auto page = found == pages_.end() ? nullptr : found->second.lock().node();
    return page && !page->isRemoved() ? page : nullptr;
}

void LineMosaic::insertBuilder(PageBuilderPtr builder) {
    // The place is found before the move, while `builder` still points at something. With a
    // comparator, the list must already be in its order for the search to be right.
    const auto place = builders_.begin() + static_cast<std::ptrdiff_t>(search(*builder).index);
    builders_.insert(place, std::move(builder));
    recalculateLinesAndSize();
}

void LineMosaic::removeBuilder(std::size_t index) {
    if (index >= builders_.size()) return;
    // The copy keeps the builder alive while its page is destroyed. Erasing by pointer rather than
    // by `index` still hits the right builder if the page changed the list as it stopped.
    const PageBuilderPtr builder = builders_[index];
    destroyPage(*builder);
    std::erase(builders_, builder);
    recalculateLinesAndSize();
}

void LineMosaic::reorderBuilders() {
    check(config_.comparator, "ERROR : LineMosaic : reorderBuilders - the model has no comparator");
    // Stable, so builders that compare equal keep their present order.
    std::ranges::stable_sort(builders_, [this](const PageBuilderPtr& a, const PageBuilderPtr& b) {
        return std::is_lt(config_.comparator(*a, *b));
    });
    recalculateLinesAndSize();
}

void LineMosaic::recalculateLinesAndSize() {
    lines_.clear();
    totalLimitedSize_ = 0;
    totalScrollableSize_ = 0;
    double lineStart = 0;
    double lineLength = 0;
    for (std::size_t index = 0; index < builders_.size(); ++index) {
        PageBuilder& builder = *builders_[index];
        const double length = across(config_.scrollableCoord, builder.scrollSize);
        // A builder that would overrun the line opens a new one. With a limit of 100 and builders
        // 40 long, two fit, centred at 20 and 60, and the third would reach 120 and so starts the
        // next line. A builder longer than the limit gets a line to itself.
        if (lines_.empty() || lineLength + length > config_.maxLimitedSize) {
            lines_.emplace_back();
            lineStart = totalScrollableSize_;
            lineLength = 0;
        }
        Line& line = lines_.back();
        line.scrollSize = std::max(line.scrollSize, along(config_.scrollableCoord, builder.scrollSize));
        line.scrollCoord = lineStart + line.scrollSize / 2;
        line.builders.push_back(&builder);

        builder.mosaicPageIndex = index;
        builder.mosaicLineIndex = lines_.size() - 1;
        builder.limitedCoord = lineLength + length / 2;

        lineLength += length;
        totalLimitedSize_ = std::max(totalLimitedSize_, lineLength);
        totalScrollableSize_ = lineStart + line.scrollSize;
    }
}

// Both passes walk a copy: a page may change the list as it starts or stops.

std::vector<PageBuilderPtr> LineMosaic::loadVisiblePages() {
    std::vector<PageBuilderPtr> built;
    for (const auto& builder : std::vector(builders_)) {
        if (!isVisible(*builder) || pageOf(*builder)) continue;
        buildPage(*builder);
        built.push_back(builder);
    }
    return built;
}

void LineMosaic::unloadInvisiblePages() {
    for (const auto& builder : std::vector(builders_)) {
        if (!isVisible(*builder)) destroyPage(*builder);
    }
}

// Does nothing for a builder outside the list, since `isVisible` is false for it.
void LineMosaic::reloadBuilder(PageBuilder& builder) {
    if (!isVisible(builder)) return;
    // Keeps the builder alive between the two calls, even if its page takes it off the list while
    // stopping.
    const PageBuilderPtr held = builders_[builder.mosaicPageIndex];
    destroyPage(builder);
    buildPage(builder);
}

std::optional<std::size_t> LineMosaic::getBuilderIndex(const PageBuilder& builder) const {
    return holds(builder) ? std::optional(builder.mosaicPageIndex) : std::nullopt;
}

LineMosaic::SearchResult LineMosaic::indexOfBuilder(const PageBuilder& builder) const {
    print(
        "WARNING :: LineMosaic :: indexOfBuilder :: This function is deprecated. Use getBuilderIndex "
        "instead");
    return search(builder);
}

engine::Vec2 LineMosaic::getTargetPositionForBuilder(const PageBuilder& builder) const {
    return pointOn(config_.scrollableCoord, lines_.at(builder.mosaicLineIndex).scrollCoord,
                   builder.limitedCoord);
}

std::optional<std::size_t> LineMosaic::getBuilderIndexForPosition(double contentPosition) const {
    const double scrolled = -contentPosition;
    for (const Line& line : lines_) {
        const double half = line.scrollSize / 2;
        // Half-open, so that a border belongs to one line only. With lines from 0 to 20 and 20 to
        // 50, a content position of -20 finds the second.
        if (line.scrollCoord - half <= scrolled && scrolled < line.scrollCoord + half) {
            return line.builders.front()->mosaicPageIndex;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> LineMosaic::getBuilderIndexForPositionClamped(double contentPosition) const {
    if (lines_.empty()) return std::nullopt;
    // Positions before the start are caught here, so the fallback below is left with those past
    // the end, which get the last line.
    if (contentPosition > 0) return 0;
    return getBuilderIndexForPosition(contentPosition)
        .value_or(lines_.back().builders.front()->mosaicPageIndex);
}

// Each probe takes one builder off the range, not half of it; that decides the place among equal builders.
LineMosaic::SearchResult LineMosaic::search(const PageBuilder& builder) const {
    // Without a comparator the answer is the end of the list, so insertion appends.
    if (!config_.comparator) return {.index = builders_.size()};
    std::size_t from = 0;
    std::size_t end = builders_.size();
    while (from < end) {
        // For 4 among 1, 3 and 5, the probes see 3, 3 and 5, and the range closes at index 2. An
        // equal builder ends the search at once, and the new one goes in before it.
        const std::size_t probe = (from + end - 1) / 2;
        const std::weak_ordering order = config_.comparator(*builders_[probe], builder);
        if (std::is_eq(order)) return {.index = probe, .found = true};
        if (std::is_lt(order)) {
            ++from;
        } else {
            --end;
        }
    }
    return {.index = from};
}

// The stored index alone proves nothing, as a removed builder keeps its old one; the pointer at
// that index must match as well.
bool LineMosaic::holds(const PageBuilder& builder) const {
    return builder.mosaicPageIndex < builders_.size() && builders_[builder.mosaicPageIndex].get() == &builder;
}

bool LineMosaic::isVisible(const PageBuilder& builder) const {
    // The passes walk a copy that may contain builders removed meanwhile, whose line index may no
    // longer exist.
    if (!holds(builder)) return false;
    const Line& line = lines_[builder.mosaicLineIndex];
    const double contentPosition = along(config_.scrollableCoord, scrollPages_.content().position());
    // A line that ends where the window begins counts, even when fractional sizes round the other way.
    constexpr double kRounding = 1e-6;
    const double center = line.scrollCoord + contentPosition;
    const double reach = line.scrollSize / 2 + kRounding;
    return center + reach >= config_.minScrollableSize && center - reach <= config_.maxScrollableSize;
}

void LineMosaic::buildPage(PageBuilder& builder) {
    const engine::Vec2 target = getTargetPositionForBuilder(builder);
    const Built<engine::Node> page = builder.build(builder);
    check(page, "ERROR : LineMosaic : builder {} built no page", builder.mosaicPageIndex);
    // Recorded and positioned before `adoptPage`, so that a page that calls back into the model as
    // it starts is found by `pageOf` and not built twice.
    pages_[&builder] = page;
    scrollPages_.content().insert(page.node());
    page->setPosition(target);
    scrollPages_.adoptPage(page);
}

void LineMosaic::destroyPage(const PageBuilder& builder) {
    // The entry leaves the map before the page is destroyed, so a nested call for the same builder
    // finds nothing to destroy again.
    const auto entry = pages_.extract(&builder);
    if (const auto page = entry ? entry.mapped().lock() : nullptr) ScrollContainer::destroyPage(page);
}

}  // namespace qz
