#pragma once

#include <functional>

#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

/// A bar that grows to the right, filled with sliding stripes that keep their size whatever its length.
class ScalableFill final : public engine::Rect, public qz::GameObject {
public:
    /// `box` is the full bar, which it starts as; the texture repeats every `stripeLength`.
    ScalableFill(const qz::CoreContext& core, const engine::Box& box, double stripeLength);

    void setTexture(engine::TexturePtr texture) { textureFill()->texture = std::move(texture); }
    /// From 0 to 1. With no time it jumps, and `onComplete` runs at once. Replaces a glide that is under way.
    void setValue(double value, double time = 0, std::function<void()> onComplete = {});

private:
    void onStart() override;
    void redraw();

    double baseScale_;
    double value_ = 1;
    double currentOffset_ = 0;
};

}  // namespace taffyton
