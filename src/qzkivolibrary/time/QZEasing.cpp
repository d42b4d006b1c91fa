/*
 * Builds easing functions that take the time, the total time, the start value and the change, and
 * return the current value, mostly by wrapping another easing and altering its arguments. A
 * wrapper owns the easing inside it, so it can outlive the ones it was made from. The combinators
 * rest on each other: a loop is a zigzag of an easing with itself, and a zigzag joins one easing
 * to the reverse of another.
 */
#include "qzkivolibrary/time/QZEasing.hpp"

#include <cmath>
#include <utility>

namespace qz::QZEasing {

using engine::Easing;

namespace {

// Rounding down brings negative times into range too: -100 in 500 becomes 400. A time equal to
// `maxTime` becomes 0.
double wrap(double time, double maxTime) {
    return time - std::floor(time / maxTime) * maxTime;
}

}  // namespace

// At 250 of 1000 the term inside `abs` is -0.5, which gives half the change; at 500 it is 0, which
// gives all of it.
double continuousLoop(double time, double maxTime, double fromX, double deltaX) {
    return fromX + deltaX * (1 - std::abs(2 * time / maxTime - 1));
}

double constantFrom(double /*time*/, double /*maxTime*/, double fromX, double /*deltaX*/) {
    return fromX;
}

Easing constant(double value) {
    return [value](double, double, double, double) { return value; };
}

Easing bezier1D(std::vector<double> controlPoints) {
    return [points = std::move(controlPoints)](double time, double maxTime, double fromX, double deltaX) {
        const double s = time / maxTime;
        double progress = 0;
        double weight = 1;  // the binomial coefficient times the power of s
        // Evaluates the polynomial in one pass. For {0, -2, 1} at s = 0.5 the weights are 1, 1 and
        // 0.25, and progress goes 0, -2, -0.75. An empty list leaves progress at 0.
        for (std::size_t i = 0; i < points.size(); ++i) {
            progress = progress * (1 - s) + weight * points[i];
            weight *= s * static_cast<double>(points.size() - 1 - i) / static_cast<double>(i + 1);
        }
        return fromX + deltaX * progress;
    };
}

Easing loopEasing(const Easing& e) {
    return zigZagEasings(e, e);
}

Easing phaseEasing(Easing e, double phase) {
    return [inner = std::move(e), phase](double time, double maxTime, double fromX, double deltaX) {
        return inner(wrap(time + phase, maxTime), maxTime, fromX, deltaX);
    };
}

Easing phaseFracEasing(Easing e, double phaseFrac) {
    return [inner = std::move(e), phaseFrac](double time, double maxTime, double fromX, double deltaX) {
        return inner(wrap(time + phaseFrac * maxTime, maxTime), maxTime, fromX, deltaX);
    };
}

Easing reverseEasing(Easing e) {
    return [inner = std::move(e)](double time, double maxTime, double fromX, double deltaX) {
        return inner(maxTime - time, maxTime, fromX, deltaX);
    };
}

Easing mirrorEasing(Easing e) {
    return [inner = std::move(e)](double time, double maxTime, double fromX, double deltaX) {
        return inner(time, maxTime, fromX + deltaX, -deltaX);
    };
}

Easing chopEasing(Easing e, double startFrac, double endFrac) {
    return
        [inner = std::move(e), startFrac, endFrac](double time, double maxTime, double fromX, double deltaX) {
            // The reference is enough because the chopped easing is called and dropped within this
            // statement.
            return chopEasing1D(std::cref(inner), startFrac, endFrac, maxTime, fromX, deltaX)(time, maxTime,
                                                                                              0, 0);
        };
}

Easing chopEasing1D(Easing e, double startFrac, double endFrac, double maxTime, double fromX, double deltaX) {
    const double startTime = startFrac * maxTime;
    const double first = e(startTime, maxTime, fromX, deltaX);
    const double last = e(endFrac * maxTime, maxTime, fromX, deltaX);
    // Equal ends would make the division below one by zero.
    if (first == last) return constant(first);

    // Stretches the piece to the whole change. Linear from 0 by 100, chopped to 0.25 and 0.75,
    // gives 25 and 75, so k is 2 and the inner easing runs from -50 by 200: 0 at the start, 100 at
    // the end.
    const double k = deltaX / (last - first);
    return [=, inner = std::move(e)](double time, double duration, double, double) {
        return inner((endFrac - startFrac) * time + startTime, duration, fromX + k * (fromX - first),
                     k * deltaX);
    };
}

Easing zigZagEasings(Easing e1, Easing e2) {
    return concatEasingsFrac(std::move(e1), reverseEasing(std::move(e2)));
}

Easing concatEasingsFrac(Easing e1, Easing e2, double fraction) {
    return [first = std::move(e1), second = std::move(e2), fraction](double time, double maxTime,
                                                                     double fromX, double deltaX) {
        const double pastJoint = time - fraction * maxTime;
        // Each part sees a full run: with fraction 0.25 of 1000, time 250 is 1000 for `first`, and
        // 625 is 500 for `second`. A zero fraction skips `first` and the division by it.
        if (pastJoint <= 0 && fraction > 0) return first(time / fraction, maxTime, fromX, deltaX);
        return second(pastJoint / (1 - fraction), maxTime, fromX, deltaX);
    };
}

}  // namespace qz::QZEasing
