#include "qzkivolibrary/old/QZTransitionV1.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Node.hpp"

namespace qz::old::v1 {

QZTransition::QZTransition(engine::Engine& engine)
    : tweens_(engine.tweens),
      following_(engine.tweens.onStarted.listen([this](const engine::TweenLink& link, bool unregistered) {
          std::erase_if(registry_, [](const engine::TweenLink& kept) { return kept.expired(); });
          if (!unregistered) registry_.push_back(link);
      })) {}

engine::Tween QZTransition::transitionTo(engine::Node& target, const engine::NodeValues& values,
                                         engine::TweenParams params, bool add) {
    params.unregistered = !add;
    return tweens_.start(target, engine::tracksTo(target, values), std::move(params));
}

engine::Tween QZTransition::transitionFrom(engine::Node& target, const engine::NodeValues& values,
                                           engine::TweenParams params, bool add) {
    params.unregistered = !add;
    return tweens_.start(target, engine::tracksFrom(target, values), std::move(params));
}

engine::Tween QZTransition::dissolve(engine::Node& source, engine::Node& destination, double duration,
                                     double delay, bool add) {
    std::vector<engine::TweenTrack> tracks = engine::tracksTo(source, {.alpha = 0});
    destination.setAlpha(0);
    const engine::Watch watch = destination.watch();
    tracks.push_back({.get = [] { return 0.0; },
                      .set =
                          [watch, &destination](double alpha) {
                              if (const auto alive = watch.hold()) destination.setAlpha(alpha);
                          },
                      .to = 1});
    return tweens_.start(source, std::move(tracks), {.time = duration, .delay = delay, .unregistered = !add});
}

void QZTransition::cancel(engine::Tween* handle) {
    if (handle) handle->cancel();
}

void QZTransition::cancelAll() {
    // A cancel callback may start tweens, which the registry takes in as it goes.
    const std::vector<engine::TweenLink> kept = registry_;
    for (const engine::TweenLink& link : kept) link.cancel();
}

std::size_t QZTransition::registered() const {
    return static_cast<std::size_t>(
        std::ranges::count_if(registry_, [](const engine::TweenLink& link) { return !link.expired(); }));
}

int TransitionControls::startTransition(engine::Tween tween) {
    int index = 1;
    for (const auto& [key, kept] : transitions_) {
        if (const int* number = std::get_if<int>(&key)) index = std::max(index, *number + 1);
    }
    transitions_.emplace(index, std::move(tween));
    return index;
}

std::string TransitionControls::startTransition(std::string id, engine::Tween tween) {
    cancelTransition(id);
    transitions_.insert_or_assign(id, std::move(tween));
    return id;
}

void TransitionControls::cancelTransition(const Key& key) {
    const auto found = transitions_.find(key);
    if (found == transitions_.end()) return;
    engine::Tween tween = std::move(found->second);
    transitions_.erase(found);
    tween.cancel();
}

void TransitionControls::cancelAllTransitions() {
    for (auto& [key, tween] : transitions_) tween.cancel();
}

}  // namespace qz::old::v1
