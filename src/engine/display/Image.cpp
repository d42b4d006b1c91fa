/*
 * Draws one rectangle of a texture, either a whole picture or a frame of a sheet. `size_` is the
 * full size, while `pixels_` is where the stored pixels lie, which for a frame may be only part of
 * it.
 */
#include "engine/display/Image.hpp"

#include <stdexcept>
#include <utility>

namespace engine {

Image::Image(Display& display, TexturePtr texture, std::optional<Size> size)
    : Node(display), texture_(std::move(texture)) {
    if (!texture_) throw std::invalid_argument("Image: needs a texture");
    size_ = size.value_or(texture_->size());
    pixels_ = Box::around({}, size_);
}

Image::Image(Display& display, ImageSheetPtr sheet, std::size_t frame) : Node(display) {
    showFrame(std::move(sheet), frame);
}

void Image::showFrame(ImageSheetPtr sheet, std::size_t frame) {
    if (!sheet) throw std::invalid_argument("Image: needs a sheet");
    const SheetFrame& shown = sheet->frame(frame);
    size_ = shown.size();
    // Measured from the centre of the full frame: for a 100 by 80 frame, packed pixels offset by
    // (10, 20) start at (-40, -20).
    pixels_ = Box::at(shown.sourceOffset - Vec2{size_.width, size_.height} / 2, shown.packed.size());
    region_ = sheet->region(frame);
    texture_ = sheet->texture();
    sheet_ = std::move(sheet);
    frame_ = frame;
    geometryChanged();
}

void Image::setSize(Size size) {
    if (sheet_) {
        // Goes back to the frame's own size first, so that the scale is not applied on top of an
        // earlier one. For a frame 100 wide, setting 50 and then 200 scales by 2, not 4.
        showFrame(sheet_, frame_);
        pixels_ = Transform{.a = size.width / size_.width, .d = size.height / size_.height}.enclose(pixels_);
    } else {
        pixels_ = Box::around({}, size);
    }
    size_ = size;
    geometryChanged();
}

void Image::draw(DrawList& list, const DrawState& state) const {
    Material material = state.material;
    material.texture = texture_.get();
    list.addSprite(material, state.transform, pixels_, region_, state.color * fillColor());
}

}  // namespace engine
