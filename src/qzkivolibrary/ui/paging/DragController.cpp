/*
 * Turns touches on a rectangle behind the content into begin, move and end calls for a derived
 * controller. Events arrive from the rectangle itself or from listeners on page objects and
 * buttons, which pass them on once the finger has strayed. `drag_` holds the start of the current
 * drag, and both kinds of event go by it.
 */
#include "qzkivolibrary/ui/paging/DragController.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"

namespace qz {

using engine::TouchEvent;
using engine::TouchPhase;

DragController::DragController(ScrollContainer& scrollPages, const engine::Box& area)
    : GameObject(scrollPages.ui()),
      scrollPages_(scrollPages),
      touchGroup_(scrollPages.add<engine::Group>()),
      touchArea_(touchGroup_->add<engine::Rect>(area)) {
    touchGroup_->toBack();
    // Hidden but still hit-testable, so it catches touches without being drawn.
    touchArea_->setVisible(false);
    touchArea_->setHitTestable(true);
}

TouchListener DragController::newTouchListenerForObjects(TouchListener listener) const {
    return newTouchEventListenerForScrollListObjects(*touchArea_, std::move(listener));
}

ButtonHook DragController::newTouchListenerForButtons(ButtonHook listener) const {
    return [handOver = newTouchListenerForObjects(), listener = std::move(listener)](
               QZButton& button, const TouchEvent& event) {
        if (isOutOfBoundsForScroll(event)) {
            handOver(event);
        } else {
            listener(button, event);
        }
    };
}

void DragController::listenToTouches() {
    touchListener_ = touchArea_->onTouch.listen([this](const TouchEvent& event) {
        if (scrollEnabled_) onTouch(event);
        return true;
    });
}

void DragController::stopListeningToTouches() {
    touchListener_.reset();
    letGo();
}

void DragController::onTouch(const TouchEvent& event) {
    if (event.isOver()) {
        // `letGo` empties `drag_`, so the distance is worked out first: from x 100 to x 60 gives
        // -40. `letGo` still precedes `onDragEnded`, so that `isTouching()` is already false
        // there.
        const bool counts = drag_ && event.phase == TouchPhase::Ended;
        const engine::Vec2 travelled = counts ? event.point - drag_->startTouchPos : engine::Vec2{};
        letGo();
        onDragEnded(travelled);
        return;
    }
    // A drag that a page hands over begins where it arrives, so that the content does not jump.
    if (event.phase == TouchPhase::Began || !drag_) {
        core().engine.input.setFocus(*touchArea_, event.id);
        drag_ = Drag{.startPos = content().position(), .startTouchPos = event.point};
        onDragBegan();
    }
    // With the content at -200, a finger that goes from 300 to 260 asks for -240.
    if (event.phase == TouchPhase::Moved) onDragMoved(drag_->startPos + event.point - drag_->startTouchPos);
}

void DragController::letGo() {
    core().engine.input.clearFocus(*touchArea_);
    drag_.reset();
}

}  // namespace qz
