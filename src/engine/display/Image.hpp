#pragma once

#include <cstddef>
#include <optional>

#include "engine/display/ImageSheet.hpp"
#include "engine/display/Node.hpp"

namespace engine {

/// A whole picture, or one frame of a sheet. A trimmed frame lays out as its untrimmed box.
class Image : public Node {
public:
    /// At the texture's own size unless one is given. `Textures::load` answers null for a file that cannot be
    /// loaded; test for that first, since this throws for it.
    Image(Display& display, TexturePtr texture, std::optional<Size> size = {});
    Image(Display& display, ImageSheetPtr sheet, std::size_t frame);

    /// Shows another frame, of this or another sheet, at that frame's own size.
    void showFrame(ImageSheetPtr sheet, std::size_t frame);
    /// Null for a whole picture.
    [[nodiscard]] const ImageSheetPtr& sheet() const { return sheet_; }
    [[nodiscard]] std::size_t sheetFrame() const { return frame_; }

    /// The size of the pixels alone, without a trimmed frame's clear border.
    [[nodiscard]] Size trimSize() const { return pixels_.size(); }
    void setSize(Size size) override;
    [[nodiscard]] std::optional<Box> localBounds() const override { return Box::around({}, size_); }
    [[nodiscard]] const Image* asImage() const final { return this; }

protected:
    void draw(DrawList& list, const DrawState& state) const override;

private:
    ImageSheetPtr sheet_;
    std::size_t frame_ = 0;
    TexturePtr texture_;
    Size size_;
    Box pixels_;
    Box region_ = kWholeTexture;
};

}  // namespace engine
