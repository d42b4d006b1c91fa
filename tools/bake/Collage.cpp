/*
 * Draws sprites onto a collage in list order, decoding each file once per call and tinting a fresh
 * crop, so the kept picture stays unchanged for later sprites.
 */
#include "Collage.hpp"

#include <cmath>
#include <map>

namespace bake {
namespace {

void tint(Bitmap& picture, const std::array<double, 4>& colour) {
    const auto [red, green, blue, alpha] = colour;
    // The pixels are premultiplied, so colours are scaled by alpha too: red 0.5 with alpha 0.5
    // multiplies the red byte by 0.25.
    const std::array factors{blue * alpha, green * alpha, red * alpha, alpha};
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            Bitmap::Pixel& pixel = picture.at(x, y);
            for (int c = 0; c < 4; ++c) pixel[c] = static_cast<std::uint8_t>(pixel[c] * factors[c]);
        }
    }
}

}  // namespace

void paste(const std::vector<Sprite>& sprites, Bitmap& collage) {
    std::map<std::string, Bitmap> files;
    for (const Sprite& sprite : sprites) {
        const auto [xx, yx, xy, yy, x, y] = sprite.matrix;
        const cairo_matrix_t matrix{xx, yx, xy, yy, x, y};
        // A matrix with almost no determinant flattens the sprite to nothing, and Cairo puts a
        // context given a singular one into an error state.
        const bool vanishing = std::abs(xx * yy - xy * yx) < 1e-4;
        if (vanishing) continue;
        if (!files.contains(sprite.file)) files.emplace(sprite.file, Bitmap::loadPng(sprite.file));
        Bitmap picture = files.at(sprite.file).cropped(sprite.area);
        tint(picture, sprite.colour);
        collage.draw([&](cairo_t* context) {
            cairo_set_matrix(context, &matrix);
            cairo_set_operator(context, sprite.additive ? CAIRO_OPERATOR_ADD : CAIRO_OPERATOR_OVER);
            picture.setAsSource(context);
            cairo_paint(context);
        });
    }
}

}  // namespace bake
