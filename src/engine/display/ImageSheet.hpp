#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

/// One picture of a sheet, in content units.
struct SheetFrame {
    Box packed;  ///< where its pixels lie on the sheet
    /// The picture before its clear border was trimmed, and where the pixels lie within it (they may overhang
    /// a little). Left zero for a frame that was not trimmed.
    Size source{};
    Vec2 sourceOffset{};

    /// The size that the frame lays out as.
    [[nodiscard]] Size size() const { return source == Size{} ? packed.size() : source; }
};

/// A texture cut into frames.
class ImageSheet {
public:
    /// `contentSize` is the size of the whole texture in the frames' units.
    ImageSheet(TexturePtr texture, Size contentSize, std::vector<SheetFrame> frames);

    [[nodiscard]] const TexturePtr& texture() const { return texture_; }
    [[nodiscard]] std::size_t frameCount() const { return frames_.size(); }
    /// Counted from 0; both throw for a frame that the sheet lacks.
    [[nodiscard]] const SheetFrame& frame(std::size_t index) const;
    /// The frame's pixels as a part of the texture, which spans 0..1.
    [[nodiscard]] Box region(std::size_t index) const;

private:
    TexturePtr texture_;
    Size contentSize_;
    std::vector<SheetFrame> frames_;
};

using ImageSheetPtr = std::shared_ptr<const ImageSheet>;

}  // namespace engine
