#pragma once

#include "qzkivolibrary/time/QZPausableTimer.hpp"

#include <functional>
#include <vector>

namespace qz {

/// Where every timer of the library and the game is started. An object with several keeps them in
/// `TimerControls`.
class QZTimer {
public:
    struct Options {
        int repeats = 1;
        bool add = true;  ///< false keeps the timer out of the reach of `cancelAll`
    };

    explicit QZTimer(engine::Engine& engine) : pausableTimer_(engine) {}

    PausableTimerHandle start(double time, std::function<void()> callback, int repeats = 1) {
        return start(time, std::move(callback), Options{.repeats = repeats});
    }
    PausableTimerHandle start(double time, std::function<void()> callback, Options options);

    void cancelAll();

    [[nodiscard]] QZPausableTimer& pausableTimer() { return pausableTimer_; }

private:
    QZPausableTimer pausableTimer_;
    std::vector<std::weak_ptr<engine::Registration>> timerArray_;
};

}  // namespace qz
