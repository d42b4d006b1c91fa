/*
 * Drives each tween by counting the frames it has run, not by reading the time. `advance` waits
 * out the delay, reads the start values once, sets eased values, and finally sets the end values.
 * Callbacks and setters may end the tween or lose its target, so `ended` is asked again after
 * them. Ended entries leave the list in the sweep after the loop.
 */
#include "engine/time/Tweens.hpp"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/base/Faults.hpp"
#include "engine/base/Object.hpp"
#include "engine/base/Sweep.hpp"
#include "engine/time/Clock.hpp"

namespace engine {

class Tweens::Entry final : public Registration {
public:
    Entry(const Object& target, std::vector<TweenTrack> tracks, TweenParams params, std::int64_t frame)
        : target_(target.watch()),
          tracks_(std::move(tracks)),
          params_(std::move(params)),
          madeOnFrame_(frame) {
        if (!params_.transition) params_.transition = easing::linear;
    }

    void end() noexcept override { over_ = true; }
    [[nodiscard]] bool ended() const noexcept override { return over_ || target_.expired(); }
    void setPaused(bool paused) { paused_ = paused; }

    void cancel() {
        if (ended()) return;
        const auto alive = target_.hold();
        // Over before the callback runs, so a `cancel` made inside `onCancel` returns at once.
        end();
        if (params_.onCancel) params_.onCancel();
    }

    void advance(std::int64_t frame) {
        // Skipped frames do not raise `framesRun_`, so a paused tween resumes from where it stood.
        if (ended() || paused_ || frame == madeOnFrame_) return;
        const double elapsed = static_cast<double>(++framesRun_) * Clock::kFrameMs - params_.delay;
        if (elapsed < -Clock::kToleranceMs) return;

        const auto alive = target_.hold();
        if (!std::exchange(started_, true)) begin();
        if (ended()) return;

        // Two iterations of 500 ms complete at 1000, less the tolerance. A finite tween of 0 ms
        // goes straight to `complete`.
        if (params_.iterations <= kForever ||
            elapsed < params_.time * params_.iterations - Clock::kToleranceMs) {
            show(elapsed);
        } else {
            complete();
        }
    }

private:
    void begin() {
        if (params_.onStart) params_.onStart();
        if (ended()) return;
        for (TweenTrack& track : tracks_) {
            from_.push_back(track.get());
            // A relative track that starts at 40 with `to` 10 ends at 50. `from_` runs parallel to
            // `tracks_`.
            if (track.relative) track.to += from_.back();
        }
    }

    void show(double elapsed) {
        // Reached with a zero time only when the tween repeats without end; `fmod` by zero would
        // give NaN.
        if (params_.time <= 0) return;
        // The clamp absorbs the slightly negative values that the tolerance lets through. At 1250
        // of 500 ms, this gives 250 in the third round.
        const double within = std::fmod(std::max(elapsed, 0.0), params_.time);
        for (std::size_t i = 0; i < tracks_.size() && !ended(); ++i) {
            tracks_[i].set(params_.transition(within, params_.time, from_[i], tracks_[i].to - from_[i]));
        }
    }

    void complete() {
        for (const TweenTrack& track : tracks_) {
            track.set(track.to);
            // A setter that cancels the tween here also prevents `onComplete`.
            if (ended()) return;
        }
        end();
        if (params_.onComplete) params_.onComplete();
    }

    Watch target_;
    std::vector<TweenTrack> tracks_;
    std::vector<double> from_;
    TweenParams params_;
    std::int64_t madeOnFrame_;
    std::int64_t framesRun_ = 0;
    bool started_ = false;
    bool paused_ = false;
    bool over_ = false;
};

void Tween::cancel() {
    if (const auto entry = lockAs<Tweens::Entry>()) entry->cancel();
}

void Tween::pause() {
    if (const auto entry = lockAs<Tweens::Entry>()) entry->setPaused(true);
}

void Tween::resume() {
    if (const auto entry = lockAs<Tweens::Entry>()) entry->setPaused(false);
}

TweenLink Tween::link() const {
    return TweenLink(lockAs<Registration>());
}

void TweenLink::cancel() const {
    if (const auto entry = entry_.lock()) std::static_pointer_cast<Tweens::Entry>(entry)->cancel();
}

Tween Tweens::start(const Object& target, std::vector<TweenTrack> tracks, TweenParams params) {
    // Read before `params` is moved into the entry.
    const bool unregistered = params.unregistered;
    Tween tween(entries_.emplace_back(
        std::make_shared<Entry>(target, std::move(tracks), std::move(params), clock_.frame())));
    onStarted.dispatch(tween.link(), unregistered);
    return tween;
}

void Tweens::step() {
    // The count is fixed first, so tweens started by callbacks wait for the next step. Indexing
    // stays valid when `entries_` grows.
    for (std::size_t i = 0, count = entries_.size(); i < count; ++i) {
        Entry& entry = *entries_[i];
        // A tween whose callback fails ends here without `onCancel`, instead of failing again on
        // each frame.
        if (!faults_.guard([&] { entry.advance(clock_.frame()); })) entry.end();
    }
    sweepEnded(entries_);
}

}  // namespace engine
