#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "engine/display/Touch.hpp"

namespace engine {
class Input;
class Node;
}  // namespace engine

namespace qz {

enum class Gesture {
    Tap,
    SwipeLeft,
    SwipeUpperLeft,
    SwipeUpperRight,
    SwipeBottomLeft,
    SwipeBottomRight,
    SwipeRight,
    SwipeDown,
    SwipeUp,
};
/// "kTap", "kSwipeLeft", "kSwipeUpperLeft" and so on.
[[nodiscard]] std::string_view gestureName(Gesture gesture);

/// The latest event of one touch, and what it makes, if anything.
struct GestureTouch {
    engine::TouchEvent event;
    std::optional<Gesture> gesture;
};
using GestureTouches = std::map<engine::TouchId, GestureTouch>;

struct GestureRecognizerParams {
    /// Admits touches that begin within twice its size round its origin.
    std::weak_ptr<engine::Node> group;
    /// Hears the touches.
    std::weak_ptr<engine::Node> parentGroup;
    std::function<void(Gesture gesture, int touchCount, const GestureTouches& touches)> callback;
    double minHorizontalDeltaForSwipe = 30;
    double verticalLimitForHorizontalSwipe = 20;
    double minVerticaDeltaForSwipe = 30;
    double horizontalLimitForVerticalSwipe = 20;
    double deltaLimitForTap = 10;
};

/// Taps and swipes in eight directions, with any number of fingers, reported once every finger agrees.
class QZGestureRecognizer {
public:
    QZGestureRecognizer(engine::Input& input, GestureRecognizerParams params);
    QZGestureRecognizer(const QZGestureRecognizer&) = delete;
    QZGestureRecognizer& operator=(const QZGestureRecognizer&) = delete;

    /// Throws when the listening group has gone.
    void start();
    void stop();
    bool touchEventListener(const engine::TouchEvent& event);
    void analiseGestures();
    /// Ends the recognition once every recorded finger is up.
    void resetRecognitionIfNeeded();

    [[nodiscard]] bool startRecognizing() const { return startRecognizing_; }
    [[nodiscard]] const GestureTouches& touches() const { return touches_; }
    [[nodiscard]] const std::set<engine::TouchId>& touchIDs() const { return touchIDs_; }

private:
    [[nodiscard]] std::optional<Gesture> classify(const engine::TouchEvent& event) const;

    engine::Input& input_;
    GestureRecognizerParams params_;
    bool startRecognizing_ = false;
    GestureTouches touches_;
    std::set<engine::TouchId> touchIDs_;
    engine::Handle listener_;
};

}  // namespace qz
