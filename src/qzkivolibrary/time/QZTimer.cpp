/*
 * Starts timers on the pausable service and keeps weak references to those that `cancelAll` may
 * end, so the list never prolongs a timer's life.
 */
#include "qzkivolibrary/time/QZTimer.hpp"

#include <utility>

namespace qz {

PausableTimerHandle QZTimer::start(double time, std::function<void()> callback, Options options) {
    const auto timer = pausableTimer_.create(time, std::move(callback), options.repeats, {});
    if (options.add) {
        // Finished timers are swept only when the list would otherwise grow.
        if (timerArray_.size() == timerArray_.capacity()) {
            std::erase_if(timerArray_, [](const auto& known) { return known.expired(); });
        }
        timerArray_.push_back(timer);
    }
    return PausableTimerHandle(timer);
}

void QZTimer::cancelAll() {
    // The list is emptied first, so a timer started while these callbacks are freed survives the
    // call.
    for (const auto& known : std::exchange(timerArray_, {})) {
        if (const auto timer = known.lock()) timer->end();
    }
}

}  // namespace qz
