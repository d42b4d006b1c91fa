/*
 * Turns accelerometer readings into a position on the screen and sends it over the bus. A reading
 * is mapped from device axes to screen axes, shifted by the calibration offsets, scaled and
 * signed, then clamped and placed in the rectangle. The orientation listener changes only the
 * mapping, which the next reading picks up. Calibration works from the last mapped reading, so it
 * needs one to have arrived before it can have an effect.
 */
#include "qzkivolibrary/kits/QZAccelerometerControl.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {
namespace {

// An offset of exactly 0 counts as not given.
bool offsetsGiven(const AccelerometerControlParams& params) {
    return params.xGravityOffset != 0 || params.yGravityOffset != 0 || params.xInstantOffset != 0 ||
           params.yInstantOffset != 0;
}

}  // namespace

QZAccelerometerControl::QZAccelerometerControl(engine::Accelerometer& accelerometer, QZNotification& bus,
                                               const ScreenDimensions& screen,
                                               const AccelerometerControlParams& params)
    : accelerometer_(accelerometer),
      bus_(bus),
      params_(params),
      xMin_(params.xMin.value_or(screen.screenLeft)),
      xMax_(params.xMax.value_or(screen.screenRight)),
      yMin_(params.yMin.value_or(screen.screenTop)),
      yMax_(params.yMax.value_or(screen.screenBottom)),
      offsets_{params.xGravityOffset, params.yGravityOffset, params.xInstantOffset, params.yInstantOffset} {
    check(!params_.suportedOrientations.empty(),
          "ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!");
    const auto& supported = params_.suportedOrientations;
    const bool current = std::ranges::find(supported, accelerometer.orientation()) != supported.end();
    // The mapping must start from a supported orientation, so the first in the list stands in when
    // the device is held in another.
    setOrientation(current ? accelerometer.orientation() : supported.front());
    initialize();
    // Before any reading, calibrating would only clear the offsets that the caller chose.
    if (!offsetsGiven(params_)) calibrate();
    // Set at construction and not in activate, so the rate changes even if this control never
    // listens.
    accelerometer.setFrequency(params_.frequency);
}

void QZAccelerometerControl::activate() {
    // Both callbacks capture this, so the control must stay at its address while it listens.
    listener_ = accelerometer_.onReading.listen(
        [this](const engine::AccelerometerReading& reading) { onAccelerate(reading); });
    orientationListener_ = accelerometer_.onOrientation.listen(
        [this](engine::DeviceOrientation orientation) { onChangeOrientation(orientation); });
}

void QZAccelerometerControl::deactivate() {
    listener_.reset();
    orientationListener_.reset();
}

void QZAccelerometerControl::calibrate() {
    // The offsets cancel the last reading: a raw tilt of 0.2 gives an offset of -0.2, and the same
    // tilt then comes out as 0. They are taken before acceleration and sign are applied, matching
    // where getGravityForEvent adds them.
    offsets_ = {-raw_.xGravity, -raw_.yGravity, -raw_.xInstant, -raw_.yInstant};
}

void QZAccelerometerControl::initialize() {
    // The midpoint is also where a tilt of 0 puts the position, so the first level reading causes
    // no jump.
    x_ = (xMax_ + xMin_) / 2;
    y_ = (yMax_ + yMin_) / 2;
}

void QZAccelerometerControl::setOrientation(engine::DeviceOrientation orientation) {
    using enum engine::DeviceOrientation;
    if (std::ranges::find(params_.suportedOrientations, orientation) == params_.suportedOrientations.end())
        return;
    switch (orientation) {
        case Portrait:
        case PortraitUpsideDown:
            horizontalAxis_ = Axis::X;
            verticalAxis_ = Axis::Y;
            // Turning the device half round reverses both of its axes against the screen, so both
            // signs flip together.
            xOrientation_ = yOrientation_ = orientation == Portrait ? 1 : -1;
            break;
        case LandscapeLeft:
        case LandscapeRight:
            // Held sideways, the device's y axis runs along the screen's width, so the axes swap.
            horizontalAxis_ = Axis::Y;
            verticalAxis_ = Axis::X;
            xOrientation_ = yOrientation_ = orientation == LandscapeLeft ? 1 : -1;
            break;
        // Lying flat says nothing about which edge is up, so the last mapping holds.
        case FaceUp:
        case FaceDown: break;
    }
}

Gravity QZAccelerometerControl::getGravityForEvent(const engine::AccelerometerReading& reading) {
    const auto pair = [&](Axis axis) {
        return axis == Axis::X ? std::pair{reading.gravity.x, reading.instant.x}
                               : std::pair{reading.gravity.y, reading.instant.y};
    };
    const auto [xGravity, xInstant] = pair(horizontalAxis_);
    const auto [yGravity, yInstant] = pair(verticalAxis_);
    // Kept for calibrate, so calling this method directly also changes what the next calibration
    // takes as level.
    raw_ = {xGravity, yGravity, xInstant, yInstant};
    // Negated vertically: the screen's y grows downwards.
    return {
        .xGravity = xOrientation_ * params_.xAcceleration * (xGravity + offsets_.xGravity),
        .yGravity = yOrientation_ * -params_.yAcceleration * (yGravity + offsets_.yGravity),
        .xInstant = xOrientation_ * params_.xAcceleration * (xInstant + offsets_.xInstant),
        .yInstant = yOrientation_ * -params_.yAcceleration * (yInstant + offsets_.yInstant),
    };
}

void QZAccelerometerControl::onAccelerate(const engine::AccelerometerReading& reading) {
    Gravity processed = getGravityForEvent(reading);
    // The upper limit is applied first, so the lower one wins if the two are crossed. Only the
    // gravity part is clamped; the instant part goes out at full size.
    processed.xGravity = std::max(params_.xGravityMin, std::min(params_.xGravityMax, processed.xGravity));
    processed.yGravity = std::max(params_.yGravityMin, std::min(params_.yGravityMax, processed.yGravity));
    gravity_ = processed;
    // Sums over readings, not over time, so they grow faster at a higher frequency. Neither
    // calibrate nor initialize clears them.
    xGravityTotal_ += processed.xInstant;
    yGravityTotal_ += processed.yInstant;
    const auto place = [](double min, double max, double scale, double tilt) {
        // Tilt 0 gives the middle, and scale times tilt of 1 or -1 gives an edge. From 0 to 320
        // with scale 2, a tilt of 0.25 gives (320 + 0 + 160) / 2 = 240 and 0.5 gives 320. A larger
        // scale reaches the edge at a smaller tilt, and the clamp holds it there.
        return std::max(min, std::min(max, (max + min + scale * tilt * (max - min)) / 2));
    };
    x_ = place(xMin_, xMax_, params_.xGravityScale, processed.xGravity);
    y_ = place(yMin_, yMax_, params_.yGravityScale, processed.yGravity);
    // Sent last, so a listener that queries the control finds the same values as in the event.
    bus_.notify(kAccelerometerControlEvent, AccelerometerControlEvent{
                                                .reading = reading,
                                                .x = x_,
                                                .y = y_,
                                                .xGravity = processed.xGravity,
                                                .yGravity = processed.yGravity,
                                                .xInstant = processed.xInstant,
                                                .yInstant = processed.yInstant,
                                                .xGravityTotal = xGravityTotal_,
                                                .yGravityTotal = yGravityTotal_,
                                            });
}

}  // namespace qz
