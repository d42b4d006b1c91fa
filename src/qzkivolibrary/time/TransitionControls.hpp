#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
class Node;
class Object;
class TweenHandle;
struct TweenParams;
}  // namespace engine

namespace qz {

/// The engine tweens of one object, by key. They end silently with the controls, so a callback may capture
/// `this`. A key that holds nothing is ignored.
class TransitionControls {
public:
    /// The `owner`, of which the controls are a part, is kept alive during each callback.
    explicit TransitionControls(engine::Engine& engine, const engine::Object* owner = nullptr);
    ~TransitionControls();

    // Each cancels the tween under `key` first, which runs its `onCancel`, and yields the key. Without a
    // key the tween gets one of its own.
    std::string transitionTo(engine::Node& target, engine::TweenParams params, std::string_view key = {});
    std::string transitionFrom(engine::Node& target, engine::TweenParams params, std::string_view key = {});
    std::string addTransitionHandle(engine::TweenHandle handle, std::string_view key = {});

    void pauseTransition(std::string_view key);
    void resumeTransition(std::string_view key);
    void cancelTransition(std::string_view key);

    void pauseAllTransitions();
    void resumeAllTransitions();
    void cancelAllTransitions();

private:
    struct KeyedTween;

    engine::Engine& engine_;
    const engine::Object* transitionOwner_;
    std::vector<KeyedTween> transitions_;
};

}  // namespace qz
