/*
 * Keeps the timer handles of one object in a list, each under a name or unnamed. Starting under a
 * name first stops the timer that holds it, and dropping a handle is what ends its timer. Handles
 * are taken out of the list before they are dropped, since freeing a callback can lead back into
 * these methods.
 */
#include "qzkivolibrary/time/TimerControls.hpp"

#include <algorithm>
#include <utility>

#include "engine/base/Object.hpp"
#include "qzkivolibrary/time/QZTimer.hpp"

namespace qz {
namespace {

auto hold(const engine::Object* owner) {
    return owner ? engine::sharedFrom(*owner) : nullptr;
}

}  // namespace

void TimerControls::startTimer(std::string_view name, double time, std::function<void()> callback,
                               int repeats) {
    const auto held = hold(timerOwner_);  // the replaced callback may be its last owner
    // Copied before the old timer goes, as the view may point into text that its callback owns.
    std::string ownName(name);
    stopTimer(ownName);
    std::erase_if(timers_, [](const NamedTimer& timer) { return !timer.handle.active(); });

    // The owner is captured as a plain pointer and held only while the callback runs; a shared
    // pointer would keep it alive for as long as the timer exists.
    auto fire = [owner = timerOwner_, inner = std::move(callback)] {
        const auto alive = hold(owner);
        if (inner) inner();
    };
    timers_.push_back({std::move(ownName), timer_.start(time, std::move(fire), repeats)});
}

void TimerControls::startTimer(double time, std::function<void()> callback, int repeats) {
    startTimer({}, time, std::move(callback), repeats);
}

void TimerControls::pauseTimer(std::string_view name) {
    if (const auto* timer = findTimer(name)) timer->pause();
}

void TimerControls::resumeTimer(std::string_view name) {
    if (const auto* timer = findTimer(name)) timer->resume();
}

void TimerControls::stopTimer(std::string_view name) {
    const auto timer = std::ranges::find(timers_, name, &NamedTimer::name);
    // Unnamed timers are stored under an empty name, so without this test an empty name would stop
    // the first of them.
    if (name.empty() || timer == timers_.end()) return;
    const PausableTimerHandle stopped = std::move(timer->handle);  // dropped once the list is whole again
    timers_.erase(timer);
}

bool TimerControls::hasTimer(std::string_view name) const {
    const auto* timer = findTimer(name);
    return timer && timer->active();
}

void TimerControls::pauseAllTimers() {
    for (const auto& timer : timers_) timer.handle.pause();
}

void TimerControls::resumeAllTimers() {
    for (const auto& timer : timers_) timer.handle.resume();
}

void TimerControls::stopAllTimers() {
    // The member list is already empty when the handles drop at the end of this method.
    const auto stopped = std::exchange(timers_, {});
}

const PausableTimerHandle* TimerControls::findTimer(std::string_view name) const {
    const auto timer = std::ranges::find(timers_, name, &NamedTimer::name);
    return name.empty() || timer == timers_.end() ? nullptr : &timer->handle;
}

}  // namespace qz
