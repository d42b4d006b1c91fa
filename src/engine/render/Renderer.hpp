#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Shaders.hpp"
#include "engine/render/TextureUploader.hpp"

namespace engine {

/// The part of a window that the picture fills, in pixels from its bottom left corner.
struct Viewport {
    int x = 0;
    int y = 0;
    PixelSize size;

    /// The largest one in the middle of `window` with the proportions of `picture`.
    [[nodiscard]] static Viewport fitting(PixelSize picture, PixelSize window);
};

/// Draws a `DrawList` with OpenGL ES 2, one call a batch. It belongs to the context that is current when it
/// is made, which must be current whenever it is used.
class Renderer {
public:
    explicit Renderer(Faults& faults);

    /// Draws onto black, which also fills the window round `viewport`.
    void render(const DrawList& list, const Viewport& viewport);

    /// Has these decoded in the background and uploaded over the next frames, so that their first use is
    /// quick.
    void preload(const std::vector<TexturePtr>& textures) { uploader_.preload(textures); }
    /// How many pictures have been sent to GL so far.
    [[nodiscard]] std::size_t uploadCount() const { return uploader_.uploadCount(); }

private:
    void prepare(const DrawList& list, const Material& material);

    Shaders shaders_;
    TextureUploader uploader_;
};

}  // namespace engine
