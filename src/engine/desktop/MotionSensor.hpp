#pragma once

#include <cstdint>
#include <optional>

#include "engine/native/Accelerometer.hpp"

// NOLINTBEGIN(bugprone-reserved-identifier): the library's own names
struct _SDL_GameController;
struct _SDL_Sensor;
// NOLINTEND(bugprone-reserved-identifier)

namespace engine {

/// The desktop's accelerometer: the machine's own, where SDL knows one, else the motion sensor of the first
/// game controller that has one, held as a phone lies in the hand, face up and its top away from the player.
/// SDL's sensors start at the first sample, so a game that never asks never looks for them.
class MotionSensor {
public:
    MotionSensor() = default;
    MotionSensor(const MotionSensor&) = delete;
    MotionSensor& operator=(const MotionSensor&) = delete;
    ~MotionSensor();

    /// In the device's axes and in g; nothing while no sensor is connected.
    [[nodiscard]] std::optional<Acceleration> sample();

private:
    [[nodiscard]] bool connect();
    void disconnect();

    bool started_ = false;
    bool available_ = false;
    std::uint32_t lastSearch_ = 0;
    _SDL_Sensor* sensor_ = nullptr;
    _SDL_GameController* controller_ = nullptr;
};

/// From SDL's axes of a sensor of the machine (which are a phone's, held upright) and of a controller (held
/// in front of the player, its buttons up), in metres a second squared of the force that holds the device.
[[nodiscard]] Acceleration fromMachineSensor(const float (&values)[3]);
[[nodiscard]] Acceleration fromControllerSensor(const float (&values)[3]);

}  // namespace engine
