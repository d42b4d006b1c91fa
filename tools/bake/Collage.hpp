#pragma once

#include <array>
#include <string>
#include <vector>

#include "Bitmap.hpp"

namespace bake {

/// A piece of a baked image, placed and tinted as the game would.
struct Sprite {
    std::string file;
    Rect area;
    /// From the area's pixels to the collage's: xx, yx, xy, yy, x, y.
    std::array<double, 6> matrix{};
    /// Red, green, blue and alpha, which multiply the pixels.
    std::array<double, 4> colour{};
    bool additive = false;
};

void paste(const std::vector<Sprite>& sprites, Bitmap& collage);

}  // namespace bake
