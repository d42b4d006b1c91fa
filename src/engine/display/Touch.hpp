#pragma once

#include "engine/base/Geometry.hpp"

namespace engine {

class Node;

using TouchId = int;

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// Points are in content coordinates.
struct TouchEvent {
    TouchId id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 point{};
    Vec2 start{};
    double time = 0;         ///< frame time
    Node* target = nullptr;  ///< the node whose listener is running; null application-wide

    [[nodiscard]] bool isOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
};

/// Follows the end of a touch that hardly moved, whoever handled that touch.
struct TapEvent {
    Vec2 point{};
    Node* target = nullptr;
};

}  // namespace engine
