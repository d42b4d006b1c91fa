#pragma once

struct _SDL_GameController;  // NOLINT(bugprone-reserved-identifier): the library's own name

namespace engine {

/// Rumbles the first game controller that is connected, which is the nearest a desktop comes to a phone's
/// vibration. SDL's controller support starts at the first pulse, so a game that never vibrates never
/// looks for controllers.
class ControllerRumble {
public:
    ControllerRumble() = default;
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;
    ~ControllerRumble();

    /// With no controller connected, or one that cannot rumble, nothing happens.
    void pulse();

private:
    [[nodiscard]] bool connect();

    bool started_ = false;
    bool available_ = false;
    _SDL_GameController* controller_ = nullptr;
};

}  // namespace engine
