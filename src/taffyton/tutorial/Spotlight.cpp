/*
 * Draws the hole by scaling and shifting a mask texture inside one rectangle. The scales are the
 * hole's size as a share of the layer's size, and the offsets are the hole's centre relative to
 * the layer's position. moveTo() animates these values and jumpTo() sets them at once, both
 * through the same setters, which keep the texture fill in step with the fields.
 */
#include "taffyton/tutorial/Spotlight.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"

namespace taffyton {
namespace {

constexpr double kStartingDiameter = 300;

}  // namespace

// A layer 1200 wide starts with a horizontal scale of 300 / 1200 = 0.25. The size is a divisor, so
// neither side may be zero.
Spotlight::Spotlight(const qz::UiContext& ui, engine::Size size)
    : Rect(ui.engine.display, size),
      GameObject(ui),
      scaleX_(kStartingDiameter / size.width),
      scaleY_(kStartingDiameter / size.height) {
    const std::string file = ContentGameStylesheet::file("tutorial_mask.png");
    engine::TexturePtr mask = display().textures().load(file);
    qz::check(mask != nullptr, "ERROR : Spotlight : cant find {}", file);
    setFill(engine::TextureFill{.texture = std::move(mask)});
    setPosition({ui.screen.centerX, ui.screen.centerY});
    // The fill must be set by now: the setters copy their value into it and would otherwise change
    // just the fields.
    setScaleX(scaleX_);
    setScaleY(scaleY_);
    setAlpha(0);
}

void Spotlight::moveTo(const SpotlightMove& move, engine::TweenParams params) {
    std::vector<engine::TweenTrack> tracks;
    // Adds a track for a value that was given and none for one left out, so the latter is not
    // animated. The field supplies the start and the setter applies each step.
    const auto track = [&](std::optional<double> to, double Spotlight::*field,
                           void (Spotlight::*set)(double)) {
        if (!to) return;
        tracks.push_back({.get = [this, field] { return this->*field; },
                          .set = [this, set](double value) { (this->*set)(value); },
                          .to = *to});
    };
    // Content coordinates become offsets from the layer: a target x of 200 with the layer at 160
    // gives 40.
    track(move.x ? std::optional(*move.x - x()) : std::nullopt, &Spotlight::x_, &Spotlight::setOffsetX);
    track(move.y ? std::optional(*move.y - y()) : std::nullopt, &Spotlight::y_, &Spotlight::setOffsetY);
    track(move.diameterX ? std::optional(*move.diameterX / width()) : std::nullopt, &Spotlight::scaleX_,
          &Spotlight::setScaleX);
    track(move.diameterY ? std::optional(*move.diameterY / height()) : std::nullopt, &Spotlight::scaleY_,
          &Spotlight::setScaleY);
    if (move.alpha) {
        tracks.push_back({.get = [this] { return alpha(); },
                          .set = [this](double value) { setAlpha(value); },
                          .to = *move.alpha});
    }
    transitionTracks(*this, std::move(tracks), std::move(params), "spotlight");
}

void Spotlight::fitScreen(const qz::ScreenDimensions& screen) {
    // Read before the resize, because both are derived from the layer's present size and position.
    // A hole 100 wide has scale 0.25 on a layer of 400 and needs 0.2 on one of 500.
    const engine::Vec2 hole = holeCenter();
    const engine::Size holeSize = this->holeSize();
    // Also over what an upright window shows above and below the content area.
    const double height = std::max(screen.screenHeight, display().screen().window.height());
    setSize({screen.screenWidth + 2, height + 2});
    setPosition(screen.center());
    jumpTo({.x = hole.x, .y = hole.y, .diameterX = holeSize.width, .diameterY = holeSize.height});
}

void Spotlight::jumpTo(const SpotlightMove& move) {
    if (move.diameterX) setScaleX(*move.diameterX / width());
    if (move.diameterY) setScaleY(*move.diameterY / height());
    if (move.x) setOffsetX(*move.x - x());
    if (move.y) setOffsetY(*move.y - y());
    if (move.alpha) setAlpha(*move.alpha);
}

void Spotlight::setScaleX(double value) {
    scaleX_ = value;
    if (auto* fill = textureFill()) fill->scale.x = value;
    // The fill's offset is divided by the scale, so it has to be worked out again when the scale
    // changes.
    setOffsetX(x_);
}

void Spotlight::setScaleY(double value) {
    scaleY_ = value;
    if (auto* fill = textureFill()) fill->scale.y = value;
    setOffsetY(y_);
}

void Spotlight::setOffsetX(double value) {
    x_ = value;
    // The fill counts its offset in widths of the hole, with the sign reversed: a hole 100 wide
    // moved 50 to the right gives -0.5. A closed hole therefore needs a tiny diameter, not zero.
    if (auto* fill = textureFill()) fill->offset.x = -value / (scaleX_ * width());
}

void Spotlight::setOffsetY(double value) {
    y_ = value;
    if (auto* fill = textureFill()) fill->offset.y = -value / (scaleY_ * height());
}

}  // namespace taffyton
