/*
 * Lets a scroll area take over a touch that began on one of its items: once a move reaches the
 * threshold, the event's target gets a cancellation and the area gets the event itself.
 */
#include "qzkivolibrary/ui/touch/TouchHandOver.hpp"

#include <cmath>
#include <utility>

#include "engine/display/Node.hpp"

namespace qz {
namespace {

constexpr double kScrollThreshold = 8;

}  // namespace

bool isOutOfBoundsForScroll(const engine::TouchEvent& event) {
    // The axes count separately: a move of (7, 7) still stays with the item, one of (0, 8) does
    // not.
    const engine::Vec2 moved = event.point - event.start;
    return event.phase == engine::TouchPhase::Moved &&
           (std::abs(moved.x) >= kScrollThreshold || std::abs(moved.y) >= kScrollThreshold);
}

bool delegateTouchToNewTarget(const engine::TouchEvent& event, engine::Node& newTarget) {
    engine::TouchEvent cancellation = event;
    cancellation.phase = engine::TouchPhase::Cancelled;
    const bool handled = event.target != nullptr && event.target->dispatchTouch(cancellation);
    newTarget.dispatchTouch(event);
    return handled;
}

TouchListener newTouchEventListenerForScrollListObjects(engine::Node& scrollArea, TouchListener listener) {
    // Held weakly, so the listener may outlive the area; drags then go to `listener` like other
    // touches.
    return [weakArea = engine::weakFrom(scrollArea),
            listener = std::move(listener)](const engine::TouchEvent& event) {
        const auto area = weakArea.lock();
        if (area && isOutOfBoundsForScroll(event)) return delegateTouchToNewTarget(event, *area);
        return !listener || listener(event);
    };
}

}  // namespace qz
