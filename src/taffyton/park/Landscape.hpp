#pragma once

#include "engine/display/Shapes.hpp"

namespace taffyton {

/// The scenery behind or in front of the park: a picture of its left half, and that picture's mirror image.
/// The park shows through a clear wedge, which is left out instead of blended, since it often fills the
/// screen.
class Landscape final : public engine::Rect {
public:
    /// The wedge stands on the middle of the picture's edge that faces the park's middle, and is somewhat
    /// smaller than half of the largest park. The pictures must be clear within it.
    static constexpr engine::Size kWedge{1116, 330};
    /// How far the sky goes on above the picture behind the park, in the colour of its top edge, so that a
    /// screen much taller than the content area shows sky above the park wherever the camera is.
    static constexpr double kSkyReach = 1000;

    enum class Side { Behind, InFront };

    Landscape(engine::Display& display, engine::TexturePtr leftHalf, const engine::Box& box, Side side);

private:
    void draw(engine::DrawList& list, const engine::DrawState& state) const override;

    Side side_;
};

}  // namespace taffyton
