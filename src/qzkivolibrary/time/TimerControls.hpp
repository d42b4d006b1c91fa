#pragma once

#include "qzkivolibrary/time/QZPausableTimer.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace qz {

class QZTimer;

/// The timers of one object, by name. They end with the controls, so a callback may capture `this`.
/// A name that holds nothing is ignored.
class TimerControls {
public:
    /// The `owner`, of which the controls are a part, is kept alive during each callback.
    explicit TimerControls(QZTimer& timer, const engine::Object* owner = nullptr)
        : timer_(timer), timerOwner_(owner) {}

    /// Replaces the timer of that name, running or paused. Give `kEndless` to repeat until stopped.
    void startTimer(std::string_view name, double time, std::function<void()> callback, int repeats = 1);
    void startTimer(double time, std::function<void()> callback, int repeats = 1);

    void pauseTimer(std::string_view name);
    void resumeTimer(std::string_view name);
    void stopTimer(std::string_view name);

    /// Whether a timer of that name, running or paused, has yet to finish.
    [[nodiscard]] bool hasTimer(std::string_view name) const;

    void pauseAllTimers();
    void resumeAllTimers();
    void stopAllTimers();

private:
    struct NamedTimer {
        std::string name;  // empty for an unnamed timer
        PausableTimerHandle handle;
    };

    [[nodiscard]] const PausableTimerHandle* findTimer(std::string_view name) const;

    QZTimer& timer_;
    const engine::Object* timerOwner_;
    std::vector<NamedTimer> timers_;
};

}  // namespace qz
