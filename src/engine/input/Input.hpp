#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/display/Touch.hpp"

namespace engine {

class Clock;
class Display;

enum class KeyPhase { Down, Up };

inline constexpr std::string_view kBackKey = "back";

struct KeyEvent {
    std::string keyName;
    KeyPhase phase = KeyPhase::Down;
};

/// Delivers touches and keys.
///
/// A touch goes to the node that has its focus or, without one, to the nodes under it: front to back, each
/// group after those of its children that were hit, until a listener answers true. What no node handles goes
/// to the application-wide listeners.
class Input {
public:
    Input(Display& display, const Clock& clock) : display_(display), clock_(clock) {}

    // From the window or a test. A finger that is not down can only begin.

    void touch(TouchId id, TouchPhase phase, Vec2 point);
    /// Cancels every touch that is down.
    void cancelTouches();
    /// Answers whether a listener handled it.
    bool key(const KeyEvent& event);

    // Focus. A node loses it when it is removed.

    /// Gives `node` the rest of one touch, wherever it goes and whatever lies on top.
    void setFocus(Node& node, TouchId id);
    /// Gives `node` every touch that has no focus of its own, until cleared.
    void setFocus(Node& node);
    void clearFocus(TouchId id);
    /// Ends every focus that `node` has.
    void clearFocus(const Node& node);
    /// Who would get the next event of the touch without a hit test, if anyone.
    [[nodiscard]] std::shared_ptr<Node> focusOf(TouchId id) const;

    /// The nodes under `point`, whether they listen or not, in the order in which a touch would reach them.
    [[nodiscard]] std::vector<std::shared_ptr<Node>> hitTest(Vec2 point) const;
    /// The first of those for which `wanted` holds, or null; the nodes behind it are not looked at, which
    /// makes it much cheaper than `hitTest` where a front node answers.
    [[nodiscard]] std::shared_ptr<Node> firstHit(Vec2 point,
                                                 const std::function<bool(const Node&)>& wanted) const;

    Event<bool(const TouchEvent&)> onTouch;
    Event<bool(const TapEvent&)> onTap;
    Event<bool(const KeyEvent&)> onKey;
    /// Offered each key before `onKey`: for what must keep keys from the application, such as an alert.
    Event<bool(const KeyEvent&)> onKeyFirst;

private:
    struct Finger {
        Vec2 start;
        Vec2 last;
        bool strayed = false;  // too far for a tap
    };

    void deliver(const TouchEvent& event);

    Display& display_;
    const Clock& clock_;
    std::map<TouchId, Finger> fingers_;
    std::map<TouchId, std::weak_ptr<Node>> focus_;
    std::weak_ptr<Node> focusOfAll_;
};

}  // namespace engine
