/*
 * Starts one-shot timers on the shared `QZTimer` and holds the handles of those whose caller keeps
 * none.
 */
#include "qzkivolibrary/ads/AdTimers.hpp"

#include <algorithm>
#include <utility>

#include "qzkivolibrary/time/QZTimer.hpp"

namespace qz {

engine::Handle AdTimers::start(double time, std::function<void()> callback) {
    return timer_.start(std::max(time, 0.0), std::move(callback), QZTimer::Options{.add = false});
}

void AdTimers::after(double time, std::function<void()> callback) {
    // Finished timers are cleared at each new start, which keeps the list from growing for ever.
    std::erase_if(running_, [](const engine::Handle& timer) { return !timer.active(); });
    running_.push_back(start(time, std::move(callback)));
}

void AdTimers::nextFrame(std::function<void()> callback) {
    after(0, std::move(callback));
}

}  // namespace qz
