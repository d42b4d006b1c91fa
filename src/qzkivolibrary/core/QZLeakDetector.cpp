/*
 * Prints the tracked objects that are still alive, on a repeating timer. `start` stores the
 * settings and launches the timer, and `stop` ends it but leaves the tracked list as it was.
 */
#include "qzkivolibrary/core/QZLeakDetector.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {

QZLeakDetector::QZLeakDetector(const CoreContext& core) : TimerControls(core.timer, this), core_(core) {}

void QZLeakDetector::start(Config config) {
    if (started_) return;
    started_ = true;
    // Stored before the timer starts, because both its delay and `report` read it.
    config_ = std::move(config);
    startTimer(
        kTimer, config_.delay, [this] { report(); }, kEndless);
}

void QZLeakDetector::stop() {
    if (!started_) return;
    started_ = false;
    stopTimer(kTimer);
}

void QZLeakDetector::track(const std::shared_ptr<const engine::Object>& object) {
    // Keeps an object from being listed twice. The pointer must not be null.
    untrack(*object);
    tracker_.push_back(object);
}

void QZLeakDetector::untrack(const engine::Object& object) {
    std::erase_if(tracker_, [&](const std::weak_ptr<const engine::Object>& tracked) {
        const auto held = tracked.lock();
        // Entries whose object has died are dropped along the way.
        return !held || held.get() == &object;
    });
}

void QZLeakDetector::report() {
    const double now = core_.engine.clock.wallTime();
    print("= QZLeakDetector START = : \t{}\t{}", fmt::ptr(this), now);
    int count = 0;
    for (const auto& tracked : tracker_) {
        // The lock keeps the object alive while it is printed. Dead entries are skipped and not
        // counted: three tracked with one dead gives 2.
        if (const auto object = tracked.lock()) {
            if (config_.print) {
                config_.print(*object);
            } else {
                print("{}", fmt::ptr(object.get()));
            }
            ++count;
        }
    }
    print("Vesk objects tracked:\t{}", count);
    print("= QZLeakDetector  END  = : \t{}\t{}", fmt::ptr(this), now);
}

}  // namespace qz
