/*
 * Turns the pages of a line mosaic and brings the view to rest on the focused one. Drags and the
 * snap tween only write toPos_; step, run once a frame, places the content there and refreshes the
 * pages. A placement by drag or a change of focus sets needsSnap_, which step turns into a snap
 * once no finger and no tween is at work. A snap closes the view to touches until finishSnap opens
 * it again.
 */
#include "qzkivolibrary/ui/paging/LineSnapScroll.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

constexpr double kPageTurningDrag = 50;
// In milliseconds: 1000 units take 500, while 300 units would take 150 and are raised to 200, and
// 2000 units are cut from 1000 to 800.
constexpr double kSnapTimePerUnit = 0.5;
constexpr double kShortestSnap = 200;
constexpr double kLongestSnap = 800;
constexpr std::string_view kContentAnimation = "contentAnimation";

engine::Box viewOf(const LineMosaic::Config& model, double scrollSize) {
    const engine::Vec2 corner = pointOn(model.scrollableCoord, scrollSize, model.maxLimitedSize);
    return {0, 0, corner.x, corner.y};
}

}  // namespace

LineSnapScroll::LineSnapScroll(ScrollContainer& scrollPages, LineMosaic& model, Config config)
    : DragController(scrollPages, viewOf(model.config(), config.scrollSize)),
      model_(model),
      config_(std::move(config)),
      axis_(model.config().scrollableCoord),
      focusedIndex_(config_.focusedIndex) {}

void LineSnapScroll::focusOnItem(int index) {
    if (clamped(index) == focusedIndex_) return;
    focusedIndex_ = clamped(index);
    needsSnap_ = true;
    dirtyPosition_ = true;
}

void LineSnapScroll::snap() {
    // The onCancel of a snap still running clears animatingContent_, so the cancel has to come
    // before the flag is set below.
    cancelTransition(kContentAnimation);
    needsSnap_ = false;
    stopListeningToTouches();
    QZTouchLocker::lockLocalTouch(touchGroup());
    config_.snapSound();

    focusedIndex_ = clamped(focusedIndex_);  // its page may have been removed
    const double from = contentPosition();
    const double to = focusPosition();
    animatingContent_ = true;
    dirtyPosition_ = true;
    toPos_ = from;
    const engine::TweenTrack track{
        .get = [from] { return from; }, .set = [this](double position) { toPos_ = position; }, .to = to};
    addTransitionHandle(core().engine.tweens.start(*this, {track},
                                                   {.time = std::clamp(std::abs(to - from) * kSnapTimePerUnit,
                                                                       kShortestSnap, kLongestSnap),
                                                    .transition = engine::easing::inOutSine,
                                                    .onComplete = [this] { finishSnap(); },
                                                    .onCancel = [this] { animatingContent_ = false; }}),
                        kContentAnimation);
}

void LineSnapScroll::removePages(const std::vector<PageBuilderPtr>& pageBuilders,
                                 PageTransitionParams transitionParams, NewPagesOrigin newPages) {
    qz::removePages(*this, model_, pageBuilders, std::move(transitionParams), newPages);
}

void LineSnapScroll::transitionAllPagesToTargetPosition(const PageTransitionParams& params) {
    qz::transitionAllPagesToTargetPosition(*this, model_, params);
}

void LineSnapScroll::onStart() {
    listenToTouches();
    keepUntilStop(core().engine.onEnterFrame.listen([this](double) { step(); }));
    needsSnap_ = false;
    dirtyPosition_ = false;
    focusedIndex_ = clamped(focusedIndex_);
    setContentPosition(focusPosition());
    refreshPages();
}

void LineSnapScroll::onStop() {
    animatingContent_ = false;
    needsSnap_ = false;
    dirtyPosition_ = false;
    toPos_.reset();
    stopListeningToTouches();
    // A stop in the middle of a snap would otherwise leave the touch group locked.
    QZTouchLocker::unlockTouch(touchGroup());
}

void LineSnapScroll::onDragMoved(engine::Vec2 toPos) {
    toPos_ = along(axis_, toPos);
}

void LineSnapScroll::onDragEnded(engine::Vec2 travelled) {
    toPos_.reset();
    const double delta = along(axis_, travelled);
    // Travel and index run opposite ways: from page 2, a travel of 80 leads to page 1 and -80 to
    // page 3, while 50 or less either way keeps the focus.
    if (std::abs(delta) > kPageTurningDrag) focusOnItem(focusedIndex_ + (delta > 0 ? -1 : 1));
}

void LineSnapScroll::step() {
    if (toPos_) {
        setContentPosition(*toPos_);
        // With no tween running the target came from a drag, so even a short drag that turns no
        // page ends in a snap back.
        if (!animatingContent_) {
            needsSnap_ = true;
            dirtyPosition_ = true;
            toPos_.reset();
        }
        config_.onEnterFrame(*this, {.currentPosition = -contentPosition(),
                                     .totalPosition = model_.totalScrollableSize() - config_.scrollSize});
        refreshPages();
    }
    const bool resting = std::exchange(justSnapped_, false);
    if (needsSnap_ && !isTouching() && !animatingContent_ && !resting) snap();
}

void LineSnapScroll::finishSnap() {
    // Emptying toPos_ matters as much as placing it: left set once animatingContent_ is false,
    // step would take it for a drag and ask for another snap.
    setContentPosition(std::exchange(toPos_, std::nullopt).value_or(contentPosition()));
    animatingContent_ = false;
    dirtyPosition_ = false;
    justSnapped_ = true;
    QZTouchLocker::unlockTouch(touchGroup());
    listenToTouches();
    refreshPages();
}

void LineSnapScroll::refreshPages() {
    model_.unloadInvisiblePages();
    model_.loadVisiblePages();
}

int LineSnapScroll::clamped(int index) const {
    // The size is cast before the subtraction, so an empty model gives -1 rather than a huge
    // unsigned number, and the result is 0. With 5 pages, 7 becomes 4.
    return std::max(0, std::min(index, static_cast<int>(model_.builders().size()) - 1));
}

double LineSnapScroll::focusPosition() const {
    if (model_.builders().empty()) return 0;
    const PageBuilder& page = *model_.builders()[static_cast<std::size_t>(focusedIndex_)];
    // Puts the page's target point half a page past the origin: a page 400 long with its target at
    // 600 gives 200 - 600 = -400.
    return along(axis_, page.scrollSize) / 2 - along(axis_, model_.getTargetPositionForBuilder(page));
}

double LineSnapScroll::contentPosition() const {
    return along(axis_, content().position());
}

void LineSnapScroll::setContentPosition(double position) {
    content().setPosition(pointOn(axis_, position, across(axis_, content().position())));
}

}  // namespace qz
