/*
 * Draws a picture and its mirror image as plain quads that leave a triangular wedge open towards
 * the park. The constructor sets up a fill that mirrors the texture, and `draw` lays two quads on
 * either side of the middle. Behind the park it adds one more for the sky.
 */
#include "taffyton/park/Landscape.hpp"

#include <utility>

namespace taffyton {

Landscape::Landscape(engine::Display& display, engine::TexturePtr leftHalf, const engine::Box& box, Side side)
    : Rect(display, box), side_(side) {
    // The texture takes half the box's width and its mirrored repeat fills the other half.
    setFill(engine::TextureFill{.texture = std::move(leftHalf),
                                .wrapX = engine::Wrap::MirroredRepeat,
                                .wrapY = engine::Wrap::MirroredRepeat,
                                .scale = {0.5, 1},
                                .offset = {0.5, 0}});
}

void Landscape::draw(engine::DrawList& list, const engine::DrawState& state) const {
    // As shares of the box: `out` from its middle sideways, and `away` from the edge that faces the park.
    const double foot = kWedge.width / 2 / width();
    // In a box 1232 wide and 454 high, `foot` is 558 / 1232, about 0.45, and `tip` is 330 / 454,
    // about 0.73. The box must be larger than the wedge both ways, or the quads would fold over.
    const double tip = kWedge.height / height();
    const engine::Material material = materialOf(state);
    for (const double sideways : {-1.0, 1.0}) {
        const auto at = [&](double out, double away) {
            const engine::Vec2 across{0.5 + sideways * out, side_ == Side::Behind ? 1 - away : away};
            return paintAt(box().pointAt(across), across, state);
        };
        list.addQuad(material, {at(0.5, 0), at(foot, 0), at(foot, 1), at(0.5, 1)});
        // Its slanted edge runs from the wedge's foot to its tip on the middle line, where the two
        // sides meet.
        list.addQuad(material, {at(foot, 0), at(0, tip), at(0, 1), at(foot, 1)});
    }
    if (side_ == Side::Behind) {
        // The picture's top row, drawn on up: it is all sky.
        const engine::Box& picture = box();
        const auto edge = [&](double x, double y, double across) {
            return paintAt({x, y}, {across, 0}, state);
        };
        const double top = picture.yMin;
        list.addQuad(material,
                     {edge(picture.xMin, top - kSkyReach, 0), edge(picture.xMax, top - kSkyReach, 1),
                      edge(picture.xMax, top, 1), edge(picture.xMin, top, 0)});
    }
}

}  // namespace taffyton
