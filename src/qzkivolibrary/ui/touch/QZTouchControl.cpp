/*
 * Reduces the fingers on a group to one pointer, announced on the core's bus as kTouchControl.
 * While active, the group's events reach onTouch, which keeps the fingers that are down in
 * touches_, the last being the pointer. Listeners hear of the first landing, the pointer's moves
 * and the lifting of the last finger; a change of pointer in between shows only in position_.
 * deactivate drops the fingers and ends the stream itself.
 */
#include "qzkivolibrary/ui/touch/QZTouchControl.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace qz {

using engine::TouchEvent;
using engine::TouchPhase;

QZTouchControl::QZTouchControl(const CoreContext& core, std::weak_ptr<engine::Node> group)
    : core_(core), group_(std::move(group)) {}

void QZTouchControl::activate() {
    const auto group = group_.lock();
    check(group, "ERROR : QZTouchControl : activate - the control has no group");
    listener_ = group->onTouch.listen([this](const TouchEvent& event) {
        onTouch(event);
        return true;
    });
}

void QZTouchControl::deactivate() {
    listener_.reset();
    removeFocus();
    // With the listener gone, these fingers would not be seen to lift; left in the list, they
    // would keep the next landing from counting as the first.
    touches_.clear();
    core_.bus.notify(kTouchControl,
                     TouchEvent{.phase = TouchPhase::Ended, .point = position_.value_or(engine::Vec2{})});
}

void QZTouchControl::setFocus() {
    if (const auto group = group_.lock()) core_.engine.input.setFocus(*group);
}

void QZTouchControl::removeFocus() {
    if (const auto group = group_.lock()) core_.engine.input.clearFocus(*group);
}

void QZTouchControl::onTouch(const TouchEvent& event) {
    if (event.phase == TouchPhase::Began) {
        touches_.push_back(event);
        position_ = event.point;
        if (touches_.size() == 1) {
            setFocus();
            broadcast(event);
        }
    } else if (event.isOver()) {
        onFingerLifted(event);
    } else if (isActiveTouch(event.id)) {
        broadcast(event);
    }
}

void QZTouchControl::onFingerLifted(const TouchEvent& event) {
    // Asked before the erase, since afterwards the last entry is another finger.
    const bool wasActive = isActiveTouch(event.id);
    std::erase_if(touches_, [&](const TouchEvent& touch) { return touch.id == event.id; });
    if (touches_.empty()) {
        removeFocus();
        broadcast(event);
    } else if (wasActive) {
        // The entry dates from that finger's landing, so the position returns there until its next
        // move.
        position_ = touches_.back().point;
    }
}

void QZTouchControl::broadcast(const TouchEvent& event) {
    position_ = event.point;
    core_.bus.notify(kTouchControl, event);
}

bool QZTouchControl::isActiveTouch(engine::TouchId id) const {
    return !touches_.empty() && touches_.back().id == id;
}

}  // namespace qz
