/*
 * Owns an SDL surface through a unique pointer that frees it with SDL_FreeSurface.
 */
#pragma once

#include <SDL_surface.h>

#include <memory>

namespace engine {

struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace engine
