#pragma once

#include <optional>

#include "engine/display/Shapes.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/core/GameObject.hpp"

namespace qz {
struct ScreenDimensions;
struct UiContext;
}  // namespace qz

namespace taffyton {

/// Where the spotlight is to go. What is left out stays as it is.
struct SpotlightMove {
    std::optional<double> x{};  ///< of the hole's centre, in content coordinates
    std::optional<double> y{};
    std::optional<double> diameterX{};
    std::optional<double> diameterY{};
    std::optional<double> alpha{};  ///< of the whole layer
};

/// The tutorial's dimming layer: it darkens the whole screen but for an elliptical hole. The mask picture is
/// drawn the size of the hole, and its dark edge stretches over the rest of the layer.
///
/// A diameter of 0.001 closes the hole; an alpha of 0.5 is the dimmed look and 0 hides the layer. It takes
/// no touches.
class Spotlight final : public engine::Rect, public qz::GameObject {
public:
    /// Centred on the screen; invisible at first, with a hole of 300 by 300 in the middle.
    Spotlight(const qz::UiContext& ui, engine::Size size);

    /// Moves the hole and fades the layer together. `onComplete` (and `onCancel`) of `params` run at the
    /// end, on a later frame even when `time` is 0.
    void moveTo(const SpotlightMove& move, engine::TweenParams params);

    /// Covers the screen again after it has changed size; the hole stays where it is.
    void fitScreen(const qz::ScreenDimensions& screen);
    /// Puts the hole there at once.
    void jumpTo(const SpotlightMove& move);

    /// In content coordinates.
    [[nodiscard]] engine::Vec2 holeCenter() const { return position() + engine::Vec2{x_, y_}; }
    [[nodiscard]] engine::Size holeSize() const { return {scaleX_ * width(), scaleY_ * height()}; }

private:
    // Each write brings the fill in line, so that the hole ends where it should whatever the order of the
    // writes within a frame.
    void setScaleX(double value);
    void setScaleY(double value);
    void setOffsetX(double value);
    void setOffsetY(double value);

    double scaleX_;
    double scaleY_;
    double x_ = 0;
    double y_ = 0;
};

}  // namespace taffyton
