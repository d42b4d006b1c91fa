/*
 * Moves the content of a line mosaic by drags, animations and momentum, which all meet in step.
 * Drags, tweens and setScrollPosition write toPos_; step measures or decays vel_, places the
 * bounded target, refreshes the pages and tells the derived class through onMoved or onRest.
 * Scroll positions are content positions with the sign turned, so a scroll of 300 is content at
 * -300.
 */
#include "qzkivolibrary/ui/paging/MomentumScroll.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"

namespace qz {
namespace {

constexpr double kFriction = 0.92;
constexpr double kSlowestGlide = 1.6;  // units a frame; anything slower stops
constexpr std::string_view kContentAnimation = "contentAnimation";

}  // namespace

MomentumScroll::MomentumScroll(ScrollContainer& scrollPages, LineMosaic& model, const engine::Box& touchArea,
                               double startPosition)
    : DragController(scrollPages, touchArea),
      model_(model),
      axis_(model.config().scrollableCoord),
      startPosition_(startPosition),
      oldPos_(-startPosition),
      toPos_(-startPosition) {}

double MomentumScroll::getScrollPosition() const {
    return -contentPosition();
}

void MomentumScroll::setScrollPosition(double pos) {
    // With oldPos_ equal to the target, step reads no throw out of the jump. A dead controller
    // keeps toPos_ for the step in onStart.
    oldPos_ = -pos;
    toPos_ = -pos;
    vel_ = 0;
    if (gameObject_state() != LifeState::Dead) step();
}

void MomentumScroll::moveToPosition(ContentMove move) {
    const double from = contentPosition();
    // Without a given time, 600 units at a speed of 0.5 take 300 ms, and 100 units are raised from
    // 50 to 200. The inner max keeps the upper limit from falling below the lower, which
    // std::clamp does not allow.
    const double time = move.time.value_or(std::clamp(std::abs(from - move.pos) * move.speed, move.minTime,
                                                      std::max(move.minTime, move.maxTime)));
    cancelTransition(kContentAnimation);
    animatingContent_ = true;
    toPos_ = from;
    const engine::TweenTrack track{.get = [from] { return from; },
                                   .set = [this](double position) { toPos_ = position; },
                                   .to = move.pos};
    transitionTracks(*this, {track},
                     {.time = time,
                      .delay = move.delay,
                      .transition = move.transition,
                      .onComplete =
                          [this, then = std::move(move.onComplete)] {
                              // The frames of the animation may have left a velocity in vel_;
                              // kept, it would send the content gliding past its goal.
                              vel_ = 0;
                              animatingContent_ = false;
                              then();
                          },
                      .onCancel =
                          [this, then = std::move(move.onCancel)] {
                              vel_ = 0;
                              animatingContent_ = false;
                              then();
                          }},
                     kContentAnimation);
}

void MomentumScroll::removePages(const std::vector<PageBuilderPtr>& pageBuilders,
                                 PageTransitionParams transitionParams, NewPagesOrigin newPages) {
    qz::removePages(*this, model_, pageBuilders, std::move(transitionParams), newPages);
}

double MomentumScroll::contentPosition() const {
    return along(axis_, content().position());
}

void MomentumScroll::onStart() {
    firstUpdate_ = true;
    vel_ = 0;
    oldPos_ = -startPosition_;
    listenToTouches();
    keepUntilStop(core().engine.onEnterFrame.listen([this](double) { step(); }));
    step();
    model_.loadVisiblePages();
}

void MomentumScroll::onStop() {
    stopListeningToTouches();
}

void MomentumScroll::onDragBegan() {
    setScrollPosition(getScrollPosition());
}

void MomentumScroll::onDragMoved(engine::Vec2 toPos) {
    toPos_ = along(axis_, toPos);
}

void MomentumScroll::onDragEnded(engine::Vec2 /*travelled*/) {}

void MomentumScroll::step() {
    std::optional<double> target = toPos_;
    const double position = contentPosition();
    if (!holdsVelocity()) {
        if (isTouching() || animatingContent_) {
            // A finger that rests before it lifts still throws the content with its last movement.
            if (target) {
                vel_ = *target - oldPos_;
                oldPos_ = *target;
            }
        } else {
            // A last drag from -100 to -112 leaves vel_ at -12, so the first glide after the lift
            // adds -11.04 and aims at -123.04. The test comes before the friction, so 1.7 still
            // yields a step of 1.564 and then 0.
            vel_ = std::abs(vel_) > kSlowestGlide ? vel_ * kFriction : 0;
            if (!target) target = position + vel_;
        }
    }
    // The first update places the content even where it already stands, so that bounds and pages
    // are settled after a start.
    if ((target && *target != position) || firstUpdate_) {
        firstUpdate_ = false;
        if (!(animatingContent_ && keepsTargetWhileAnimating())) toPos_.reset();
        const double placed = bound(target.value_or(position));
        content().setPosition(pointOn(axis_, placed, across(axis_, content().position())));
        model_.unloadInvisiblePages();
        model_.loadVisiblePages();
        onMoved(placed);
    } else if (target && vel_ == 0) {
        // This runs again on each frame that finds the content at rest, so an override has to bear
        // repeated calls.
        onRest();
    }
}

}  // namespace qz
