#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/skeletal/Animation.hpp"
#include "qzkivolibrary/skeletal/MixTable.hpp"

namespace qz {

class TrackEntry;

/// What is reported of an entry. Each occurrence is reported exactly once, whatever the callbacks do: they
/// may set, queue and clear animations, and may step the state again.
struct TrackCallbacks {
    std::function<void(TrackEntry&, int track)> onStart{};
    std::function<void(TrackEntry&, int track)> onEnd{};
    /// `count` is the number of whole durations played.
    std::function<void(TrackEntry&, int track, int count)> onComplete{};
    std::function<void(TrackEntry&, int track, const RigEvent&)> onEvent{};
};

/// One playing of an animation on a track. Its callbacks run before the state's. Times are in seconds.
class TrackEntry : public TrackCallbacks {
public:
    TrackEntry(const Animation& played, bool loops)
        : animation(played), loop(loops), endTime(played.duration()) {}

    const Animation& animation;
    bool loop;
    /// While queued: how long the entry before it plays until this one takes over.
    double delay = 0;
    double time = 0;
    /// The play time of the last application; -1 before the first.
    double lastTime = -1;
    double endTime;
    double timeScale = 1;
    /// How far the cross-fade into this entry has come, and how long it is.
    double mixTime = 0;
    double mixDuration = 0;
    /// The weight with which this entry is applied.
    double mix = 1;

    /// The entry queued to follow.
    [[nodiscard]] const TrackEntry* next() const { return next_.get(); }
    /// The entry that is fading out beneath this one.
    [[nodiscard]] const TrackEntry* previous() const { return previous_.get(); }

private:
    friend class AnimationState;

    enum class Phase {
        Playing,
        /// An application is reporting its events: a nested step must not report them again.
        Reporting,
        Ended,
        /// Ended to make way for a change already under way, which its end callback cannot take back.
        Overruled,
    };

    [[nodiscard]] bool isOver() const { return phase_ == Phase::Ended || phase_ == Phase::Overruled; }
    [[nodiscard]] double clampedTime() const { return loop || time < endTime ? time : endTime; }

    Phase phase_ = Phase::Playing;
    std::shared_ptr<TrackEntry> next_;
    std::shared_ptr<TrackEntry> previous_;
};

/// Plays a rig's animations on tracks numbered from 0; higher tracks override lower ones. It needs no
/// display.
class AnimationState : public TrackCallbacks {
public:
    /// `data` must outlive the state.
    explicit AnimationState(const MixTable& data) : data_(data) {}

    double timeScale = 1;

    /// Advances the clocks, moves on to queued entries and clears the tracks that have finished.
    void update(double seconds);
    /// Poses `skeleton` from every track, and reports each one's events and then its completion.
    void apply(Skeleton& skeleton);

    /// Replaces the track's entry and drops its queue, with a cross-fade when the mix table has one.
    std::shared_ptr<TrackEntry> setAnimation(int track, const Animation& animation, bool loop = false);
    std::shared_ptr<TrackEntry> setAnimationByName(int track, std::string_view name, bool loop = false);

    /// Queues behind the track's last entry, or starts at once on an empty track. A `delay` of 0 or less
    /// counts from the end of that entry, less the cross-fade.
    std::shared_ptr<TrackEntry> addAnimation(int track, const Animation& animation, bool loop = false,
                                             double delay = 0);
    std::shared_ptr<TrackEntry> addAnimationByName(int track, std::string_view name, bool loop = false,
                                                   double delay = 0);

    /// Ends the track's entry and drops its queue. An animation that the end callback sets there plays on.
    void clearTrack(int track);
    /// Leaves every track empty, whatever the end callbacks set.
    void clearTracks();

    [[nodiscard]] std::shared_ptr<TrackEntry> getCurrent(int track) const;
    /// The highest track that holds an entry; -1 when nothing plays.
    [[nodiscard]] int maxTrack() const { return static_cast<int>(tracks_.size()) - 1; }

private:
    void setCurrent(int track, const std::shared_ptr<TrackEntry>& entry);
    void store(int track, std::shared_ptr<TrackEntry> entry);
    void end(TrackEntry& entry, int track, TrackEntry::Phase phase);
    void pose(TrackEntry& entry, Skeleton& skeleton, const PlayedSpan& span);
    void play(TrackEntry& entry, int track, Skeleton& skeleton);

    template <class Callback, class... Args>
    void report(Callback TrackCallbacks::*callback, TrackEntry& entry, const Args&... args);

    const MixTable& data_;
    std::vector<std::shared_ptr<TrackEntry>> tracks_;  // the last one is never null
    std::vector<const RigEvent*> events_;              // a stack: nested steps work above the outer one's
    bool clearing_ = false;
};

}  // namespace qz
