/*
 * Opens a window with an OpenGL ES 2 context through SDL. Video is started first, then the
 * context's attributes are set, which SDL reads when window and context are made, so they must
 * come before both. The same close serves the destructor and a constructor that fails half way.
 */
#include "engine/render/GlWindow.hpp"

#include <SDL.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/io/MutedStandardError.hpp"

namespace engine {
namespace {

constexpr std::string_view kNoDisplay =
    "There is no display to open a window on: start the game from a desktop, or set DISPLAY or "
    "WAYLAND_DISPLAY to one";

std::runtime_error failure(std::string_view what) {
    return std::runtime_error(fmt::format("{} ({})", what, SDL_GetError()));
}

void startVideo(bool offscreen) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // The override priority makes this win over a driver named in the environment.
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw failure(kNoDisplay);

    // Finding no display, SDL falls back on a driver that shows nothing. That will do only when asked for,
    // and an empty hint asks for nothing, as SDL reads it.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || *asked == '\0')) {
        // The constructor is about to throw, so no destructor will run to stop the subsystem
        // started above.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error(std::string(kNoDisplay));
    }
}

}  // namespace

GlWindow::GlWindow(const Config& config) {
    const MutedStandardError muted;
    startVideo(config.offscreen);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);

    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.size.width, config.size.height, config.flags | SDL_WINDOW_OPENGL);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    // Covers a missing window too, as no context is tried without one.
    if (!context_) {
        // Made before close, whose SDL calls may replace the error text that failure reads.
        const std::string message = failure("OpenGL ES 2 is not available").what();
        close();
        throw std::runtime_error(message);
    }
}

GlWindow::~GlWindow() {
    close();
}

// The context goes before the window it was made for, and the quit matches the start in
// startVideo.
void GlWindow::close() noexcept {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// In pixels, which on a high-density display can be more than the window's own size.
PixelSize GlWindow::drawableSize() const {
    PixelSize size;
    SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void GlWindow::makeCurrent() {
    SDL_GL_MakeCurrent(window_, context_);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}

}  // namespace engine
