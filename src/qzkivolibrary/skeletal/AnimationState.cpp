/*
 * Runs animations on numbered tracks, with queues, cross-fades and callbacks that may change the
 * state while it is working. `update` advances the clocks and moves on to queued entries judging
 * by the last application, so it relies on `apply` being called in between. `apply` poses the
 * skeleton from the lowest track up and reports events and completions. Replacing an entry goes
 * through `setCurrent`, `end` and `store`, while the entry's phase and the clearing flag keep
 * nested calls from repeating or undoing a change. Local shared pointers keep an entry alive while
 * its callbacks run.
 */
#include "qzkivolibrary/skeletal/AnimationState.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/base/ScopeExit.hpp"

namespace qz {
namespace {

// A loop completes when it wraps, and one of no length on every application. A single play
// completes once, because the next span starts at or after `endTime`.
bool completesIn(const TrackEntry& entry, const PlayedSpan& span) {
    if (entry.loop) return span.wrapped || entry.endTime <= 0;
    return span.from < entry.endTime && entry.endTime <= span.to;
}

// Five seconds of a two-second loop count as 2. The lower limit avoids a division by zero, and the
// cap is needed because converting a double beyond the range of `int` is undefined.
int durationsIn(double time, double duration) {
    constexpr double kShortest = 1.0 / 60;
    constexpr double kMost = std::numeric_limits<int>::max();
    return static_cast<int>(std::min(time / std::max(duration, kShortest), kMost));
}

}  // namespace

template <class Callback, class... Args>
void AnimationState::report(Callback TrackCallbacks::*callback, TrackEntry& entry, const Args&... args) {
    // Copies, since a callback may replace itself.
    if (const Callback own = entry.*callback) own(entry, args...);
    // Read after the entry's own callback has run, so a replacement made there already counts.
    if (const Callback shared = this->*callback) shared(entry, args...);
}

void AnimationState::update(double seconds) {
    seconds *= timeScale;
    // The highest track is read once, so tracks that callbacks open above it wait for the next
    // update.
    for (int track = 0, last = maxTrack(); track <= last; ++track) {
        const auto entry = getCurrent(track);
        if (!entry || entry->isOver()) continue;

        entry->time += seconds * entry->timeScale;
        if (const auto& fading = entry->previous_) {
            fading->time += seconds * fading->timeScale;
            // The fade advances at the time scale of the entry that fades out, not of the one
            // coming in.
            entry->mixTime += seconds * fading->timeScale;
        }

        if (const auto next = entry->next_) {
            // Counted from the last application, so the present entry has been shown up to the
            // delay before it gives way. With a delay of 2 and a `lastTime` of 2.1, the next entry
            // starts at 0.1 and the overrun is not lost.
            next->time = entry->lastTime - next->delay;
            if (next->time >= 0) setCurrent(track, next);
        } else if (!entry->loop && entry->lastTime >= entry->endTime) {
            // `lastTime` is set by `play`, so the final pose has been applied before the track is
            // cleared. An entry with a queue does not come here and holds its last pose until the
            // delay is over.
            clearTrack(track);
        }
    }
}

void AnimationState::apply(Skeleton& skeleton) {
    for (int track = 0, last = maxTrack(); track <= last; ++track) {
        const auto entry = getCurrent(track);
        if (!entry) continue;
        if (entry->phase_ == TrackEntry::Phase::Playing) {
            play(*entry, track, skeleton);
        } else {
            // We are inside one of this entry's reports: show it, but pass none of its keys again.
            const double time = entry->clampedTime();
            pose(*entry, skeleton, entry->animation.spanBetween(time, time, entry->loop));
        }
    }
}

void AnimationState::play(TrackEntry& entry, int track, Skeleton& skeleton) {
    const double time = entry.clampedTime();
    const PlayedSpan span = entry.animation.spanBetween(entry.lastTime, time, entry.loop);
    {
        const std::size_t firstEvent = events_.size();
        entry.phase_ = TrackEntry::Phase::Reporting;
        // Runs even when a callback throws. The time is copied before the callbacks, since a
        // nested `update` may move `entry.time` on, and that stretch has yet to be played. An
        // entry that a callback ended keeps its phase.
        const engine::ScopeExit settle([&, playedTo = entry.time] {
            events_.resize(firstEvent);
            entry.lastTime = playedTo;
            if (!entry.isOver()) entry.phase_ = TrackEntry::Phase::Playing;
        });
        pose(entry, skeleton, span);
        // Indexed, because a nested `apply` may grow the vector and move its storage.
        for (std::size_t i = firstEvent; i < events_.size(); ++i) {
            report(&TrackCallbacks::onEvent, entry, track, *events_[i]);
        }
    }
    // Reported after settling, so a nested `apply` starts from the new `lastTime` and does not
    // play this span again.
    if (completesIn(entry, span)) {
        report(&TrackCallbacks::onComplete, entry, track, durationsIn(time, entry.endTime));
    }
}

void AnimationState::pose(TrackEntry& entry, Skeleton& skeleton, const PlayedSpan& span) {
    double weight = entry.mix;
    if (const auto& fading = entry.previous_) {
        const double time = fading->clampedTime();
        // The fading entry goes in first at full weight. Its span has no length, so it passes no
        // attachment keys, and its events are not collected.
        fading->animation.apply(skeleton, fading->animation.spanBetween(time, time, fading->loop));
        // `setCurrent` sets `previous_` when the fade has a length, so the divisor is not zero.
        // With a `mix` of 1, 0.1 seconds into a fade of 0.4 gives a weight of 0.25.
        weight *= entry.mixTime / entry.mixDuration;
        if (weight >= 1) {
            weight = 1;
            entry.previous_.reset();
        }
    }
    entry.animation.apply(skeleton, span, weight, &events_);
}

std::shared_ptr<TrackEntry> AnimationState::setAnimation(int track, const Animation& animation, bool loop) {
    if (track < 0) throw std::invalid_argument(fmt::format("Track index cannot be negative: {}", track));
    auto entry = std::make_shared<TrackEntry>(animation, loop);
    // This may be refused while tracks are being cleared or an entry is being overruled; the entry
    // returned is then on no track.
    setCurrent(track, entry);
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::setAnimationByName(int track, std::string_view name, bool loop) {
    return setAnimation(track, data_.skeletonData().animation(name), loop);
}

std::shared_ptr<TrackEntry> AnimationState::addAnimation(int track, const Animation& animation, bool loop,
                                                         double delay) {
    auto last = getCurrent(track);
    if (!last) return setAnimation(track, animation, loop);
    while (last->next_) last = last->next_;

    last->next_ = std::make_shared<TrackEntry>(animation, loop);
    // Worked out once, on queueing. With an `endTime` of 2 and a cross-fade of 0.3, a delay of 0
    // becomes 1.7 and one of -0.5 becomes 1.2. Behind a loop this counts from the end of its first
    // lap.
    last->next_->delay = delay > 0 ? delay : delay + last->endTime - data_.getMix(last->animation, animation);
    return last->next_;
}

std::shared_ptr<TrackEntry> AnimationState::addAnimationByName(int track, std::string_view name, bool loop,
                                                               double delay) {
    return addAnimation(track, data_.skeletonData().animation(name), loop, delay);
}

void AnimationState::setCurrent(int track, const std::shared_ptr<TrackEntry>& entry) {
    const auto current = getCurrent(track);
    if (clearing_ || (current && current->phase_ == TrackEntry::Phase::Overruled)) return;

    if (current) {
        // Taken out before the end callback runs. An entry that fades out thus has none fading
        // beneath it, and the chain cannot grow.
        const auto fading = std::exchange(current->previous_, nullptr);
        end(*current, track, TrackEntry::Phase::Ended);
        // The end callback may have put an animation of its own on the track. `Overruled` stops
        // that one's end callback from setting yet another, which could go on without end.
        if (const auto setByCallback = getCurrent(track))
            end(*setByCallback, track, TrackEntry::Phase::Overruled);
        // Drops what the end callback queued as well. When `update` moves on to a queued entry,
        // that entry keeps its own followers.
        current->next_.reset();

        entry->mixDuration = data_.getMix(current->animation, entry->animation);
        if (entry->mixDuration > 0) {
            // Less than halfway through a fade, the older entry still outweighs the current one,
            // so the new fade starts from it. At 0.1 of 0.4 the share is 0.25 and the older one is
            // kept.
            const bool barelyBegun = fading && current->mixTime / current->mixDuration < 0.5;
            entry->mixTime = 0;
            entry->previous_ = barelyBegun ? fading : current;
        }
    }
    store(track, entry);
    report(&TrackCallbacks::onStart, *entry, track);
}

void AnimationState::clearTrack(int track) {
    const auto entry = getCurrent(track);
    if (!entry) return;
    end(*entry, track, TrackEntry::Phase::Ended);
    // A different entry here was set by the end callback, and it stays.
    if (getCurrent(track) == entry) store(track, nullptr);
}

void AnimationState::clearTracks() {
    const auto clearEach = [this] {
        // `maxTrack` is read anew on each turn, so tracks that callbacks open higher up are
        // reached in the same pass.
        for (int track = 0; track <= maxTrack(); ++track) clearTrack(track);
    };
    clearEach();

    // What the end callbacks started ends too, and this time they can start nothing.
    const engine::ScopeExit restore([this, was = std::exchange(clearing_, true)] { clearing_ = was; });
    clearEach();
}

void AnimationState::end(TrackEntry& entry, int track, TrackEntry::Phase phase) {
    if (entry.isOver()) return;
    // Set before the report, so a nested attempt to end this entry returns at once and `onEnd` is
    // not repeated.
    entry.phase_ = phase;
    try {
        report(&TrackCallbacks::onEnd, entry, track);
    } catch (...) {
        if (getCurrent(track).get() == &entry) store(track, nullptr);  // or it would hold the track for ever
        throw;
    }
}

std::shared_ptr<TrackEntry> AnimationState::getCurrent(int track) const {
    return track >= 0 && track <= maxTrack() ? tracks_[static_cast<std::size_t>(track)] : nullptr;
}

void AnimationState::store(int track, std::shared_ptr<TrackEntry> entry) {
    const auto index = static_cast<std::size_t>(track);
    if (index >= tracks_.size()) tracks_.resize(index + 1);
    // After the swap the old entry lives in the parameter and is released on return, when the list
    // is in order again.
    tracks_[index].swap(entry);
    while (!tracks_.empty() && !tracks_.back()) tracks_.pop_back();
}

}  // namespace qz
