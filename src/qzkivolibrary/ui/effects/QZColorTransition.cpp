/*
 * Drives a node's fill colour in two ways: one tween over a share from 0 to 1 that blends all
 * channels together, or separate tracks that each move one channel of a shared colour.
 */
#include "qzkivolibrary/ui/effects/QZColorTransition.hpp"

#include <cmath>
#include <utility>

namespace qz {

engine::Tween colorTransition(engine::Tweens& tweens, engine::Node& node, ColorTransitionParams params) {
    const auto blend = [&node, from = params.colorFrom, to = params.colorTo](double share) {
        // With no `to.a` the alpha stays at `from.a`; with no `from.a` it is 1.
        const double alpha = from.a ? std::lerp(*from.a, to.a.value_or(*from.a), share) : 1;
        node.setFillColor({std::lerp(from.r, to.r, share), std::lerp(from.g, to.g, share),
                           std::lerp(from.b, to.b, share), alpha});
    };
    return tweens.start(node, {{.get = [] { return 0.0; }, .set = blend, .to = 1}},
                        {.time = params.time,
                         .delay = params.delay,
                         .transition = std::move(params.ease),
                         .onComplete = std::move(params.onComplete)});
}

void ColorChannels::setColor(const engine::Color& color) {
    color_ = color;
    target_.setFillColor(color_);
}

engine::TweenTrack ColorChannels::track(double engine::Color::*channel, double to) {
    return {.get = [this, channel] { return color_.*channel; },
            .set =
                [this, channel](double value) {
                    // Sends the whole colour, so tracks running side by side keep each other's
                    // values. The track holds `this`, which must outlive the tween.
                    color_.*channel = value;
                    target_.setFillColor(color_);
                },
            .to = to};
}

}  // namespace qz
