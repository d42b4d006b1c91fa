/*
 * Starts engine tweens for one object and files them by key through the shared bookkeeping. Both
 * directions turn the values into tracks, wrap the listeners and pass the started tween to `keep`,
 * which replaces any tween under that key and returns the key used.
 */
#include "qzkivolibrary/time/TransitionControls.hpp"

#include <utility>

#include "engine/Engine.hpp"

namespace qz {

TransitionControls::TransitionControls(engine::Engine& engine, const engine::Object* owner)
    : KeyedTweens(owner), engineTweens_(engine.tweens) {}

std::string TransitionControls::transitionTo(engine::Node& target, const engine::NodeValues& values,
                                             engine::TweenParams params, std::string_view key) {
    return transitionTracks(target, engine::tracksTo(target, values), std::move(params), key);
}

std::string TransitionControls::transitionFrom(engine::Node& target, const engine::NodeValues& values,
                                               engine::TweenParams params, std::string_view key) {
    // The cancelled tween's listener may release the last other reference to the owner, and these
    // controls are still needed afterwards.
    const auto owner = holdTweenOwner();
    cancelTransition(key);  // before the target jumps: an `onCancel` may put it back in its place
    return transitionTracks(target, engine::tracksFrom(target, values), std::move(params), key);
}

std::string TransitionControls::transitionTracks(const engine::Object& target,
                                                 std::vector<engine::TweenTrack> tracks,
                                                 engine::TweenParams params, std::string_view key) {
    for (auto* callback : {&params.onStart, &params.onComplete, &params.onCancel}) {
        // Empty listeners stay empty, and without an owner there is nothing to hold, so the
        // listeners are passed on as they are.
        if (!*callback || !tweenOwner()) continue;
        *callback = [owner = tweenOwner(), inner = std::move(*callback)] {
            const auto alive = engine::sharedFrom(*owner);
            inner();
        };
    }
    // The new tween is started before `keep` cancels the old one under the same key.
    return keep(engineTweens_.start(target, std::move(tracks), std::move(params)), key);
}

std::string TransitionControls::addTransitionHandle(engine::Tween handle, std::string_view key) {
    return keep(std::move(handle), key);
}

}  // namespace qz
