/*
 * Runs pausable delays and repeats on top of the engine's own timers. The registry map owns each
 * timer until it ends, while handles refer to it weakly and do nothing once it has gone. Creation
 * registers a timer and then arms it; pausing drops the engine timer and stores the time left, and
 * resuming arms it again with that. Ids only grow, so the map's order is the order of creation.
 */
#include "qzkivolibrary/time/QZPausableTimer.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/Engine.hpp"

namespace qz {

class QZPausableTimer::Timer final : public engine::Registration, public std::enable_shared_from_this<Timer> {
public:
    // A negative count is raised to one firing; only `kEndless` leaves the number of firings open.
    Timer(QZPausableTimer& service, double duration, std::function<void()> callback, int count,
          std::function<void()> onEnd)
        : service_(service),
          id_(++service.lastId_),
          duration_(duration),
          callback_(std::move(callback)),
          onEnd_(std::move(onEnd)),
          firingsLeft_(count == kEndless ? std::nullopt : std::optional(std::max(count, 1))),
          remainingTime_(duration) {}

    [[nodiscard]] std::uint64_t id() const { return id_; }
    [[nodiscard]] bool paused() const { return paused_; }
    [[nodiscard]] double remainingTime() const { return remainingTime_; }
    [[nodiscard]] bool ended() const noexcept override { return ended_; }

    void end() noexcept override {
        // Freeing the callback may lead back here, so the flag is set before anything is released.
        // The erase comes last because it may destroy this timer.
        if (std::exchange(ended_, true)) return;
        armed_.reset();
        service_.timers_.erase(id_);
    }

    /// Runs what is left of the interval.
    void arm() {
        intervalStartTime_ = now();
        // The engine timer repeats at the period it was armed with, so a shortened first interval
        // has to be replaced after it fires. A 1000 ms timer paused at 400 runs 600 once, and then
        // `fire` arms it with 1000.
        onRemainder_ = remainingTime_ != duration_;
        armed_ = service_.engine_.timers.every(remainingTime_ * service_.speed_, [this] { fire(); });
    }

    void pause() {
        if (ended_ || std::exchange(paused_, true)) return;
        armed_.reset();
        // Clock time is turned back into nominal time: at speed 2, 400 ms on the clock uses up
        // 200. The floor of 0 covers a pause that comes after the interval was due.
        remainingTime_ = std::max(0.0, remainingTime_ - (now() - intervalStartTime_) / service_.speed_);
    }

    void resume() {
        if (!ended_ && std::exchange(paused_, false)) arm();
    }

private:
    [[nodiscard]] double now() const { return service_.engine_.clock.frameTime(); }

    // The next interval is set up first, so that the callback may pause, resume or cancel this timer.
    void fire() {
        // The callback may cancel this timer, which takes it out of the registry; this reference
        // keeps its members alive until the method returns.
        const auto self = shared_from_this();
        // A timer without a callback ends at its first firing, whatever its count, and does not
        // run `onEnd_`.
        if (!callback_) return end();

        remainingTime_ = duration_;
        intervalStartTime_ = now();
        if (onRemainder_) arm();
        // With a count of 3 the counter goes to 2, 1 and 0, and the third firing falls through to
        // the ending below.
        if (!firingsLeft_ || --*firingsLeft_ > 0) return callback_();

        service_.engine_.faults.guard(callback_);
        // A cancel from within the last callback suppresses `onEnd_`; a pause there does not.
        if (ended_) return;
        end();
        if (onEnd_) onEnd_();
    }

    QZPausableTimer& service_;
    std::uint64_t id_;
    double duration_;
    std::function<void()> callback_;
    std::function<void()> onEnd_;
    std::optional<int> firingsLeft_;  // nothing for an endless timer
    double remainingTime_;
    double intervalStartTime_ = 0;
    engine::Timer armed_;
    bool onRemainder_ = false;
    bool paused_ = false;
    bool ended_ = false;
};

void PausableTimerHandle::pause() const {
    if (const auto timer = lockAs<QZPausableTimer::Timer>()) timer->pause();
}

void PausableTimerHandle::resume() const {
    if (const auto timer = lockAs<QZPausableTimer::Timer>()) timer->resume();
}

bool PausableTimerHandle::paused() const {
    const auto timer = lockAs<QZPausableTimer::Timer>();
    return timer && timer->paused();
}

double PausableTimerHandle::remainingTime() const {
    const auto timer = lockAs<QZPausableTimer::Timer>();
    return timer ? timer->remainingTime() : 0;
}

// Freeing a callback may end other timers, which must find the registry whole.
QZPausableTimer::~QZPausableTimer() {
    cancelAllTimers();
}

PausableTimerHandle QZPausableTimer::newTimer(double duration, std::function<void()> callback, int count,
                                              std::function<void()> onEnd) {
    return PausableTimerHandle(create(duration, std::move(callback), count, std::move(onEnd)));
}

void QZPausableTimer::pauseAllTimers() {
    forEachNewestFirst(&Timer::pause);
}

void QZPausableTimer::resumeAllTimers() {
    forEachNewestFirst(&Timer::resume);
}

void QZPausableTimer::cancelAllTimers() {
    forEachNewestFirst(&Timer::end);
}

std::weak_ptr<engine::Registration> QZPausableTimer::create(double duration, std::function<void()> callback,
                                                            int count, std::function<void()> onEnd) {
    const auto timer = std::make_shared<Timer>(*this, duration, std::move(callback), count, std::move(onEnd));
    timers_.emplace(timer->id(), timer);
    timer->arm();
    return timer;
}

void QZPausableTimer::forEachNewestFirst(const std::function<void(Timer&)>& action) {
    // The copy keeps the timers alive and the iteration valid while `end` erases from the
    // registry. A timer ended along the way is still visited, but its methods then return at once.
    const auto timers = timers_;
    for (auto entry = timers.rbegin(); entry != timers.rend(); ++entry) action(*entry->second);
}

}  // namespace qz
