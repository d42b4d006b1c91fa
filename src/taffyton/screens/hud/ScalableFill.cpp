/*
 * Draws the bar by scaling a rectangle from its left edge and undoing that scale in its texture.
 * Two transitions, the endless slide of the stripes and the glide of the value, each store their
 * own number and meet in `redraw`.
 */
#include "taffyton/screens/hud/ScalableFill.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"

namespace taffyton {

ScalableFill::ScalableFill(const qz::CoreContext& core, const engine::Box& box, double stripeLength)
    : Rect(core.engine.display, box.size()), GameObject(core), baseScale_(stripeLength / box.width()) {
    setAnchorX(0);
    Rect::setPosition(box.pointAt({0, 0.5}));
    setFill(engine::TextureFill{.wrapX = engine::Wrap::Repeat, .wrapY = engine::Wrap::Repeat});
    redraw();
}

void ScalableFill::onStart() {
    const auto slide = [this](double offset) {
        currentOffset_ = offset;
        redraw();
    };
    transitionTracks(*this, {{[] { return 0.0; }, slide, -1}},
                     {.time = 700, .iterations = engine::Tweens::kForever});
}

void ScalableFill::setValue(double value, double time, std::function<void()> onComplete) {
    // The name lets a glide be cancelled or replaced without stopping the stripes.
    constexpr std::string_view kGlide = "setValue";
    const auto show = [this](double shown) {
        value_ = shown;
        redraw();
    };
    if (time > 0) {
        transitionTracks(*this, {{[this] { return value_; }, show, value}},
                         {.time = time, .onComplete = std::move(onComplete)}, kGlide);
        return;
    }
    // Otherwise a glide under way would overwrite the new value at its next step.
    cancelTransition(kGlide);
    show(value);
    if (onComplete) onComplete();
}

void ScalableFill::redraw() {
    // Kept above zero for the division below. At a value of 0.5 the bar is halved and the
    // texture's scale doubled, so the stripes keep their width.
    const double share = std::max(value_, 0.0001);
    setXScale(share);
    textureFill()->scale.x = baseScale_ / share;
    textureFill()->offset.x = (1 - share) / 2 + currentOffset_;
}

}  // namespace taffyton
