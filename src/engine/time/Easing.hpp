#pragma once

#include <functional>

namespace engine {

/// Answers the value `elapsed` into a tween of `duration` that goes from `start` to `start + change`.
using Easing = std::function<double(double elapsed, double duration, double start, double change)>;

namespace easing {

/// One of the standard easings: a curve that starts slowly, played forwards, backwards or both.
struct Standard {
    enum class Curve { Linear, Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
    enum class Mode { In, Out, InOut, OutIn };

    Curve curve = Curve::Linear;
    Mode mode = Mode::In;

    [[nodiscard]] double operator()(double elapsed, double duration, double start, double change) const;
};

using enum Standard::Curve;
using enum Standard::Mode;

// clang-format off
inline constexpr Standard linear{},
    inSine{Sine, In},       outSine{Sine, Out},       inOutSine{Sine, InOut},       outInSine{Sine, OutIn},
    inQuad{Quad, In},       outQuad{Quad, Out},       inOutQuad{Quad, InOut},       outInQuad{Quad, OutIn},
    inCubic{Cubic, In},     outCubic{Cubic, Out},     inOutCubic{Cubic, InOut},     outInCubic{Cubic, OutIn},
    inQuart{Quart, In},     outQuart{Quart, Out},     inOutQuart{Quart, InOut},     outInQuart{Quart, OutIn},
    inQuint{Quint, In},     outQuint{Quint, Out},     inOutQuint{Quint, InOut},     outInQuint{Quint, OutIn},
    inExpo{Expo, In},       outExpo{Expo, Out},       inOutExpo{Expo, InOut},       outInExpo{Expo, OutIn},
    inCirc{Circ, In},       outCirc{Circ, Out},       inOutCirc{Circ, InOut},       outInCirc{Circ, OutIn},
    inBack{Back, In},       outBack{Back, Out},       inOutBack{Back, InOut},       outInBack{Back, OutIn},
    inElastic{Elastic, In}, outElastic{Elastic, Out}, inOutElastic{Elastic, InOut}, outInElastic{Elastic, OutIn},
    inBounce{Bounce, In},   outBounce{Bounce, Out},   inOutBounce{Bounce, InOut},   outInBounce{Bounce, OutIn};
// clang-format on

}  // namespace easing
}  // namespace engine
