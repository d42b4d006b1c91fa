/*
 * Turns the touches of one display object into swipe events. While a touch moves, its distance
 * from the start is held against the limits; when it ends, its average speed decides. Firing sets
 * a state that mutes the following events until another touch begins. A single state and start
 * time serve all touches.
 */
#include "qzkivolibrary/kits/QZSwipe.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/display/Node.hpp"
#include "engine/input/Input.hpp"

namespace qz {

std::string_view swipeDirectionName(SwipeDirection direction) {
    switch (direction) {
        case SwipeDirection::Left: return "left";
        case SwipeDirection::Right: return "right";
        case SwipeDirection::Up: return "up";
        case SwipeDirection::Down: return "down";
    }
    return {};
}

QZSwipe::QZSwipe(engine::Input& input, std::weak_ptr<engine::Node> object, const SwipeParams& params)
    : input_(input), object_(std::move(object)), params_(params) {}

void QZSwipe::addSwipeEventListener() {
    if (listener_) return;
    const auto object = object_.lock();
    if (!object) throw std::logic_error("QZSwipe :: addSwipeEventListener - the object has gone");
    listener_ = object->onTouch.listen([this](const engine::TouchEvent& event) { return onTouch(event); });
}

void QZSwipe::removeSwipeEventListener() {
    listener_ = {};
}

bool QZSwipe::onTouch(const engine::TouchEvent& event) {
    const auto object = object_.lock();
    // The object is held weakly, so it may be gone by now.
    if (!object) return false;
    if (event.phase == engine::TouchPhase::Began) {
        input_.setFocus(*object, event.id);
        startTime_ = event.time;
        state_ = State::Began;
        return false;
    }
    // A drag that has fired must not fire again as a flick when the finger lifts.
    if (state_ == State::Ended) return false;
    const double dx = event.point.x - event.start.x;
    const double dy = event.point.y - event.start.y;
    if (event.phase == engine::TouchPhase::Moved) {
        // Times a touch from its first move when no start time is set.
        if (!startTime_) startTime_ = event.time;
        // The axes are tested separately, so a diagonal move past both limits sends two swipes.
        if (dx < -params_.xLimit) fire(event, SwipeDirection::Left);
        if (dx > params_.xLimit) fire(event, SwipeDirection::Right);
        if (dy < -params_.yLimit) fire(event, SwipeDirection::Up);
        if (dy > params_.yLimit) fire(event, SwipeDirection::Down);
    } else if (event.phase == engine::TouchPhase::Ended) {
        input_.clearFocus(event.id);
        if (startTime_) {
            // A moved touch that ends at the moment it began is infinitely fast; one that never moved is 0/0,
            // which no sensitivity reaches.
            const double dt = (event.time - *startTime_) / 1000;
            // 60 units in 200 ms give 60 / 0.2 = 300 a second, enough for the default sensitivity
            // of 100.
            const double speedX = std::abs(dx) / dt;
            const double speedY = std::abs(dy) / dt;
            startTime_.reset();
            if (speedX >= params_.speedSensitivity) {
                if (dx < 0) fire(event, SwipeDirection::Left);
                if (dx > 0) fire(event, SwipeDirection::Right);
            }
            if (speedY >= params_.speedSensitivity) {
                if (dy < 0) fire(event, SwipeDirection::Up);
                if (dy > 0) fire(event, SwipeDirection::Down);
            }
        }
    }
    return false;
}

// Gives up the focus before the listeners run; the state changes only after they return.
void QZSwipe::fire(const engine::TouchEvent& event, SwipeDirection direction) {
    input_.clearFocus(event.id);
    onSwipe.dispatch(SwipeEvent{event, direction});
    state_ = State::Ended;
}

}  // namespace qz
