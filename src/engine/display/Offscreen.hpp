#pragma once

#include <optional>

#include "engine/render/GlWindow.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {

class Display;

/// Draws a display with no window, to the same pixels as a window of its screen's size would show. When the
/// screen changes size, it starts again with a surface of the new size.
class Offscreen {
public:
    /// Throws when there is no OpenGL ES 2.
    explicit Offscreen(Display& display, Redraw redraw = Redraw::Partial);

    /// Draws the display as it is now, and waits until the pixels are done.
    void draw();
    /// Draws, and answers the picture.
    [[nodiscard]] Bitmap capture();

    /// What was drawn last.
    [[nodiscard]] const DrawList& drawList() const { return list_; }
    [[nodiscard]] Renderer& renderer() { return *renderer_; }

private:
    void fitScreen();

    Display& display_;
    std::optional<GlWindow> window_;
    std::optional<Renderer> renderer_;
    DrawList list_;
    Redraw redraw_;
};

}  // namespace engine
