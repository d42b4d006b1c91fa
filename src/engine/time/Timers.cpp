/*
 * Fires callbacks by comparing deadlines with the clock's frame time. The service and the returned
 * `Timer` work on the same entry, so a pause or an end made through the handle shows in the next
 * `due` check. Ended entries stay in the list until the sweep that closes `step`.
 */
#include "engine/time/Timers.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Faults.hpp"
#include "engine/base/Sweep.hpp"
#include "engine/time/Clock.hpp"

namespace engine {

struct Timers::Entry final : Registration {
    Entry(const Clock& frameClock, double intervalMs, Callback call, int count)
        : clock(frameClock),
          callback(std::move(call)),
          interval(std::max(0.0, intervalMs)),
          deadline(clock.frameTime() + interval),
          callsLeft(count) {}

    void end() noexcept override { over = true; }
    [[nodiscard]] bool ended() const noexcept override { return over; }
    [[nodiscard]] bool due() const {
        return !over && !remaining && deadline <= clock.frameTime() + Clock::kToleranceMs;
    }

    const Clock& clock;
    Callback callback;
    double interval;
    double deadline;
    int callsLeft;
    std::optional<double> remaining;  // set while paused
    bool over = false;
};

void Timer::pause() {
    const auto entry = lockAs<Timers::Entry>();
    // Keeps the time left, not the deadline: 500 paused at 380 leaves 120, and a resume at 1000
    // sets 1120.
    if (entry && !entry->remaining)
        entry->remaining = std::max(0.0, entry->deadline - entry->clock.frameTime());
}

void Timer::resume() {
    const auto entry = lockAs<Timers::Entry>();
    if (!entry || !entry->remaining) return;
    entry->deadline = entry->clock.frameTime() + *entry->remaining;
    entry->remaining.reset();
}

Timer Timers::every(double intervalMs, Callback callback, int count) {
    return Timer(
        entries_.emplace_back(std::make_shared<Entry>(clock_, intervalMs, std::move(callback), count)));
}

void Timers::step() {
    // Callbacks may add timers and so reallocate `entries_`; these pointers survive, since the
    // entries themselves do not move.
    std::vector<Entry*> due;
    for (const auto& entry : entries_) {
        if (entry->due()) due.push_back(entry.get());
    }
    std::ranges::stable_sort(due, {}, &Entry::deadline);

    for (Entry* entry : due) {
        if (!entry->due()) continue;  // an earlier callback cancelled or paused it
        // Missed calls are dropped, not caught up: with interval 100 and deadline 100, a step at
        // 350 sets 350, not 200.
        entry->deadline = std::max(entry->deadline + entry->interval, clock_.frameTime());
        if (entry->callsLeft != kForever) {
            --entry->callsLeft;
            if (entry->callsLeft <= 0) entry->end();
        }
        faults_.guard(entry->callback);
    }
    sweepEnded(entries_);
}

}  // namespace engine
