#include "engine/display/Offscreen.hpp"

#include <GLES2/gl2.h>

#include "engine/display/Display.hpp"

namespace engine {

Offscreen::Offscreen(Display& display)
    : display_(display),
      window_({.size = display.screen().pixels, .offscreen = true}),
      renderer_(display.faults()) {}

void Offscreen::draw() {
    window_.makeCurrent();
    display_.draw(list_);
    renderer_.render(list_, {.size = display_.screen().pixels});
    glFinish();
}

Bitmap Offscreen::capture() {
    draw();
    Bitmap picture(display_.screen().pixels);
    glReadPixels(0, 0, picture.width(), picture.height(), GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    picture.flipVertically();
    return picture;
}

}  // namespace engine
