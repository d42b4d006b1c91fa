/*
 * Supplies soft limits and snapping for a momentum scroll that keeps one item in focus.
 * `focusOnItem` and `snap` choose an item, shift it away from the ends by the focus offsets, and
 * animate its centre to the container's origin. While that runs, `snappingContent_` turns away
 * further snaps and scrolling is off; completion or cancellation undoes both. `bound` slows the
 * content beyond the ends instead of stopping it dead.
 */
#include "qzkivolibrary/ui/paging/LineMosaicSnapScroll.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <utility>

#include "engine/time/Easing.hpp"

namespace qz {
namespace {

engine::Box touchAreaOf(const LineMosaicSnapScroll::Config& config, const LineMosaic::Config& model) {
    const engine::Vec2 size = pointOn(model.scrollableCoord, config.scrollSize, model.maxLimitedSize);
    // The offset moves the whole box: a size of 200 by 100 with an offset of 10 in x covers 10 to
    // 210.
    const engine::Vec2 centre = size / 2 + engine::Vec2{config.touchAreaOffset.x, config.touchAreaOffset.y};
    return {centre.x - size.x / 2, centre.y - size.y / 2, centre.x + size.x / 2, centre.y + size.y / 2};
}

LineMosaicSnapScroll::Config checked(const LineMosaicSnapScroll::Config& config) {
    if (config.leftFocusOffset != config.rightFocusOffset) {
        throw std::invalid_argument(
            "LineMosaicSnapScroll :: Error known issue when leftFocusOffset and rightFocusOffset are "
            "different");
    }
    return config;
}

}  // namespace

// `checked` runs while the base's arguments are made, so unequal offsets throw before anything is
// built. `focusedIndex_` reads `config_`, as `config` has been moved from by then.
LineMosaicSnapScroll::LineMosaicSnapScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config)
    : MomentumScroll(scrollPages, model, touchAreaOf(checked(config), model.config()), config.startPosition),
      config_(std::move(config)),
      focusedIndex_(config_.focusedIndex) {}

// The centre of the item's line, not its leading edge, since snapping brings centres to the
// origin.
engine::Vec2 LineMosaicSnapScroll::getPositionOfBuilderInModel(int index) const {
    return model().getTargetPositionForBuilder(*model().builders().at(static_cast<std::size_t>(index - 1)));
}

void LineMosaicSnapScroll::focusOnItem(int index) {
    if (snappingContent_) return;
    // The inner `max` keeps the range valid for an empty list, as `std::clamp` needs its upper
    // limit to be no less than its lower.
    index = std::clamp(index, 1, std::max(1, itemCount()));
    if (index == focusedIndex_) return;
    focusedIndex_ = index;
    snap(index);
}

void LineMosaicSnapScroll::transitionAllPagesToTargetPosition(const PageTransitionParams& params) {
    // The qualified name reaches the free function; unqualified, the member would hide it.
    qz::transitionAllPagesToTargetPosition(*this, model(), params);
}

double LineMosaicSnapScroll::bound(double target) {
    double upper = 0;
    double lower = 0;
    if (itemCount() > 0) {
        // With ten lines of one item, each 100 deep, focus offsets of 1 and a border offset of 50,
        // the limits are -150 and -850: the centres of items 2 and 9.
        upper = -extentOfItems(itemCount() - config_.rightFocusOffset, config_.rightFocusOffset) -
                config_.borderOffset;
        lower =
            extentOfItems(0, config_.leftFocusOffset) + config_.borderOffset - model().totalScrollableSize();
    }
    // Past an end the content follows the finger ever more slowly: 100 units show as 20.
    if (target <= lower) {
        // Clearing the velocity keeps a glide from pushing on past the end.
        vel_ = 0;
        return lower - 2 * std::sqrt(lower - target);
    }
    if (target > upper) {
        vel_ = 0;
        return upper + 2 * std::sqrt(target - upper);
    }
    return target;
}

void LineMosaicSnapScroll::onMoved(double position) {
    config_.onEnterFrame(*this, {.currentPosition = -position,
                                 .totalPosition = model().totalScrollableSize() - config_.scrollSize});
}

void LineMosaicSnapScroll::snap(std::optional<int> index) {
    if (isTouching() || isAnimatingContent() || snappingContent_ || itemCount() == 0) return;
    // The model counts from 0 and items from 1, hence the added 1. Without an index, the line at
    // the container's origin decides.
    int chosen = index.value_or(
        static_cast<int>(model().getBuilderIndexForPositionClamped(contentPosition()).value_or(0)) + 1);
    // With ten items and offsets of 1, item 1 becomes 2 and item 10 becomes 9. In a list too short
    // for both offsets the second test has the last word, and its `max` keeps the result at 1 or
    // more.
    if (chosen <= 1 + config_.leftFocusOffset) chosen = std::min(1 + config_.leftFocusOffset, itemCount());
    if (chosen >= itemCount() - config_.rightFocusOffset) {
        chosen = std::max(1, itemCount() - config_.rightFocusOffset);
    }
    focusedIndex_ = chosen;

    const double target = -along(axis(), getPositionOfBuilderInModel(chosen));
    // Already in place, so there is neither a sound nor an animation.
    if (contentPosition() == target) return;
    config_.snapSound();
    // Set before the move starts, so that a move that finishes at once still leaves the flag off.
    setSnapping(true);
    moveToPosition({.pos = target,
                    .transition = engine::easing::inOutSine,
                    .onComplete = [this] { setSnapping(false); },
                    // A snap cut short by a stop must not leave the view deaf to touches.
                    .onCancel = [this] { setSnapping(false); }});
}

void LineMosaicSnapScroll::setSnapping(bool snapping) {
    snappingContent_ = snapping;
    setScrollEnabled(!snapping);
}

int LineMosaicSnapScroll::itemCount() const {
    return static_cast<int>(model().builders().size());
}

// `from` counts from 0, unlike the item numbers elsewhere here. A count of 0 gives 0, and an item
// outside the list makes `at` throw.
double LineMosaicSnapScroll::extentOfItems(int from, int count) const {
    double extent = 0;
    for (int item = from; item < from + count; ++item) {
        extent += along(axis(), model().builders().at(static_cast<std::size_t>(item))->scrollSize);
    }
    return extent;
}

}  // namespace qz
