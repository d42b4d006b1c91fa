/*
 * Draws a display into an offscreen OpenGL surface whose pixels can be read back. Each drawing
 * first fits the surface to the screen, then makes its context current before the renderer runs.
 */
#include "engine/display/Offscreen.hpp"

#include <GLES2/gl2.h>

#include "engine/display/Display.hpp"

namespace engine {

Offscreen::Offscreen(Display& display, Redraw redraw) : display_(display), redraw_(redraw) {
    fitScreen();
}

void Offscreen::fitScreen() {
    const PixelSize pixels = display_.screen().pixels;
    if (window_ && window_->drawableSize() == pixels) return;
    // The renderer's pictures belong to the old surface's context, and go with it.
    if (renderer_) redraw_ = renderer_->redraw();
    // The renderer goes before the window, while the context that holds its pictures still exists.
    renderer_.reset();
    window_.reset();
    window_.emplace(GlWindow::Config{.size = pixels, .offscreen = true});
    renderer_.emplace(display_.faults(), redraw_);
}

void Offscreen::draw() {
    fitScreen();
    window_->makeCurrent();
    display_.draw(list_);
    renderer_->render(list_, {.size = display_.screen().pixels});
    glFinish();
}

Bitmap Offscreen::capture() {
    draw();
    Bitmap picture(display_.screen().pixels);
    glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    // OpenGL hands over the bottom row first; the flip puts the top row first.
    picture.flipVertically();
    return picture;
}

}  // namespace engine
