#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/time/TimerControls.hpp"

namespace engine {
class Clock;
}

namespace qz {

class QZChronometer;
class QZNotification;
class QZTimer;

enum class ChronometerPhase { TimeChanged, TimeUp };
[[nodiscard]] std::string_view chronometerPhaseName(ChronometerPhase phase);

struct ChronometerEvent {
    ChronometerPhase phase = ChronometerPhase::TimeChanged;
    const QZChronometer* target = nullptr;
    double tick = 0;
    int tickCount = 0;
    double time = 0;
    std::optional<double> elapsedTime;  ///< absent when the time is up
};

/// Sent for every change of a chronometer's time.
inline const Signal<void(const ChronometerEvent&)> kChronometerEvent{"chronometer"};

struct ChronometerParams {
    double tick = 1000;  ///< ms between ticks; the sign is only reported
    bool countdown = false;
    double initialTime = 0;  ///< seconds, set by each reset
    double minTime = 0;
    double maxTime = std::numeric_limits<double>::infinity();
};

/// A stopwatch or a countdown between two bounds. Each tick adds the time that really passed since the last
/// accounting point, so a late tick loses nothing. Reaching the bound in the counting direction reports the
/// time up on every change, but only the owner stops the chronometer.
class QZChronometer {
public:
    /// Starts stopped, and reports its initial time before it is returned.
    [[nodiscard]] static std::unique_ptr<QZChronometer> create(QZNotification& bus, QZTimer& timer,
                                                               const engine::Clock& clock,
                                                               const ChronometerParams& params = {});
    QZChronometer(const QZChronometer&) = delete;
    QZChronometer& operator=(const QZChronometer&) = delete;

    /// Restarts the ticks from any state; the first accounts for all the time since the last accounting
    /// point.
    void start();
    /// Drops the time since the last tick.
    void stop();
    void pause();
    void resume();
    void reset();
    /// Accounts for the time since the last accounting point.
    void update();
    void tickEvent();
    void setTime(double seconds);
    void incrementTime(double seconds);
    void increaseTime(double seconds) { incrementTime(seconds); }
    void decreaseTime(double seconds) { incrementTime(-seconds); }

    [[nodiscard]] double time() const { return time_; }
    [[nodiscard]] double elapsedTime() const { return elapsedTime_; }
    [[nodiscard]] int tickCount() const { return tickCount_; }
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] bool stoped() const { return stoped_; }
    [[nodiscard]] const ChronometerParams& params() const { return params_; }

private:
    QZChronometer(QZNotification& bus, QZTimer& timer, const engine::Clock& clock,
                  const ChronometerParams& params);
    [[nodiscard]] double now() const;

    QZNotification& bus_;
    const engine::Clock& clock_;
    ChronometerParams params_;
    double time_ = 0;
    double elapsedTime_ = 0;
    int tickCount_ = 0;
    double referenceTime_ = 0;
    bool paused_ = false;
    bool stoped_ = true;
    TimerControls timers_;
};

}  // namespace qz
