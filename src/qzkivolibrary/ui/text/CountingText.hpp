#pragma once

#include <functional>
#include <string>

#include "qzkivolibrary/time/TimerControls.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

struct Counter {
    double value = 0;
    /// A printf format with one conversion.
    std::string stringFormat = "%d";
};

/// A text that shows a number and can count its way to another.
class CountingText final : public WrappedText {
public:
    static constexpr double kDefaultTick = 20;

    CountingText(engine::Display& display, QZTimer& timer, TextPtr shown, Counter counter);

    /// The number on show; a fraction while counting.
    [[nodiscard]] double value() const { return counter_.value; }
    [[nodiscard]] std::string getLabel(double value) const;

    /// Counts from the number on show: one step at once, then one every `updateTick`. It ends any count under
    /// way, and does no more than that when `value` is on show already.
    void setValue(double value, double updateTime = 0, double updateTick = kDefaultTick,
                  std::function<void()> onComplete = {});

    void pause() { timers_.pauseAllTimers(); }
    void resume() { timers_.resumeAllTimers(); }
    /// Leaves the number where it is, without calling `onComplete`.
    void stop() { timers_.stopAllTimers(); }

    [[nodiscard]] TimerControls& timers() { return timers_; }

private:
    struct Count {
        double target = 0;
        double increment = 0;
        double stepsLeft = 0;
        std::function<void()> onComplete;
    };

    void step();
    void show(double value);

    Counter counter_;
    Count count_;
    TimerControls timers_;
};

}  // namespace qz
