#pragma once

#include "qzkivolibrary/time/KeyedTweens.hpp"
#include "qzkivolibrary/time/QZTransitionImproved.hpp"

#include <string>
#include <string_view>

namespace qz {

/// The `QZTransitionImproved` tweens of one object, by key. They end silently with the controls, so a
/// listener may capture `this`.
class ImprovedTransitionControls : public KeyedTweens<ImprovedTransitionHandle> {
public:
    /// The `owner`, of which the controls are a part, is kept alive while a tween calls its listeners.
    explicit ImprovedTransitionControls(const engine::Object* owner = nullptr) : KeyedTweens(owner) {}

    /// Cancels the tween under `name`, keeps this one in its place and yields the name.
    std::string startTransition(std::string_view name, ImprovedTransitionHandle handle) {
        handle.setOwner(tweenOwner());
        return keep(std::move(handle), name);
    }

    /// Keeps the tween under a key of its own, and yields that.
    std::string startTransition(ImprovedTransitionHandle handle) {
        return startTransition({}, std::move(handle));
    }
};

}  // namespace qz
