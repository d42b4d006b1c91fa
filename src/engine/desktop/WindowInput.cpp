/*
 * Translates SDL's mouse, finger and key events into the engine's touches and named keys. Pointer
 * positions go from window units to a share of the fitted picture, and from there to content
 * coordinates. The mouse and the fingers share one path, told apart by touch id, and events that
 * SDL synthesises from the other device are dropped so that one press does not count twice.
 */
#include "engine/desktop/WindowInput.hpp"

#include <SDL_events.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/display/ScreenGeometry.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/Renderer.hpp"

namespace engine {
namespace {

constexpr TouchId kMouse = 0;

TouchId idOf(SDL_FingerID finger) {
    // The low 24 bits plus one run from 1 to 16777216, so a finger never gets the mouse's id 0.
    return kMouse + 1 + static_cast<TouchId>(finger & 0xFFFFFF);
}

std::string nameOf(SDL_Keycode key) {
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return std::string(kBackKey);
    std::string name = SDL_GetKeyName(key);
    // `tolower` is undefined for negative values, which the bytes of a non-ASCII key name can be
    // where char is signed; hence the cast.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void forwardInput(const SDL_Event& event, PixelSize window, const ScreenGeometry& screen, Input& input) {
    const auto touch = [&](TouchId id, TouchPhase phase, double x, double y) {
        const Viewport picture = Viewport::fitting(screen.pixels, window);
        if (picture.size.width == 0 || picture.size.height == 0) return;
        // With the picture 800 wide from x = 100, a press at 300 gives 0.25. One at 1000 gives
        // 1.125, which is clamped to 1 for a drag and ignored as a new press. The check above
        // keeps an empty picture from dividing by zero.
        const Vec2 across{(x - picture.x) / picture.size.width, (y - picture.y) / picture.size.height};
        const Vec2 within{std::clamp(across.x, 0.0, 1.0), std::clamp(across.y, 0.0, 1.0)};
        // A drag may leave the picture, but a press beside it would reach what the player cannot see.
        if (phase != TouchPhase::Began || across == within)
            input.touch(id, phase, screen.window.pointAt(within));
    };
    // SDL repeats fingers as a mouse, and may repeat the mouse as a finger.
    const auto mouse = [&](TouchPhase phase, const auto& at) {
        // Motion passes whether or not a button is held, so `Moved` may come without a `Began`.
        if (at.which != SDL_TOUCH_MOUSEID) touch(kMouse, phase, at.x, at.y);
    };
    const auto button = [&](TouchPhase phase) {
        if (event.button.button == SDL_BUTTON_LEFT) mouse(phase, event.button);
    };
    const auto finger = [&](TouchPhase phase) {
        const SDL_TouchFingerEvent& at = event.tfinger;
        if (at.touchId == SDL_MOUSE_TOUCHID) return;
        // SDL gives finger positions as shares of the window, so 0.5 in a window 960 wide becomes
        // 480, the unit that mouse events use already.
        touch(idOf(at.fingerId), phase, double{at.x} * window.width, double{at.y} * window.height);
    };
    const auto key = [&](KeyPhase phase) {
        if (event.key.repeat == 0) input.key({nameOf(event.key.keysym.sym), phase});
    };

    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN: return button(TouchPhase::Began);
        case SDL_MOUSEMOTION: return mouse(TouchPhase::Moved, event.motion);
        case SDL_MOUSEBUTTONUP: return button(TouchPhase::Ended);
        case SDL_FINGERDOWN: return finger(TouchPhase::Began);
        case SDL_FINGERMOTION: return finger(TouchPhase::Moved);
        case SDL_FINGERUP: return finger(TouchPhase::Ended);
        case SDL_KEYDOWN: return key(KeyPhase::Down);
        case SDL_KEYUP: return key(KeyPhase::Up);
        default: return;
    }
}

}  // namespace engine
