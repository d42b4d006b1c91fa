#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/display/NodeTween.hpp"
#include "engine/time/Tweens.hpp"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace qz::old::v1 {

/// The first transition layer. It follows every tween that the engine starts from the moment it is made, the
/// library's own included, in a registry of links that keep nothing alive, so that all of them can be
/// cancelled at once. It has no pause or resume.
class QZTransition {
public:
    explicit QZTransition(engine::Engine& engine);

    /// With `add` false the tween is left out of the registry, and so survives `cancelAll`.
    engine::Tween transitionTo(engine::Node& target, const engine::NodeValues& values,
                               engine::TweenParams params = {}, bool add = true);
    engine::Tween transitionFrom(engine::Node& target, const engine::NodeValues& values,
                                 engine::TweenParams params = {}, bool add = true);
    /// Fades `source` out and `destination` in over `duration` ms, after `delay` ms. The tween lasts as long
    /// as `source`; `destination` is followed only while it lives.
    engine::Tween dissolve(engine::Node& source, engine::Node& destination, double duration, double delay = 0,
                           bool add = true);
    /// Nothing for a null handle.
    static void cancel(engine::Tween* handle);
    /// Cancels every tween still in the registry. The registry keeps its links until their tweens are gone.
    void cancelAll();

    /// The links kept, the gone ones not counted.
    [[nodiscard]] std::size_t registered() const;

private:
    engine::Tweens& tweens_;
    std::vector<engine::TweenLink> registry_;
    engine::Handle following_;
};

/// The first per-object tween controls. A tween is kept under an id of the caller's, or under the next index.
class TransitionControls {
public:
    using Key = std::variant<int, std::string>;

    /// Keeps `tween` under the index after the highest one kept, and answers that index.
    int startTransition(engine::Tween tween);
    /// Cancels and drops the tween kept under `id`, then keeps `tween` there.
    std::string startTransition(std::string id, engine::Tween tween);
    /// Cancels and drops the tween kept under `key`; nothing when there is none.
    void cancelTransition(const Key& key);
    /// Cancels every tween kept; they stay listed.
    void cancelAllTransitions();

    [[nodiscard]] const std::map<Key, engine::Tween>& transitions() const { return transitions_; }

private:
    std::map<Key, engine::Tween> transitions_;
};

}  // namespace qz::old::v1
