#pragma once

#include <vector>

#include "engine/time/Easing.hpp"

/// Easings for the engine's tweens, and ways of making new ones out of others.
namespace qz::QZEasing {

/// There at the middle of the time, and back at its end.
[[nodiscard]] double continuousLoop(double time, double maxTime, double fromX, double deltaX);
[[nodiscard]] double constantFrom(double time, double maxTime, double fromX, double deltaX);
[[nodiscard]] engine::Easing constant(double value);

/// Progress follows the Bézier polynomial of the control values: {0, 1} is linear, and {0, -2, 1} first
/// moves against the change.
[[nodiscard]] engine::Easing bezier1D(std::vector<double> controlPoints);

/// Forwards at double speed, then backwards.
[[nodiscard]] engine::Easing loopEasing(const engine::Easing& e);
/// Starts `phase` milliseconds in and wraps round.
[[nodiscard]] engine::Easing phaseEasing(engine::Easing e, double phase);
[[nodiscard]] engine::Easing phaseFracEasing(engine::Easing e, double phaseFrac);
/// Backwards in time.
[[nodiscard]] engine::Easing reverseEasing(engine::Easing e);
/// The same path, from the end value to the start value.
[[nodiscard]] engine::Easing mirrorEasing(engine::Easing e);

/// A stretch of the easing, played over the whole time and rescaled to the whole change.
[[nodiscard]] engine::Easing chopEasing(engine::Easing e, double startFrac, double endFrac);
/// The same, worked out once for these values; the start and change that it is called with are ignored.
[[nodiscard]] engine::Easing chopEasing1D(engine::Easing e, double startFrac, double endFrac, double maxTime,
                                          double fromX, double deltaX);

/// `e1` forwards at double speed, then `e2` backwards.
[[nodiscard]] engine::Easing zigZagEasings(engine::Easing e1, engine::Easing e2);
/// `e1` over the first fraction of the time and `e2` over the rest, each from the same start value.
[[nodiscard]] engine::Easing concatEasingsFrac(engine::Easing e1, engine::Easing e2, double fraction = 0.5);

}  // namespace qz::QZEasing
