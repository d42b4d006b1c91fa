#pragma once

#include <functional>
#include <optional>

#include "engine/display/Node.hpp"
#include "engine/time/Tweens.hpp"

namespace qz {

struct ColorTransitionParams {
    /// The alpha changes only when both ends have one.
    struct End {
        double r = 0;
        double g = 0;
        double b = 0;
        std::optional<double> a{};
    };

    End colorFrom{1, 1, 1, 1};
    End colorTo{0, 0, 0, 1};
    double time = 1000;
    double delay = 0;
    engine::Easing ease{};
    std::function<void()> onComplete{};
};

/// Tweens the fill colour of `node`. Give the result to `addTransitionHandle`, or keep it.
engine::Tween colorTransition(engine::Tweens& tweens, engine::Node& node, ColorTransitionParams params = {});

/// The fill colour of a node as four numbers that tweens can drive one by one. The node must outlive it.
class ColorChannels {
public:
    explicit ColorChannels(engine::Node& target) : target_(target) {}

    [[nodiscard]] const engine::Color& color() const { return color_; }
    void setColor(const engine::Color& color);
    /// A track that takes a channel, such as `&engine::Color::r`, to a value.
    [[nodiscard]] engine::TweenTrack track(double engine::Color::*channel, double to);

private:
    engine::Node& target_;
    engine::Color color_;
};

}  // namespace qz
