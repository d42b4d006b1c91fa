/*
 * Paints the whole floor as one textured square, turned by 45 degrees and squashed into a diamond.
 */
#include "taffyton/park/TiledFloor.hpp"

#include <numbers>

#include "engine/display/Shapes.hpp"
#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

TiledFloor::TiledFloor(engine::Display& display, const Params& params) : Group(display) {
    const bool odd = params.amountTiles % 2 != 0;
    const double tiles = params.amountTiles + (odd ? 1 : 0);
    // Divided by the root of 2, so that the square's diagonal, its width once turned, spans
    // `tiles` tile diagonals.
    const double side = kHorzDiagSize * tiles / std::numbers::sqrt2;
    // A picture of 2 tiles on a floor of 8 gives 0.25, four repeats a side.
    const double repetition = params.tileSize / tiles;

    // A square stood on its corner, which the group squashes.
    const auto square = add<engine::Rect>(engine::Size{side, side});
    square->setFill(engine::TextureFill{.texture = params.texture,
                                        .wrapX = engine::Wrap::Repeat,
                                        .wrapY = engine::Wrap::Repeat,
                                        .scale = {repetition, repetition}});
    square->setRotation(45);
    // With an offset of (0, n / 2), 4 tiles reach from -0.5 to 3.5 diagonals in y, and 5, made 6,
    // from -1.5 to 4.5: the extra row is added at the low end alone.
    square->setPosition((params.offset - engine::Vec2{0, odd ? 1 : 0.5}) * kHorzDiagSize);
    setYScale(kVertDiagSize / kHorzDiagSize);
}

}  // namespace taffyton
