#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Handle.hpp"

namespace engine {

class Clock;
class Faults;

/// A running timer; dropping it cancels the timer.
class [[nodiscard]] Timer : public Handle {
public:
    using Handle::Handle;

    /// Holds the time that is left until `resume`. Pausing twice, or resuming a running timer, does nothing.
    void pause();
    void resume();
};

/// Delayed calls on frame time.
///
/// A timer fires on a later frame than the one that made it, and at most once a frame. Those due together
/// fire by deadline, then by creation. A timer is already over when its last call runs.
class Timers {
public:
    using Callback = std::function<void()>;
    static constexpr int kForever = 0;

    Timers(const Clock& clock, Faults& faults) : clock_(clock), faults_(faults) {}

    Timer after(double delayMs, Callback callback) { return every(delayMs, std::move(callback), 1); }
    Timer every(double intervalMs, Callback callback, int count = kForever);

    /// Fires what is due; called once a frame.
    void step();

private:
    friend class Timer;
    struct Entry;

    const Clock& clock_;
    Faults& faults_;
    std::vector<std::shared_ptr<Entry>> entries_;  // oldest first
};

}  // namespace engine
