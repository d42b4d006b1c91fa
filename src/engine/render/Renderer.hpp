#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/render/Bitmap.hpp"
#include "engine/render/Damage.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Shaders.hpp"
#include "engine/render/TextureUploader.hpp"

namespace engine {

/// The part of a window that the picture fills, in pixels from its bottom left corner.
struct Viewport {
    int x = 0;
    int y = 0;
    PixelSize size;
    /// The whole window, when it is larger than the picture: the rest of it is painted black.
    PixelSize window{};

    bool operator==(const Viewport&) const = default;

    /// The largest one in the middle of `window` with the proportions of `picture`.
    [[nodiscard]] static Viewport fitting(PixelSize picture, PixelSize window);
};

/// Whether a frame draws only what changed since the last one, or all of it. Both give the same pixels.
enum class Redraw : std::uint8_t { Partial, Full };

/// Whether pixels that an opaque sprite drawn later covers are left out before they are painted, or painted
/// and then covered. Both give the same pixels.
enum class Hidden : std::uint8_t { Skipped, Painted };

/// Draws a `DrawList` with OpenGL ES 2, one call a batch. It belongs to the context that is current when it
/// is made, which must be current whenever it is used.
///
/// It keeps the last frame in a picture of its own, draws there again only the parts of it that `Damage`
/// finds changed, each cut to its rectangle, and then shows the whole as one opaque copy. A frame that
/// changed nothing shows nothing: the window keeps the picture it has until it loses it.
///
/// Where what changes lies over a part of the list that stays as it was, as a character that moves over a
/// still park, that part is drawn once into a second picture; each rectangle then starts as a copy of it,
/// and only what lies above is drawn again.
class Renderer {
public:
    explicit Renderer(Faults& faults, Redraw redraw = Redraw::Partial);

    /// Draws onto black, which also fills the window round `viewport`. Returns whether it drew into the
    /// window, which then wants swapping: not when nothing changed since the last frame it showed, in the
    /// same viewport, and the window has not lost that since.
    bool render(const DrawList& list, const Viewport& viewport);
    /// Draws `picture`, as large as the window, straight into it: what the window shows while the first frame
    /// is made, which draws all of it again.
    void showPicture(Bitmap picture);
    /// The window no longer shows the last frame (it was uncovered, restored or shown again): the next one
    /// draws into it whatever it changed.
    void showAgain() { shown_.reset(); }

    /// Takes effect from the next frame, which it leaves as it would have been.
    void setRedraw(Redraw redraw) { redraw_ = redraw; }
    [[nodiscard]] Redraw redraw() const { return redraw_; }
    void setHidden(Hidden hidden) { hidden_ = hidden; }
    [[nodiscard]] Hidden hidden() const { return hidden_; }
    /// The rectangles that the last frame drew again, in pixels of its viewport from the top left; nothing
    /// when it drew all of it.
    [[nodiscard]] const std::optional<std::vector<PixelBox>>& redrawn() const { return redrawn_; }

    /// Has these decoded in the background and uploaded over the next frames, so that their first use is
    /// quick.
    void preload(const std::vector<TexturePtr>& textures) { uploader_.preload(textures); }
    /// How many pictures have been sent to GL so far.
    [[nodiscard]] std::size_t uploadCount() const { return uploader_.uploadCount(); }
    /// How many pictures GL holds a copy of now, and the bytes of their pixels.
    [[nodiscard]] std::size_t copyCount() const { return uploader_.copyCount(); }
    [[nodiscard]] std::size_t copyBytes() const { return uploader_.copyBytes(); }
    /// How many triangles from the bottom of the list the last frame copied from the picture kept of them,
    /// rather than drawing them again where it changed.
    [[nodiscard]] std::size_t copiedBeneath() const { return redrawn_ && !redrawn_->empty() ? beneath_ : 0; }
    /// How many GL programs have been linked so far.
    [[nodiscard]] std::size_t programCount() const { return shaders_.count(); }

private:
    void keepFrameOf(PixelSize size);
    void keepBeneath(const DrawList& list, std::size_t unchanged);
    void mendBeneath(const DrawList& list, const Damage::Carried& carried);
    void copyPicture(unsigned texture);
    /// Shows `picture` by a blit, if the driver takes it; left as it was when not.
    bool blitPicture(Bitmap& picture);
    void drawWithin(const DrawList& list, const PixelBox& region);
    /// Those of the triangles from `first` to `end` that lie within `region`.
    void drawRegion(const DrawList& list, const PixelBox& region, std::size_t first, std::size_t end);
    void prepareDepths(const DrawList& list);
    void drawHiders(const DrawList& list, const std::optional<PixelBox>& region);
    void drawBatches(const DrawList& list, const std::optional<PixelBox>& region,
                     const std::function<void()>& draw);
    void drawBatch(const DrawList& list, const DrawList::Batch& batch, std::size_t firstIndex,
                   std::size_t count);
    void present(const Viewport& viewport);

    void prepare(const DrawList& list, const Material& material);

    Shaders shaders_;
    TextureUploader uploader_;
    Damage damage_;
    Redraw redraw_;
    Hidden hidden_ = Hidden::Skipped;
    bool hiding_ = false;               // this frame's
    std::vector<float> depths_;         // of each vertex of the list
    std::vector<float> hiderCorners_;   // x, y and depth of each corner of the hiders' triangles
    std::vector<PixelBox> hiderBoxes_;  // in pixels, one for each hider drawn
    std::optional<std::vector<PixelBox>> redrawn_;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned copyBuffer_ = 0;
    unsigned depthBuffer_ = 0;
    unsigned hiderBuffer_ = 0;
    // The kept frame; these go with the GL context.
    unsigned frameBuffer_ = 0;
    unsigned frameTexture_ = 0;
    unsigned frameDepth_ = 0;
    PixelSize kept_{};
    // The first `beneath_` triangles of the list, drawn alone onto black; none when it holds nothing.
    unsigned beneathBuffer_ = 0;
    unsigned beneathTexture_ = 0;
    PixelSize beneathSize_{};
    std::size_t beneath_ = 0;
    bool mendedLast_ = false;        // whether the last frame that changed drew a change into that picture
    std::size_t lastUnchanged_ = 0;  // what the last frame that changed had in common with the one before
    // Where the window shows the kept frame as it is now; nothing when it must be shown again.
    std::optional<Viewport> shown_;
    std::optional<bool> blitsFromBgra_;  // known once a picture is shown
};

}  // namespace engine
