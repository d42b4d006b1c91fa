#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/Event.hpp"
#include "engine/base/Faults.hpp"

namespace engine {

/// In the device's own axes, in units of standard gravity: x to the right of the screen, y to its top and z
/// out of its face. A device lying face up at rest reads (0, 0, −1).
struct Acceleration {
    double x = 0;
    double y = 0;
    double z = 0;

    friend constexpr bool operator==(const Acceleration&, const Acceleration&) = default;
};

/// What the device's sensor says at one moment: the slow part of its acceleration, which is gravity and so
/// the tilt, and the quick part, which is the hand that moves it.
struct Motion {
    Acceleration gravity;
    Acceleration instant;
};

struct AccelerometerReading {
    Acceleration gravity;
    Acceleration instant;
    /// The quick part is strong enough to be a shake.
    bool isShake = false;
    /// Seconds since the reading before.
    double deltaTime = 0;
};

enum class DeviceOrientation {
    Portrait,
    PortraitUpsideDown,
    LandscapeLeft,
    LandscapeRight,
    FaceUp,
    FaceDown
};
/// "portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight", "faceUp" or "faceDown".
[[nodiscard]] std::string_view orientationName(DeviceOrientation orientation);
[[nodiscard]] std::optional<DeviceOrientation> orientationNamed(std::string_view name);

/// Splits raw readings into gravity and the rest with a low-pass filter whose pace does not depend on how
/// often it is fed. The first reading is taken as pure gravity.
class MotionFilter {
public:
    /// `elapsed` in seconds since the sample before.
    [[nodiscard]] Motion take(const Acceleration& raw, double elapsed);

private:
    std::optional<Acceleration> gravity_;
};

/// The device's accelerometer and its orientation. Readings come at the requested rate, at most one a frame,
/// while anyone listens and the host has a sensor; without one there are none, and the device stays upright.
class Accelerometer {
public:
    /// Answers the present motion, or nothing while the sensor has none to give.
    using Source = std::function<std::optional<Motion>()>;

    static constexpr double kMinFrequency = 10;
    static constexpr double kMaxFrequency = 100;
    static constexpr double kShakeThreshold = 1.5;  // in g, of the quick part

    explicit Accelerometer(Faults& faults) : faults_(faults) {}

    /// For the host and for tests.
    void setSource(Source source);
    [[nodiscard]] bool hasSource() const { return static_cast<bool>(source_); }

    /// Readings a second, for every listener of the application; kept between 10 and 100.
    void setFrequency(double frequency);
    [[nodiscard]] double frequency() const { return frequency_; }

    [[nodiscard]] DeviceOrientation orientation() const { return orientation_; }
    /// For the host: tells `onOrientation` when the orientation changes.
    void setOrientation(DeviceOrientation orientation);

    Event<void(const AccelerometerReading&)> onReading;
    Event<void(DeviceOrientation)> onOrientation;

    /// Called by the engine with each frame.
    void advance(double elapsedMs);

private:
    Faults& faults_;
    Source source_;
    double frequency_ = kMinFrequency;
    double sinceLastMs_ = 0;     // towards the next reading
    double sinceReadingMs_ = 0;  // since the last reading given
    bool anyReading_ = false;
    DeviceOrientation orientation_ = DeviceOrientation::Portrait;
};

}  // namespace engine
