/*
 * Drives the properties of one object from start to end values, frame by frame. The constructor
 * turns the parameters into setters with two values each; onFrame adds up scaled time, waits out
 * the delay and then hands over to step, loop or complete. Listeners may cancel the tween from
 * inside their call, so canceled_ is checked again after they run. Object and owner are held while
 * listeners are called.
 */
#include "qzkivolibrary/time/ImprovedTween.hpp"

#include <cstdio>
#include <utility>

#include "engine/display/Node.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/time/Clock.hpp"

namespace qz {
namespace {

using engine::Vec2;
using Tracks = std::vector<engine::TweenTrack>;

constexpr double kTolerance = engine::Clock::kToleranceMs;

void run(const std::function<void()>& listener) {
    if (listener) listener();
}

/// Adds the tracks of a point that is read and written whole.
template <class Interface>
void addPoint(Tracks& tracks, engine::Object& object, Vec2 (Interface::*get)() const,
              void (Interface::*set)(Vec2), std::optional<double> x, std::optional<double> y) {
    // Null when the object lacks the interface, and then its values are ignored.
    auto* holder = dynamic_cast<Interface*>(&object);
    for (const auto& entry : {std::pair(&Vec2::x, x), std::pair(&Vec2::y, y)}) {
        if (!holder || !entry.second) continue;
        const auto axis = entry.first;
        tracks.push_back({[=] { return (holder->*get)().*axis; },
                          [=](double value) {
                              // Reads the point afresh at each write, so that setting y keeps the
                              // x that the track before it has just set.
                              Vec2 point = (holder->*get)();
                              point.*axis = value;
                              (holder->*set)(point);
                          },
                          *entry.second});
    }
}

/// In the order in which the properties are applied: a size before a scale.
Tracks tracksOf(engine::Object& object, const ImprovedTransitionParams& p) {
    Tracks tracks;
    if (auto* node = dynamic_cast<engine::Node*>(&object)) {
        tracks = engine::tracksTo(*node, {.x = p.x, .y = p.y, .width = p.width, .height = p.height});
        const Tracks rest = engine::tracksTo(*node, {.xScale = p.xScale,
                                                     .yScale = p.yScale,
                                                     .rotation = p.rotation,
                                                     .alpha = p.alpha,
                                                     .maskX = p.maskX,
                                                     .maskY = p.maskY,
                                                     .maskScaleX = p.maskScaleX,
                                                     .maskScaleY = p.maskScaleY,
                                                     .maskRotation = p.maskRotation});
        tracks.insert(tracks.end(), rest.begin(), rest.end());
    }
    addPoint(tracks, object, &HasLinearVelocity::getLinearVelocity, &HasLinearVelocity::setLinearVelocity,
             p.vx, p.vy);
    addPoint(tracks, object, &HasTarget::getTarget, &HasTarget::setTarget, p.targetX, p.targetY);
    return tracks;
}

}  // namespace

ImprovedTween::ImprovedTween(engine::Object& object, ImprovedTransitionParams params, Direction direction,
                             double now)
    : object_(object),
      watch_(object.watch()),
      params_(std::move(params)),
      easing_(params_.transition),
      bounceEasing_(params_.transitionBounce.empty() ? easing_.mirror()
                                                     : NamedEasing(params_.transitionBounce)),
      prevTime_(now) {
    for (auto& track : tracksOf(object, params_)) {
        const double present = track.get();
        // With x at 100, a given 20 and delta, the value is 120: To runs from 100 to 120, while
        // From jumps to 120 at once, before the delay, and runs back to 100.
        const double given = params_.delta ? present + track.to : track.to;
        if (direction == Direction::To) {
            properties_.push_back({std::move(track.set), present, given});
        } else {
            track.set(given);
            // The start is what the object reports after the write, which need not be the given
            // value.
            properties_.push_back({std::move(track.set), track.get(), present});
        }
    }
    for (auto& entry : params_.onFrac) fractions_.push_back({std::move(entry)});
}

auto ImprovedTween::holdObjects() const {
    return std::pair(watch_.hold(), owner_ ? engine::sharedFrom(*owner_) : nullptr);
}

void ImprovedTween::onFrame(double now) {
    // prevTime_ moves on even while paused, so the time of a pause is not made up for on resume.
    const double elapsed = now - std::exchange(prevTime_, now);
    if (canceled_ || !isActive_) return;
    timePassed_ += elapsed * timeScale_;

    if (watch_.expired()) {
        std::puts("Transition Warning: Object Missing. Cancelling transition.");
        cancel();
        return;
    }
    const double runTime = timePassed_ - params_.delay;
    // Still within the delay.
    if (runTime <= kTolerance) return;

    const auto held = holdObjects();
    // Emptied before it is called, so it runs once for the whole tween and not again on each loop.
    run(std::exchange(params_.onStart, {}));
    // A frame that lands within the tolerance of the end counts as the end. In step the time is
    // therefore greater than zero and can be divided by.
    if (runTime < params_.time - kTolerance) {
        step(runTime);
    } else if (params_.loopCount == 0) {
        complete();
    } else {
        loop();
    }
}

void ImprovedTween::cancel() {
    // The flag is set before the listeners run, so a cancel from inside one of them returns here.
    // A tween that has completed or ended stays silent too.
    if (std::exchange(canceled_, true)) return;
    const auto held = holdObjects();
    run(params_.onStop);
    run(params_.onCancel);
}

// Writes the exact end values, so no rounding of the easing remains. Called early, it jumps to the
// end and skips the loops that are left.
void ImprovedTween::complete() {
    if (!canApply()) return;
    const auto held = holdObjects();
    for (const Property& property : properties_) property.set(property.end);
    followCurves(params_.time);
    passFractions(1);
    // A fraction listener may have ended the tween just above, and then onComplete must not
    // follow. The flag is set only now because passFractions does nothing once it is set.
    if (std::exchange(canceled_, true)) return;
    run(params_.onStop);
    run(params_.onComplete);
}

// Turns the tween round without touching the time passed. A fraction of 0.25 becomes 0.75, the
// same place met from the other side, and its listener is then given 0.75.
void ImprovedTween::revert() {
    for (Property& property : properties_) std::swap(property.start, property.end);
    std::swap(easing_, bounceEasing_);
    for (Fraction& entry : fractions_) entry.fraction = 1 - entry.fraction;
}

void ImprovedTween::step(double runTime) {
    passFractions((runTime + kTolerance) / params_.time);
    // The fraction listeners have just run and may have cancelled the tween.
    if (!canApply()) return;
    for (const Property& property : properties_) {
        property.set(easing_(runTime, property.start, property.end - property.start, params_.time));
    }
    // Comes after the properties, so a curve overrides a tweened position.
    followCurves(runTime);
}

void ImprovedTween::loop() {
    // A count of 2 gives three passes: it falls to 1, then to 0, and the third pass completes. A
    // negative count never reaches 0 and loops until the tween is ended.
    if (params_.loopCount > 0) --params_.loopCount;
    passFractions(1);
    if (canceled_) return;
    if (params_.loopDirection == LoopDirection::Bounce) revert();
    // Starts the next pass after the delay, which is waited for just once. Time beyond the end is
    // dropped: a pass of 1000 that ends at 1010 is followed by one that starts at 0.
    timePassed_ = params_.delay;
    for (Fraction& entry : fractions_) entry.used = false;
    run(params_.onLoop);
}

void ImprovedTween::passFractions(double upTo) {
    for (Fraction& entry : fractions_) {
        // canceled_ is tested for each entry because the listener before it may have cancelled.
        // Entries that fall due in the same frame are called in the order of onFrac, not by
        // fraction.
        if (canceled_ || entry.used || entry.fraction > upTo) continue;
        entry.used = true;
        if (entry.listener) entry.listener(entry.fraction);
    }
}

void ImprovedTween::followCurves(double runTime) {
    // Curves give absolute positions and are ignored for a relative tween.
    if (params_.delta) return;
    if (const auto& [startT, curve] = params_.parametrizedCurve; curve) {
        // The curve is given time, not a fraction: a startT of 500 and a runTime of 20 ask for
        // curve(520).
        if (auto* node = dynamic_cast<engine::Node*>(&object_)) node->setPosition(curve(startT + runTime));
    }
    if (const auto& [startT, curve] = params_.parametrizedCurveTarget; curve) {
        if (auto* joint = dynamic_cast<HasTarget*>(&object_)) joint->setTarget(curve(startT + runTime));
    }
}

}  // namespace qz
