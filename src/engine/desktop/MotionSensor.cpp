#include "engine/desktop/MotionSensor.hpp"

#include <SDL.h>

namespace engine {
namespace {

/// How often a missing sensor is looked for again, in ms: opening controllers takes time.
constexpr Uint32 kSearchEveryMs = 2000;
constexpr double kGravity = SDL_STANDARD_GRAVITY;

}  // namespace

// SDL measures the force that holds the device up; a phone reports the pull of gravity, the other way.
Acceleration fromMachineSensor(const float (&values)[3]) {
    return {-values[0] / kGravity, -values[1] / kGravity, -values[2] / kGravity};
}

// The controller's buttons are the face of the device and its far side is the top.
Acceleration fromControllerSensor(const float (&values)[3]) {
    return {-values[0] / kGravity, values[2] / kGravity, -values[1] / kGravity};
}

MotionSensor::~MotionSensor() {
    disconnect();
    if (available_) SDL_QuitSubSystem(SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER);
}

std::optional<Acceleration> MotionSensor::sample() {
    if (!connect()) return std::nullopt;
    float values[3] = {0, 0, 0};
    if (sensor_ != nullptr) {
        if (SDL_SensorGetData(sensor_, values, 3) != 0) return std::nullopt;
        return fromMachineSensor(values);
    }
    if (SDL_GameControllerGetSensorData(controller_, SDL_SENSOR_ACCEL, values, 3) != 0) return std::nullopt;
    return fromControllerSensor(values);
}

bool MotionSensor::connect() {
    if (!started_) {
        started_ = true;
        available_ = SDL_InitSubSystem(SDL_INIT_SENSOR | SDL_INIT_GAMECONTROLLER) == 0;
    }
    if (!available_) return false;
    if (sensor_ != nullptr) return true;
    if (controller_ != nullptr && SDL_GameControllerGetAttached(controller_) == SDL_TRUE) return true;
    disconnect();

    const Uint32 now = SDL_GetTicks();
    if (lastSearch_ != 0 && now - lastSearch_ < kSearchEveryMs) return false;
    lastSearch_ = now == 0 ? 1 : now;
    for (int index = 0; index < SDL_NumSensors() && sensor_ == nullptr; ++index) {
        if (SDL_SensorGetDeviceType(index) == SDL_SENSOR_ACCEL) sensor_ = SDL_SensorOpen(index);
    }
    if (sensor_ != nullptr) return true;

    // Controllers that came or went since the last search are noticed here, not through the window's events.
    SDL_GameControllerUpdate();
    for (int index = 0; index < SDL_NumJoysticks() && controller_ == nullptr; ++index) {
        if (SDL_IsGameController(index) == SDL_FALSE) continue;
        SDL_GameController* candidate = SDL_GameControllerOpen(index);
        if (candidate == nullptr) continue;
        if (SDL_GameControllerHasSensor(candidate, SDL_SENSOR_ACCEL) == SDL_TRUE &&
            SDL_GameControllerSetSensorEnabled(candidate, SDL_SENSOR_ACCEL, SDL_TRUE) == 0) {
            controller_ = candidate;
        } else {
            SDL_GameControllerClose(candidate);
        }
    }
    return controller_ != nullptr;
}

void MotionSensor::disconnect() {
    if (sensor_ != nullptr) SDL_SensorClose(sensor_);
    if (controller_ != nullptr) SDL_GameControllerClose(controller_);
    sensor_ = nullptr;
    controller_ = nullptr;
}

}  // namespace engine
