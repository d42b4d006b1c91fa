#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/render/Bitmap.hpp"

namespace engine {

/// A picture that can be drawn. Its pixels are produced only when a renderer first needs them, and are kept
/// only by the renderer, so a game that is never drawn decodes nothing.
class Texture {
public:
    /// Answers the pixels, not premultiplied.
    using Source = std::function<Bitmap()>;
    /// Whether a source may run on any thread, as that of a texture from `Textures` may, or only on the
    /// one that draws.
    enum class Decoding : std::uint8_t { OnDrawingThread, AnyThread };

    /// A renderer's copy of the pixels, which goes with the texture.
    struct Upload {
        virtual ~Upload() = default;
        bool opaque = false;
        /// Which pixels are opaque, row by row, for a picture that is not wholly so; empty for a large one.
        std::vector<bool> opaquePixels;
        /// Likewise, which pixels are not wholly clear.
        std::vector<bool> inkedPixels;
    };

    /// What of a part of the picture can show, in fractions of that part from its first corner to its last:
    /// a convex outline round every pixel that is not clear, with room for the filtering that reaches into
    /// its neighbours. Outside it, drawing the part leaves what lies beneath as it was.
    struct Outline {
        /// Empty when the outline is the whole part, or when nothing of it can show.
        std::vector<Vec2> corners;
        bool clear = false;  ///< nothing of the part shows
        /// Rectangles, in the same fractions, where every point samples opaque pixels only, so that drawing
        /// the part there without a tint's alpha hides whatever lies beneath.
        std::vector<Box> hiding;
    };

    Texture(PixelSize pixels, double pixelsPerUnit, Source source,
            Decoding decoding = Decoding::OnDrawingThread)
        : pixels_(pixels),
          size_{pixels.width / pixelsPerUnit, pixels.height / pixelsPerUnit},
          source_(std::move(source)),
          decoding_(decoding) {}

    [[nodiscard]] PixelSize pixelSize() const { return pixels_; }
    /// In content units: the same whichever variant of a file was loaded.
    [[nodiscard]] Size size() const { return size_; }

    /// Takes the pixels of another variant of the same picture, keeping its size in content units, so that
    /// what shows it stays where it is and is drawn from the new pixels. The renderer's copy goes with the
    /// old ones, so the picture counts as changed wherever it is drawn.
    void changeVariant(PixelSize pixels, Source source) {
        pixels_ = pixels;
        source_ = std::move(source);
        ++variant_;
        upload_.reset();
        outlines_.clear();
    }
    /// Whether every pixel of `region`, in the coordinates of the whole from 0 to 1, is opaque: a frame of a
    /// sheet may be, where the sheet is not. False until a renderer has seen the pixels.
    [[nodiscard]] bool knownOpaque(const Box& region = {0, 0, 1, 1}) const {
        if (!upload_ || upload_->opaque) return upload_ != nullptr;
        const std::vector<bool>& opaque = upload_->opaquePixels;
        if (opaque.empty()) return false;
        // The pixels that the region touches; a frame's edges lie on the edges of pixels.
        const auto first = [](double share, int pixels) {
            return std::clamp(static_cast<int>(std::floor(share * pixels + 1e-6)), 0, pixels);
        };
        const auto end = [](double share, int pixels) {
            return std::clamp(static_cast<int>(std::ceil(share * pixels - 1e-6)), 0, pixels);
        };
        const int left = first(region.xMin, pixels_.width);
        const int right = end(region.xMax, pixels_.width);
        const int top = first(region.yMin, pixels_.height);
        const int bottom = end(region.yMax, pixels_.height);
        if (left >= right || top >= bottom) return false;
        for (int y = top; y < bottom; ++y) {
            const auto row = opaque.begin() + static_cast<std::ptrdiff_t>(y) * pixels_.width;
            if (!std::all_of(row + left, row + right, [](bool pixel) { return pixel; })) return false;
        }
        return true;
    }

    /// The outline of `region`, in the coordinates of the whole from 0 to 1, from its first corner to its
    /// last, which may lie either way round. Null until a renderer has seen the pixels, and for a large
    /// picture; kept for the next time.
    [[nodiscard]] const Outline* outline(const Box& region) const;

private:
    friend class TextureUploader;

    PixelSize pixels_;
    Size size_;
    Source source_;
    Decoding decoding_;
    unsigned variant_ = 0;  // counts the changes, so that pixels decoded before one are not taken
    mutable std::shared_ptr<Upload> upload_;
    // Those found in the pixels of `upload_`, which go with them.
    mutable std::map<std::array<double, 4>, Outline> outlines_;
};

using TexturePtr = std::shared_ptr<const Texture>;

}  // namespace engine
