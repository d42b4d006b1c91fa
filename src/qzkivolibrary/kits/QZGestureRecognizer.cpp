/*
 * Recognizes taps and swipes made with one or more fingers and reports them through a callback.
 * touchEventListener stores the latest event of each touch in touches_ with the gesture it amounts
 * to so far, and analiseGestures reports once all of them agree. startRecognizing_ is switched on
 * by a touch that begins on the group and off again by a report or a reset. touchIDs_ is kept
 * apart from this, so that stop can give up the focus of touches still down.
 */
#include "qzkivolibrary/kits/QZGestureRecognizer.hpp"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/display/Node.hpp"
#include "engine/input/Input.hpp"

namespace qz {

std::string_view gestureName(Gesture gesture) {
    switch (gesture) {
        case Gesture::Tap: return "kTap";
        case Gesture::SwipeLeft: return "kSwipeLeft";
        case Gesture::SwipeUpperLeft: return "kSwipeUpperLeft";
        case Gesture::SwipeUpperRight: return "kSwipeUpperRight";
        case Gesture::SwipeBottomLeft: return "kSwipeBottomLeft";
        case Gesture::SwipeBottomRight: return "kSwipeBottomRight";
        case Gesture::SwipeRight: return "kSwipeRight";
        case Gesture::SwipeDown: return "kSwipeDown";
        case Gesture::SwipeUp: return "kSwipeUp";
    }
    return {};
}

QZGestureRecognizer::QZGestureRecognizer(engine::Input& input, GestureRecognizerParams params)
    : input_(input), params_(std::move(params)) {}

// The groups are held weakly, so the listening one may be gone by now; that is an error here.
// Touches left from an earlier run are forgotten.
void QZGestureRecognizer::start() {
    const auto parent = params_.parentGroup.lock();
    if (!parent) throw std::logic_error("QZGestureRecognizer :: start - the listening group has gone");
    listener_ =
        parent->onTouch.listen([this](const engine::TouchEvent& event) { return touchEventListener(event); });
    touches_.clear();
}

void QZGestureRecognizer::stop() {
    listener_ = {};
    for (const engine::TouchId id : touchIDs_) input_.clearFocus(id);
    touchIDs_.clear();
}

std::optional<Gesture> QZGestureRecognizer::classify(const engine::TouchEvent& event) const {
    const double dx = event.point.x - event.start.x;
    const double dy = event.point.y - event.start.y;
    const auto& p = params_;
    // The strict sign test matters when the minimum is 0: without it, a finger that has not moved
    // would count as going both right and left.
    const bool right = dx > 0 && dx >= p.minHorizontalDeltaForSwipe;
    const bool left = dx < 0 && -dx >= p.minHorizontalDeltaForSwipe;
    const bool down = dy > 0 && dy >= p.minVerticaDeltaForSwipe;
    const bool up = dy < 0 && -dy >= p.minVerticaDeltaForSwipe;
    const bool flat = std::abs(dy) <= p.verticalLimitForHorizontalSwipe;
    const bool steep = std::abs(dx) <= p.horizontalLimitForVerticalSwipe;
    // Several conditions can hold at once, and the first match wins. With both minimums at 30 and
    // a vertical limit of 40, a move of (50, 35) is right, flat and down, and gives SwipeRight.
    if (right && flat) return Gesture::SwipeRight;
    if (right && down) return Gesture::SwipeBottomRight;
    if (right && up) return Gesture::SwipeUpperRight;
    if (left && down) return Gesture::SwipeBottomLeft;
    if (left && up) return Gesture::SwipeUpperLeft;
    if (left && flat) return Gesture::SwipeLeft;
    if (down && steep) return Gesture::SwipeDown;
    if (up && steep) return Gesture::SwipeUp;
    return std::nullopt;
}

bool QZGestureRecognizer::touchEventListener(const engine::TouchEvent& event) {
    const auto parent = params_.parentGroup.lock();
    switch (event.phase) {
        case engine::TouchPhase::Began: {
            if (const auto group = params_.group.lock()) {
                const engine::Vec2 local = group->contentToLocal(event.point);
                if (std::abs(local.x) < group->width() && std::abs(local.y) < group->height()) {
                    startRecognizing_ = true;
                    // A new touch has no gesture yet, which blocks any report until this finger
                    // has made one too.
                    touches_[event.id] = {event, std::nullopt};
                }
            }
            touchIDs_.insert(event.id);
            if (parent) input_.setFocus(*parent);
            break;
        }
        case engine::TouchPhase::Moved:
            if (startRecognizing_) {
                // The newest event replaces the last, and the swipe is measured afresh from where
                // the touch started.
                touches_[event.id] = {event, classify(event)};
                analiseGestures();
            }
            break;
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Cancelled: {
            if (startRecognizing_) {
                const auto recorded = touches_.find(event.id);
                const engine::Vec2 start =
                    recorded != touches_.end() ? recorded->second.event.start : event.start;
                // Both axes must stay within the limit: with 10, ending (8, -5) from the start is
                // a tap and (12, 0) is not. An end that is no tap carries no gesture, so a swipe
                // has to be reported while the finger moves. Once it is, startRecognizing_ is off
                // and lifting the finger adds no tap.
                const bool tap = std::abs(event.point.x - start.x) <= params_.deltaLimitForTap &&
                                 std::abs(event.point.y - start.y) <= params_.deltaLimitForTap;
                touches_[event.id] = {event, tap ? std::optional(Gesture::Tap) : std::nullopt};
                analiseGestures();
            }
            if (parent) input_.clearFocus(*parent);
            touchIDs_.erase(event.id);
            break;
        }
    }
    return true;
}

// Two fingers count as one gesture only when both have the same. While one has swiped left and the
// other is undecided nothing is sent; when the second follows, the callback gets SwipeLeft and a
// count of 2.
void QZGestureRecognizer::analiseGestures() {
    if (touches_.empty()) return;
    const std::optional<Gesture> first = touches_.begin()->second.gesture;
    bool agree = first.has_value();
    for (const auto& [id, touch] : touches_) agree = agree && touch.gesture == first;
    if (agree) {
        // The state is cleared before the callback runs, which gets a local copy of the touches
        // and so is unaffected by later changes to touches_.
        startRecognizing_ = false;
        const GestureTouches reported = std::exchange(touches_, {});
        if (params_.callback) params_.callback(*first, static_cast<int>(reported.size()), reported);
        return;
    }
    resetRecognitionIfNeeded();
}

// Gives up only when each recorded touch has ended without agreement. A single finger still down
// keeps the attempt open, so two taps that end at different moments can still be reported
// together.
void QZGestureRecognizer::resetRecognitionIfNeeded() {
    for (const auto& [id, touch] : touches_) {
        if (!touch.event.isOver()) return;
    }
    startRecognizing_ = false;
    touches_.clear();
}

}  // namespace qz
