#include "engine/native/Accelerometer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine {
namespace {

/// Seconds within which the filter's gravity covers about two thirds of a change of tilt.
constexpr double kGravityTimeConstant = 0.1;
/// A frame's rounding must not push a reading into the next frame.
constexpr double kToleranceMs = 0.01;

struct NamedOrientation {
    DeviceOrientation orientation;
    std::string_view name;
};
constexpr std::array kOrientationNames{
    NamedOrientation{DeviceOrientation::Portrait, "portrait"},
    NamedOrientation{DeviceOrientation::PortraitUpsideDown, "portraitUpsideDown"},
    NamedOrientation{DeviceOrientation::LandscapeLeft, "landscapeLeft"},
    NamedOrientation{DeviceOrientation::LandscapeRight, "landscapeRight"},
    NamedOrientation{DeviceOrientation::FaceUp, "faceUp"},
    NamedOrientation{DeviceOrientation::FaceDown, "faceDown"},
};

double magnitude(const Acceleration& a) {
    return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

}  // namespace

std::string_view orientationName(DeviceOrientation orientation) {
    for (const auto& [each, name] : kOrientationNames) {
        if (each == orientation) return name;
    }
    return {};
}

std::optional<DeviceOrientation> orientationNamed(std::string_view name) {
    for (const auto& [orientation, each] : kOrientationNames) {
        if (each == name) return orientation;
    }
    return std::nullopt;
}

Motion MotionFilter::take(const Acceleration& raw, double elapsed) {
    if (!gravity_) {
        gravity_ = raw;
    } else {
        const double share = 1 - std::exp(-std::max(elapsed, 0.0) / kGravityTimeConstant);
        gravity_->x += share * (raw.x - gravity_->x);
        gravity_->y += share * (raw.y - gravity_->y);
        gravity_->z += share * (raw.z - gravity_->z);
    }
    return {.gravity = *gravity_, .instant = {raw.x - gravity_->x, raw.y - gravity_->y, raw.z - gravity_->z}};
}

void Accelerometer::setSource(Source source) {
    source_ = std::move(source);
    anyReading_ = false;
}

void Accelerometer::setFrequency(double frequency) {
    if (std::isnan(frequency)) return;
    frequency_ = std::clamp(frequency, kMinFrequency, kMaxFrequency);
}

void Accelerometer::setOrientation(DeviceOrientation orientation) {
    if (std::exchange(orientation_, orientation) == orientation) return;
    onOrientation.dispatchGuarded(faults_, orientation);
}

void Accelerometer::advance(double elapsedMs) {
    sinceLastMs_ += elapsedMs;
    sinceReadingMs_ += elapsedMs;
    const double intervalMs = 1000 / frequency_;
    if (sinceLastMs_ + kToleranceMs < intervalMs) return;
    // Late readings are not made up for: a long frame gives one.
    sinceLastMs_ = std::min(sinceLastMs_ - intervalMs, intervalMs);
    if (!source_ || !onReading.hasListeners()) return;
    std::optional<Motion> motion;
    faults_.guard([&] { motion = source_(); });
    if (!motion) return;
    const AccelerometerReading reading{
        .gravity = motion->gravity,
        .instant = motion->instant,
        .isShake = magnitude(motion->instant) >= kShakeThreshold,
        .deltaTime = (anyReading_ ? sinceReadingMs_ : intervalMs) / 1000,
    };
    anyReading_ = true;
    sinceReadingMs_ = 0;
    onReading.dispatchGuarded(faults_, reading);
}

}  // namespace engine
