#pragma once

#include "engine/render/Bitmap.hpp"

union SDL_Event;

namespace engine {

class Input;
struct ScreenGeometry;

/// Hands a window's mouse, finger or key event to `input`, and ignores any other. `window` is the window's
/// present size in its own units, whatever the screen's density; the picture is fitted into it.
void forwardInput(const SDL_Event& event, PixelSize window, const ScreenGeometry& screen, Input& input);

}  // namespace engine
