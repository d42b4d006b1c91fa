#pragma once

#include "engine/display/Group.hpp"
#include "engine/render/Texture.hpp"

namespace taffyton {

/// A diamond of `amountTiles` by `amountTiles` tiles, painted with a square picture that repeats. An odd
/// number gets one more row and column, on the far sides.
class TiledFloor final : public engine::Group {
public:
    struct Params {
        engine::TexturePtr texture;
        int amountTiles = 0;
        int tileSize = 1;       ///< tiles along a side of the picture
        engine::Vec2 offset{};  ///< in tile diagonals; (0, n / 2) puts the first tile on the origin
    };

    TiledFloor(engine::Display& display, const Params& params);
};

}  // namespace taffyton
