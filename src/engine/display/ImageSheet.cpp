/*
 * Checks a sheet's texture and size once, at construction, so that later lookups can divide by the
 * size to turn content units into fractions of the texture.
 */
#include "engine/display/ImageSheet.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>

namespace engine {

ImageSheet::ImageSheet(TexturePtr texture, Size contentSize, std::vector<SheetFrame> frames)
    : texture_(std::move(texture)), contentSize_(contentSize), frames_(std::move(frames)) {
    // Written as a negated `>` so that a NaN size is refused as well.
    if (!texture_ || !(contentSize.width > 0) || !(contentSize.height > 0)) {
        throw std::invalid_argument("ImageSheet: needs a texture and a size");
    }
}

const SheetFrame& ImageSheet::frame(std::size_t index) const {
    if (index >= frames_.size()) {
        throw std::out_of_range(fmt::format("ImageSheet: no frame {} among {}", index, frames_.size()));
    }
    return frames_[index];
}

// On a sheet 200 wide, a frame packed from 50 to 100 spans 0.25 to 0.5.
Box ImageSheet::region(std::size_t index) const {
    return Transform{.a = 1 / contentSize_.width, .d = 1 / contentSize_.height}.enclose(frame(index).packed);
}

}  // namespace engine
