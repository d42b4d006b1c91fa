#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/display/NodeTween.hpp"
#include "engine/time/Tweens.hpp"
#include "qzkivolibrary/time/KeyedTweens.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// The engine tweens of one object, by key:
///
///     transitionTo(*balloon, {.xScale = 1, .yScale = 1}, {.time = 300, .transition =
///     engine::easing::outBack}, "pop");
///
/// They end silently with the controls, so a callback may capture `this`. Each way of starting one first
/// cancels the tween under `key`, which runs its `onCancel`, and yields the key. Without a key the tween gets
/// one of its own.
class TransitionControls : public KeyedTweens<engine::Tween> {
public:
    /// The `owner`, of which the controls are a part, is kept alive during each callback.
    explicit TransitionControls(engine::Engine& engine, const engine::Object* owner = nullptr);

    std::string transitionTo(engine::Node& target, const engine::NodeValues& values,
                             engine::TweenParams params = {}, std::string_view key = {});
    std::string transitionFrom(engine::Node& target, const engine::NodeValues& values,
                               engine::TweenParams params = {}, std::string_view key = {});
    /// Drives any numbers, for as long as `target` lasts.
    std::string transitionTracks(const engine::Object& target, std::vector<engine::TweenTrack> tracks,
                                 engine::TweenParams params = {}, std::string_view key = {});
    /// Takes over a tween that was started elsewhere.
    std::string addTransitionHandle(engine::Tween handle, std::string_view key = {});

private:
    engine::Tweens& engineTweens_;
};

}  // namespace qz
