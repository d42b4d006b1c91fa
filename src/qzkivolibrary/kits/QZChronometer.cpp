/*
 * Counts time up or down between two limits and reports each change over the bus. The repeating
 * timer only prompts an update; the amount comes from the clock, as the difference from a
 * reference time that each update moves forward. Every change of the time goes through setTime,
 * which clamps it, picks the phase and sends the event.
 */
#include "qzkivolibrary/kits/QZChronometer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/time/Clock.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/time/QZTimer.hpp"

namespace qz {
namespace {

constexpr std::string_view kTimerId = "kChronometerTimer";

}  // namespace

std::string_view chronometerPhaseName(ChronometerPhase phase) {
    return phase == ChronometerPhase::TimeUp ? "timeUp" : "timeChanged";
}

QZChronometer::QZChronometer(QZNotification& bus, QZTimer& timer, const engine::Clock& clock,
                             const ChronometerParams& params)
    : bus_(bus), clock_(clock), params_(params), timers_(timer) {}

std::unique_ptr<QZChronometer> QZChronometer::create(QZNotification& bus, QZTimer& timer,
                                                     const engine::Clock& clock,
                                                     const ChronometerParams& params) {
    // Written as a negation so that a NaN limit is refused too; std::clamp in setTime relies on
    // ordered limits.
    if (!(params.minTime <= params.maxTime))
        throw std::invalid_argument("QZChronometer :: minTime above maxTime");
    std::unique_ptr<QZChronometer> made(new QZChronometer(bus, timer, clock, params));
    // Sends the first event, before the caller holds the pointer.
    made->reset();
    return made;
}

double QZChronometer::now() const {
    return clock_.frameTime() / 1000;
}

void QZChronometer::start() {
    stop();
    stoped_ = false;
    // A negative tick runs at the same interval as a positive one.
    timers_.startTimer(
        kTimerId, std::abs(params_.tick), [this] { tickEvent(); }, kEndless);
}

void QZChronometer::stop() {
    paused_ = false;
    stoped_ = true;
    timers_.stopTimer(kTimerId);
}

void QZChronometer::pause() {
    if (paused_ || stoped_) return;
    // Set before update, which notifies: a listener that calls pause again then returns at once.
    paused_ = true;
    update();
    timers_.pauseTimer(kTimerId);
}

void QZChronometer::resume() {
    if (!paused_ || stoped_) return;
    paused_ = false;
    // Leaves the pause out of the count: paused at 12 and resumed at 20, the 8 seconds are
    // dropped.
    referenceTime_ = now();
    timers_.resumeTimer(kTimerId);
}

void QZChronometer::reset() {
    // The counters are cleared before setTime because its event carries them. A running timer
    // keeps running.
    tickCount_ = 0;
    elapsedTime_ = 0;
    referenceTime_ = now();
    setTime(params_.initialTime);
}

void QZChronometer::update() {
    const double reading = now();
    const double passed = reading - referenceTime_;
    referenceTime_ = reading;
    // Late ticks lose nothing: counting down from 60, a tick after 1.2 seconds gives 58.8.
    incrementTime(params_.countdown ? -passed : passed);
}

void QZChronometer::tickEvent() {
    ++tickCount_;
    update();
}

void QZChronometer::setTime(double seconds) {
    time_ = std::clamp(seconds, params_.minTime, params_.maxTime);
    // Only the limit being counted towards means time up. The timer is not stopped here, so later
    // ticks report it again until stop is called.
    const bool up = params_.countdown ? seconds <= params_.minTime : seconds >= params_.maxTime;
    ChronometerEvent event{.phase = up ? ChronometerPhase::TimeUp : ChronometerPhase::TimeChanged,
                           .target = this,
                           .tick = params_.tick,
                           .tickCount = tickCount_,
                           .time = time_};
    if (!up) event.elapsedTime = elapsedTime_;
    bus_.notify(kChronometerEvent, event);
}

void QZChronometer::incrementTime(double seconds) {
    // Adds the full step in either direction, even where the limits cut the time short.
    elapsedTime_ += std::abs(seconds);
    setTime(time_ + seconds);
}

}  // namespace qz
