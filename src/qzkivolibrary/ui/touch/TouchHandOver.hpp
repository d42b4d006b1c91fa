#pragma once

#include <functional>

#include "engine/display/Touch.hpp"

namespace qz {

/// Answers whether the touch is handled.
using TouchListener = std::function<bool(const engine::TouchEvent&)>;

/// Whether `event` is a move that has strayed 8 units or more from its start, along either axis.
[[nodiscard]] bool isOutOfBoundsForScroll(const engine::TouchEvent& event);

/// Cancels the touch for the event's target, then sends the event on to `newTarget`. Yields the answer to the
/// cancellation.
bool delegateTouchToNewTarget(const engine::TouchEvent& event, engine::Node& newTarget);

/// A listener for an item in a scroll view: a tap stays with `listener`, a drag goes to `scrollArea`.
/// An empty `listener` handles every touch.
[[nodiscard]] TouchListener newTouchEventListenerForScrollListObjects(engine::Node& scrollArea,
                                                                      TouchListener listener = {});

}  // namespace qz
