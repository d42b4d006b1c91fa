#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Event.hpp"
#include "engine/base/Handle.hpp"
#include "engine/time/Easing.hpp"

namespace engine {

class Clock;
class Faults;
class Object;

/// One number that a tween drives.
struct TweenTrack {
    std::function<double()> get;  ///< read once, when the delay is over
    std::function<void(double)> set;
    double to = 0;
    bool relative = false;  ///< `to` is a change from the value read
};

struct TweenParams {
    double time = 500;  ///< ms; a tween of 0 ms completes on the next frame
    double delay = 0;
    Easing transition{};  ///< linear when empty
    int iterations = 1;   ///< `Tweens::kForever` or less repeats without end, each time from the start values
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
    std::function<void()> onCancel{};
    /// Tells those who follow `Tweens::onStarted` to leave this tween out of what they keep.
    bool unregistered = false;
};

/// A link to a tween that does not keep it running: dropping it does nothing.
class TweenLink {
public:
    TweenLink() = default;

    /// As `Tween::cancel`; nothing once the tween has gone.
    void cancel() const;
    /// Whether the tween has gone (ended, and dropped by the service).
    [[nodiscard]] bool expired() const noexcept { return entry_.expired(); }

private:
    friend class Tween;
    explicit TweenLink(std::weak_ptr<Registration> entry) noexcept : entry_(std::move(entry)) {}

    std::weak_ptr<Registration> entry_;
};

/// A running tween. Dropping it stops the tween where it is, silently.
class [[nodiscard]] Tween : public Handle {
public:
    using Handle::Handle;

    /// Stops the tween and calls its `onCancel` at once, unless it is over already.
    void cancel();
    void pause();
    void resume();
    [[nodiscard]] TweenLink link() const;
};

/// Drives numbers over frame time. For the properties of a node, see display/NodeTween.hpp.
class Tweens {
public:
    static constexpr int kForever = 0;

    Tweens(const Clock& clock, Faults& faults) : clock_(clock), faults_(faults) {}

    /// The tracks end on their exact values, and the tween is over by the time `onComplete` runs. `target` is
    /// kept alive during every callback; when it is destroyed or removed, the tween ends without any.
    Tween start(const Object& target, std::vector<TweenTrack> tracks, TweenParams params);

    /// Told of every tween that `start` makes, before `start` answers it, and whether it is `unregistered`.
    Event<void(const TweenLink&, bool unregistered)> onStarted;

    /// Called once a frame.
    void step();

private:
    friend class Tween;
    friend class TweenLink;
    class Entry;

    const Clock& clock_;
    Faults& faults_;
    std::vector<std::shared_ptr<Entry>> entries_;
};

}  // namespace engine
