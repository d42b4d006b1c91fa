/*
 * Moves the park's world by setting a content position that is the negative of the world point at
 * the centre of the view. Drags and tweens only change the wanted position `toPos_`; `step`, run
 * on each frame while started, clamps it, moves the content and has the model load pages.
 * Unloading waits for the end of a drag or of a completed transition.
 */
#include "taffyton/park/Scroll2D.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "taffyton/park/Isometric.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kMoveKey = "transitionContentTo";

engine::TweenTrack trackOf(double& value, double to) {
    return {.get = [&value] { return value; }, .set = [&value](double now) { value = now; }, .to = to};
}

}  // namespace

Scroll2D::Scroll2D(qz::ScrollContainer& scrollPages, Isometric& model, Config config)
    : DragController(scrollPages, config.touchAreaParams.value_or(model.config().visibleBounds)),
      model_(model),
      config_(config),
      toPos_(-config.startPosition.value_or(engine::Vec2{})) {
    content().setPosition(toPos_);
}

void Scroll2D::onStart() {
    if (config_.startPosition) toPos_ = -*config_.startPosition;
    keepUntilStop(core().engine.onEnterFrame.listen([this](double) { step(); }));
    listenToTouches();
    step();
}

void Scroll2D::onStop() {
    stopListeningToTouches();
}

// Drags are off from the tween's start until it completes or is cancelled. Both endings must turn
// them on again, and do so before the caller's own callback runs.
void Scroll2D::transitionContentTo(engine::Vec2 point, engine::TweenParams params) {
    params.onStart = [this, then = std::move(params.onStart)] {
        stopListeningToTouches();
        if (then) then();
    };
    params.onComplete = [this, then = std::move(params.onComplete)] {
        listenToTouches();
        step();
        if (then) then();
        cleanUp();
    };
    params.onCancel = [this, then = std::move(params.onCancel)] {
        listenToTouches();
        if (then) then();
    };
    const bool jumps = params.time <= 0 && params.delay <= 0;
    transitionTracks(*this, {trackOf(toPos_.x, -point.x), trackOf(toPos_.y, -point.y)}, std::move(params),
                     kMoveKey);
    if (!jumps) return;
    toPos_ = -point;
    step();
}

void Scroll2D::setScrollBounds(const engine::Box& bounds, const engine::Box& area) {
    config_.scrollBounds = bounds;
    touchArea().setSize(area.size());
    touchArea().setPosition(area.center());
    step();
}

void Scroll2D::onDragMoved(engine::Vec2 toPos) {
    if (!scrollLock_) toPos_ = toPos;
}

void Scroll2D::onDragEnded(engine::Vec2 /*travelled*/) {
    if (needsCleanup_) cleanUp();
}

void Scroll2D::step() {
    // A view from -100 to 100 in a world from -500 to 300 lets x run from 100 - 300 = -200 to -100
    // + 500 = 400. `toPos_` itself stays unclamped.
    const engine::Box& world = model_.worldBounds();
    const engine::Box& view = config_.scrollBounds;
    // In a world smaller than the view the limits cross, and the lower one wins.
    const engine::Vec2 position{std::max(view.xMax - world.xMax, std::min(toPos_.x, view.xMin - world.xMin)),
                                std::max(view.yMax - world.yMax, std::min(toPos_.y, view.yMin - world.yMin))};
    // An empty world has crossed bounds, and the content then stays put.
    const bool hasWorld = world.xMin <= world.xMax;
    if (hasWorld && position != content().position()) {
        content().setPosition(position);
        needsCleanup_ = true;
    }
    model_.loadVisiblePages();
}

void Scroll2D::cleanUp() {
    needsCleanup_ = false;
    model_.unloadInvisiblePages();
}

}  // namespace taffyton
