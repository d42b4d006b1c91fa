#pragma once

#include <optional>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/native/Accelerometer.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class QZNotification;
struct ScreenDimensions;

/// A reading as the control has processed it; the reading itself passes through.
struct AccelerometerControlEvent {
    engine::AccelerometerReading reading;
    double x = 0;
    double y = 0;
    double xGravity = 0;  ///< clamped
    double yGravity = 0;  ///< clamped
    double xInstant = 0;
    double yInstant = 0;
    double xGravityTotal = 0;
    double yGravityTotal = 0;
};

/// Sent for each reading while a control is active.
inline const Signal<void(const AccelerometerControlEvent&)> kAccelerometerControlEvent{
    "accelerometerControl"};

enum class Axis { X, Y };

struct AccelerometerControlParams {
    /// The rectangle of positions; the screen's edges where left out.
    std::optional<double> xMin;
    std::optional<double> xMax;
    std::optional<double> yMin;
    std::optional<double> yMax;
    double xAcceleration = 1;
    double yAcceleration = 1;
    double xGravityMin = -0.5;
    double xGravityMax = 0.5;
    double yGravityMin = -0.5;
    double yGravityMax = 0.5;
    double xGravityScale = 2;
    double yGravityScale = 2;
    /// Kept through construction; each later `calibrate` replaces them.
    double xGravityOffset = 0;
    double yGravityOffset = 0;
    double xInstantOffset = 0;
    double yInstantOffset = 0;
    /// Readings a second, for the whole application.
    double frequency = 10;
    std::vector<engine::DeviceOrientation> suportedOrientations{
        engine::DeviceOrientation::Portrait, engine::DeviceOrientation::PortraitUpsideDown};
};

struct Gravity {
    double xGravity = 0;
    double yGravity = 0;
    double xInstant = 0;
    double yInstant = 0;
};

/// Tilt steering: each reading of the accelerometer becomes a position inside a rectangle (the centre for a
/// level device, an edge at full tilt), with clamped and calibrated tilts and running sums of the quick
/// part. It follows the device among the orientations it supports, and can take the present tilt as level.
class QZAccelerometerControl {
public:
    /// Not yet listening. Throws when no orientation is supported.
    QZAccelerometerControl(engine::Accelerometer& accelerometer, QZNotification& bus,
                           const ScreenDimensions& screen, const AccelerometerControlParams& params = {});
    QZAccelerometerControl(const QZAccelerometerControl&) = delete;
    QZAccelerometerControl& operator=(const QZAccelerometerControl&) = delete;

    void activate();
    void deactivate();
    [[nodiscard]] bool active() const { return static_cast<bool>(listener_); }

    /// The present tilt becomes level; the totals stay.
    void calibrate();
    /// Back to the centre; sends nothing.
    void initialize();
    /// An orientation that is not supported is ignored, and a face-up or face-down one keeps the mapping.
    void setOrientation(engine::DeviceOrientation orientation);
    [[nodiscard]] Gravity getGravityForEvent(const engine::AccelerometerReading& reading);
    void onAccelerate(const engine::AccelerometerReading& reading);
    void onChangeOrientation(engine::DeviceOrientation orientation) { setOrientation(orientation); }

    [[nodiscard]] double x() const { return x_; }
    [[nodiscard]] double y() const { return y_; }
    [[nodiscard]] double xMin() const { return xMin_; }
    [[nodiscard]] double xMax() const { return xMax_; }
    [[nodiscard]] double yMin() const { return yMin_; }
    [[nodiscard]] double yMax() const { return yMax_; }
    [[nodiscard]] const Gravity& gravity() const { return gravity_; }
    [[nodiscard]] double xGravityTotal() const { return xGravityTotal_; }
    [[nodiscard]] double yGravityTotal() const { return yGravityTotal_; }
    /// The offsets that calibration sets.
    [[nodiscard]] const Gravity& offsets() const { return offsets_; }
    /// The last reading after the axis mapping, before the offsets.
    [[nodiscard]] const Gravity& accelerometer() const { return raw_; }
    [[nodiscard]] Axis horizontalAxis() const { return horizontalAxis_; }
    [[nodiscard]] Axis verticalAxis() const { return verticalAxis_; }
    [[nodiscard]] int xOrientation() const { return xOrientation_; }
    [[nodiscard]] int yOrientation() const { return yOrientation_; }
    [[nodiscard]] const AccelerometerControlParams& params() const { return params_; }

private:
    engine::Accelerometer& accelerometer_;
    QZNotification& bus_;
    AccelerometerControlParams params_;
    double xMin_;
    double xMax_;
    double yMin_;
    double yMax_;
    double x_ = 0;
    double y_ = 0;
    Gravity gravity_;
    Gravity offsets_;
    Gravity raw_;
    double xGravityTotal_ = 0;
    double yGravityTotal_ = 0;
    Axis horizontalAxis_ = Axis::X;
    Axis verticalAxis_ = Axis::Y;
    int xOrientation_ = 1;
    int yOrientation_ = 1;
    engine::Handle listener_;
    engine::Handle orientationListener_;
};

}  // namespace qz
