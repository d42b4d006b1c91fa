/*
 * Packs pictures into one image and writes it at three scales. The constructor tries many widths
 * and packWithin keeps the layout with the smallest area, on which save then relies.
 */
#include "Atlas.hpp"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <stdexcept>

namespace bake {
namespace {

// The largest texture that every device we aim at can hold, less the border, in cells.
constexpr int kMostCells = 4096 / Atlas::kCell - 1;

}  // namespace

Atlas::Atlas(std::vector<Bitmap> pictures) : pictures_(std::move(pictures)) {
    // Narrower widths give other layouts, so all are tried instead of stopping at the first that
    // fits.
    for (int columns = kMostCells; columns > 0; columns -= 4) packWithin(columns);
    if (places_.empty()) throw std::runtime_error("the frames do not fit into 1024 by 1024 units");
}

// Keeps the packing if it is the best so far.
void Atlas::packWithin(int columns) {
    std::vector<stbrp_rect> rects;
    for (const Bitmap& picture : pictures_) {
        // One cell more each way keeps neighbours apart. With cells of 8 pixels, a 64 by 32
        // picture takes 9 by 5 cells; packed at the origin it stands at (8, 8), and the image is
        // at least 80 wide.
        rects.push_back({.w = picture.width() / kCell + 1, .h = picture.height() / kCell + 1});
    }
    std::vector<stbrp_node> nodes(columns);
    stbrp_context packer;
    stbrp_init_target(&packer, columns, kMostCells, nodes.data(), columns);
    // Zero means that some picture found no room, so this width is dropped.
    if (stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size())) == 0) return;

    std::vector<Rect> places;
    int width = 0;
    int height = 0;
    for (const stbrp_rect& rect : rects) {
        places.push_back(
            {(rect.x + 1) * kCell, (rect.y + 1) * kCell, (rect.w - 1) * kCell, (rect.h - 1) * kCell});
        width = std::max(width, places.back().right() + kCell);
        height = std::max(height, places.back().bottom() + kCell);
    }
    // On equal areas the earlier, wider layout stays.
    if (!places_.empty() && width * height >= width_ * height_) return;
    places_ = std::move(places);
    width_ = width;
    height_ = height;
}

void Atlas::save(const std::string& stem) const {
    saveVariants(stem, [this](int scale) {
        const int factor = kMasterScale / scale;
        Bitmap image(width_ / factor, height_ / factor);
        for (std::size_t i = 0; i < pictures_.size(); ++i) {
            const Bitmap picture = pictures_[i].reduced(factor);
            // One unit is scale pixels here, so the loops reach one unit beyond the picture and
            // the clamp repeats its edge.
            for (int y = -scale; y < picture.height() + scale; ++y) {
                for (int x = -scale; x < picture.width() + scale; ++x) {
                    image.at(places_[i].x / factor + x, places_[i].y / factor + y) = picture.at(
                        std::clamp(x, 0, picture.width() - 1), std::clamp(y, 0, picture.height() - 1));
                }
            }
        }
        return image;
    });
}

}  // namespace bake
