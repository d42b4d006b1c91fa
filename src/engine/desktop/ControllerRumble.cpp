/*
 * Each pulse first makes sure of a controller that can rumble: the open one is kept while it stays
 * attached, otherwise the connected ones are searched in index order. The handle and the outcome
 * of starting SDL's support last from pulse to pulse.
 */
#include "engine/desktop/ControllerRumble.hpp"

#include <SDL.h>

namespace engine {
namespace {

/// About as long as a phone's own buzz.
constexpr Uint32 kPulseMs = 400;
constexpr Uint16 kFullStrength = 0xFFFF;

}  // namespace

ControllerRumble::~ControllerRumble() {
    // The controller must be closed before the subsystem that it belongs to ends.
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::pulse() {
    if (!connect()) return;
    SDL_GameControllerRumble(controller_, kFullStrength, kFullStrength, kPulseMs);
}

bool ControllerRumble::connect() {
    if (!started_) {
        // Set before the attempt, so that a failed start is not repeated at later pulses.
        started_ = true;
        available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!available_) return false;
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return true;
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    controller_ = nullptr;

    // Controllers that came or went since the last pulse are noticed here, not through the window's events.
    SDL_GameControllerUpdate();
    for (int index = 0; index < SDL_NumJoysticks() && controller_ == nullptr; ++index) {
        if (SDL_IsGameController(index) == SDL_FALSE) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) continue;
        // Only an opened controller can be asked about rumble, so one without it is closed again.
        if (SDL_GameControllerHasRumble(candidate) == SDL_TRUE) {
            controller_ = candidate;
        } else {
            SDL_GameControllerClose(candidate);
        }
    }
    return controller_ != nullptr;
}

}  // namespace engine
