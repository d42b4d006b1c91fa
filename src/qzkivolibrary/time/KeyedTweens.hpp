#pragma once

#include "engine/base/Object.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qz {

/// The bookkeeping that the controls of both kinds of tween share. A key that holds nothing is ignored.
/// Cancelling runs listeners, which may start and cancel other tweens of the same object.
template <class TweenHandle>
class KeyedTweens {
public:
    void pauseTransition(std::string_view key) {
        if (const auto tween = findTween(key); tween != tweens_.end()) tween->handle.pause();
    }

    void resumeTransition(std::string_view key) {
        if (const auto tween = findTween(key); tween != tweens_.end()) tween->handle.resume();
    }

    void cancelTransition(std::string_view key) {
        const auto tween = findTween(key);
        if (tween == tweens_.end()) return;
        const auto owner = holdTweenOwner();
        TweenHandle handle = std::move(tween->handle);
        tweens_.erase(tween);
        handle.cancel();
    }

    void pauseAllTransitions() {
        for (auto& tween : tweens_) tween.handle.pause();
    }

    void resumeAllTransitions() {
        for (auto& tween : tweens_) tween.handle.resume();
    }

    void cancelAllTransitions() {
        const auto owner = holdTweenOwner();
        for (auto& tween : std::exchange(tweens_, {})) tween.handle.cancel();
    }

    /// Whether a tween under the key, waiting, running or paused, has yet to finish.
    [[nodiscard]] bool hasTransition(std::string_view key) const {
        return std::ranges::any_of(tweens_,
                                   [&](const auto& tween) { return tween.key == key && tween.handle; });
    }

protected:
    explicit KeyedTweens(const engine::Object* owner) : tweenOwner_(owner) {}

    /// Cancels the tween under the key and keeps this one in its place. An empty key takes a new number.
    std::string keep(TweenHandle handle, std::string_view key) {
        const auto owner = holdTweenOwner();
        std::string ownKey = key.empty() ? std::to_string(++unnamedTweens_) : std::string(key);
        cancelTransition(ownKey);
        // Also drops, silently, a tween that the cancelled one's listener put under the same key.
        std::erase_if(tweens_, [&](const auto& tween) { return !tween.handle || tween.key == ownKey; });
        tweens_.push_back({ownKey, std::move(handle)});
        return ownKey;
    }

    [[nodiscard]] const engine::Object* tweenOwner() const { return tweenOwner_; }
    [[nodiscard]] auto holdTweenOwner() const {
        return tweenOwner_ ? engine::sharedFrom(*tweenOwner_) : nullptr;
    }

private:
    struct KeyedTween {
        std::string key;
        TweenHandle handle;
    };

    auto findTween(std::string_view key) { return std::ranges::find(tweens_, key, &KeyedTween::key); }

    const engine::Object* tweenOwner_;
    std::vector<KeyedTween> tweens_;
    unsigned unnamedTweens_ = 0;
};

}  // namespace qz
