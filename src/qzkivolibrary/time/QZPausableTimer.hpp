#pragma once

#include "engine/base/Handle.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace engine {
class Engine;
}

namespace qz {

/// The repeat count of a timer that fires until it is cancelled.
inline constexpr int kEndless = 0;

/// Cancels its timer when dropped; `detach` lets the timer run on by itself.
class [[nodiscard]] PausableTimerHandle : public engine::Handle {
public:
    using Handle::Handle;

    /// A resumed timer first runs the time that was left of its interval.
    void pause() const;
    void resume() const;
    void cancel() noexcept { reset(); }

    [[nodiscard]] bool paused() const;
    /// Nominal milliseconds that were left of the interval at the last pause, firing or start.
    [[nodiscard]] double remainingTime() const;
};

/// Delayed and repeating calls that can be paused, singly or all together, under one speed factor.
class QZPausableTimer {
public:
    static constexpr double kNormal = 1;
    static constexpr double kFast = 0.5;
    static constexpr double kSlow = 2;

    explicit QZPausableTimer(engine::Engine& engine) : engine_(engine) {}
    QZPausableTimer(const QZPausableTimer&) = delete;
    QZPausableTimer& operator=(const QZPausableTimer&) = delete;
    ~QZPausableTimer();

    /// Fires `count` times, `duration` apart, and never inside this call. `onEnd` follows the last firing,
    /// unless the timer was cancelled before.
    PausableTimerHandle newTimer(double duration, std::function<void()> callback, int count = 1,
                                 std::function<void()> onEnd = {});

    void pauseAllTimers();
    void resumeAllTimers();
    void cancelAllTimers();

    /// Multiplies the delay of every timer that is started or resumed from now on. Must be above 0.
    void setSpeed(double speed) { speed_ = speed; }
    [[nodiscard]] double speed() const { return speed_; }

private:
    friend class PausableTimerHandle;
    friend class QZTimer;
    class Timer;

    std::weak_ptr<engine::Registration> create(double duration, std::function<void()> callback, int count,
                                               std::function<void()> onEnd);
    void forEachNewestFirst(const std::function<void(Timer&)>& action);

    engine::Engine& engine_;
    double speed_ = kNormal;
    std::uint64_t lastId_ = 0;
    std::map<std::uint64_t, std::shared_ptr<Timer>> timers_;
};

}  // namespace qz
