/*
 * Shows a formatted number and steps it towards a target on a repeating timer. `setValue` ends any
 * earlier count, works out the increment and takes the first step itself; `step` then runs until
 * it lands on the target.
 */
#include "qzkivolibrary/ui/text/CountingText.hpp"

#include <utility>

#include "qzkivolibrary/core/Printf.hpp"

namespace qz {
namespace {

constexpr std::string_view kCountTimer = "count";

}  // namespace

CountingText::CountingText(engine::Display& display, QZTimer& timer, TextPtr shown, Counter counter)
    : WrappedText(display, std::move(shown)), counter_(std::move(counter)), timers_(timer, this) {
    show(counter_.value);
}

std::string CountingText::getLabel(double value) const {
    return formatPrintf(counter_.stringFormat, value);
}

void CountingText::setValue(double value, double updateTime, double updateTick,
                            std::function<void()> onComplete) {
    stop();
    const double delta = value - counter_.value;
    if (delta == 0) return;

    // A time of 100 with a tick of 20 gives 5 steps, so 0 to 50 goes by tens. A time of 50 gives
    // 2.5, which takes three steps, the last jumping to the exact target.
    const double steps = updateTick >= 1 && updateTime > 0 ? updateTime / updateTick : 1;
    count_ = {
        .target = value, .increment = delta / steps, .stepsLeft = steps, .onComplete = std::move(onComplete)};
    if (steps > 1)
        timers_.startTimer(
            kCountTimer, updateTick, [this] { step(); }, kEndless);
    step();
}

void CountingText::step() {
    if (--count_.stepsLeft > 0) return show(counter_.value + count_.increment);

    timers_.stopTimer(kCountTimer);
    show(count_.target);
    // Moved out before the call, as the callback may start a new count and overwrite `count_`.
    if (const auto onComplete = std::exchange(count_.onComplete, nullptr)) onComplete();
}

void CountingText::show(double value) {
    counter_.value = value;
    setText(getLabel(value));
}

}  // namespace qz
