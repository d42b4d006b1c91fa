/*
 * Turns elapsed time into a fraction of the whole change and scales it. The call operator finds
 * the share of the duration that has passed, `progress` builds the four modes out of one starting
 * curve, and `easeIn` holds the formulas.
 */
#include "engine/time/Easing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::easing {
namespace {

using std::numbers::pi;

/// Four falling arcs, each a quarter as high as the one before.
double bounceOut(double t) {
    // Neighbouring arcs meet: at t = 1 / 2.75 the first gives 1, and the second 0.25 + 0.75 = 1.
    const auto arc = [&](double middle, double floor) { return std::pow(2.75 * t - middle, 2) + floor; };
    if (t < 1 / 2.75) return arc(0, 0);
    if (t < 2 / 2.75) return arc(1.5, 0.75);
    if (t < 2.5 / 2.75) return arc(2.25, 0.9375);
    return arc(2.625, 0.984375);
}

double easeIn(Standard::Curve curve, double t) {
    constexpr double kOvershoot = 1.70158;  // a tenth of the change
    constexpr double kPeriod = 0.3;
    // Pins both ends exactly, where Expo would start at 2^-10, and keeps the root in Circ real.
    if (t <= 0 || t >= 1) return std::clamp(t, 0.0, 1.0);
    switch (curve) {
        case Linear: break;
        case Sine: return 1 - std::cos(t * pi / 2);
        case Quad: return t * t;
        case Cubic: return std::pow(t, 3);
        case Quart: return std::pow(t, 4);
        case Quint: return std::pow(t, 5);
        case Expo: return std::exp2(10 * (t - 1));
        case Circ: return 1 - std::sqrt(1 - t * t);
        case Back: return t * t * ((kOvershoot + 1) * t - kOvershoot);
        case Elastic: return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * pi / kPeriod);
        case Bounce: return 1 - bounceOut(1 - t);
    }
    return t;
}

double progress(Standard easing, double t) {
    const auto in = [&](double x) { return easeIn(easing.curve, x); };
    // The same curve turned half round: Quad at 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
    const auto out = [&](double x) { return 1 - in(1 - x); };
    switch (easing.mode) {
        case In: break;
        case Out: return out(t);
        // Each half runs a whole curve at half height; Quad at 0.75 gives (1 + 0.75) / 2 = 0.875.
        case InOut: return t < 0.5 ? in(2 * t) / 2 : (1 + out(2 * t - 1)) / 2;
        case OutIn: return t < 0.5 ? out(2 * t) / 2 : (1 + in(2 * t - 1)) / 2;
    }
    return in(t);
}

}  // namespace

double Standard::operator()(double elapsed, double duration, double start, double change) const {
    // A duration of zero or less counts as finished, which avoids dividing by zero.
    return start + change * progress(*this, duration > 0 ? elapsed / duration : 1);
}

}  // namespace engine::easing
