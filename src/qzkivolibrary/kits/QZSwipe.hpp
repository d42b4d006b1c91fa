#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/base/Event.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Touch.hpp"

namespace engine {
class Input;
class Node;
}  // namespace engine

namespace qz {

enum class SwipeDirection { Left, Right, Up, Down };
/// "left", "right", "up" or "down".
[[nodiscard]] std::string_view swipeDirectionName(SwipeDirection direction);

struct SwipeEvent {
    engine::TouchEvent touch;  ///< a copy of the event that fired the swipe
    SwipeDirection direction = SwipeDirection::Left;
};

struct SwipeParams {
    double speedSensitivity = 100;  ///< content units a second
    /// A drag beyond these fires at once; infinity switches that off.
    double xLimit = std::numeric_limits<double>::infinity();
    double yLimit = std::numeric_limits<double>::infinity();
};

/// Gives a display object swipes in four directions: a fast flick at the end of a touch, or a drag beyond a
/// distance. It leaves every touch to the objects below as well.
class QZSwipe {
public:
    QZSwipe(engine::Input& input, std::weak_ptr<engine::Node> object, const SwipeParams& params = {});
    QZSwipe(const QZSwipe&) = delete;
    QZSwipe& operator=(const QZSwipe&) = delete;

    /// Does nothing when it listens already; throws when the object has gone.
    void addSwipeEventListener();
    void removeSwipeEventListener();
    [[nodiscard]] bool listening() const { return static_cast<bool>(listener_); }

    engine::Event<void(const SwipeEvent&)> onSwipe;

private:
    enum class State { Began, Ended };

    bool onTouch(const engine::TouchEvent& event);
    void fire(const engine::TouchEvent& event, SwipeDirection direction);

    engine::Input& input_;
    std::weak_ptr<engine::Node> object_;
    SwipeParams params_;
    State state_ = State::Began;
    std::optional<double> startTime_;  // ms, from the events' time stamps
    engine::Handle listener_;
};

}  // namespace qz
