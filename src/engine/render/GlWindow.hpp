#pragma once

#include <cstdint>
#include <string>

#include "engine/render/Bitmap.hpp"

struct SDL_Window;

namespace engine {

/// An SDL window with a current OpenGL ES 2 context.
class GlWindow {
public:
    struct Config {
        std::string title{};
        PixelSize size{};
        std::uint32_t flags = 0;  ///< SDL's window flags, beyond that for OpenGL
        bool offscreen = false;   ///< needs no display and shows nothing
    };

    /// Throws, saying which, when there is no display or no OpenGL ES 2.
    explicit GlWindow(const Config& config);
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow();

    [[nodiscard]] SDL_Window* handle() const { return window_; }
    /// Larger than the window's size on a dense screen.
    [[nodiscard]] PixelSize drawableSize() const;
    void makeCurrent();
    void swap();

private:
    void close() noexcept;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace engine
