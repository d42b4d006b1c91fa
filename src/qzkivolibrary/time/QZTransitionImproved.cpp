#include "qzkivolibrary/time/QZTransitionImproved.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/base/Sweep.hpp"
#include "qzkivolibrary/time/ImprovedTransition.hpp"

namespace qz {

void ImprovedTransitionHandle::pause() const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->pause();
}

void ImprovedTransitionHandle::resume() const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->resume();
}

void ImprovedTransitionHandle::cancel() const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->cancel();
}

void ImprovedTransitionHandle::complete() const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->complete();
}

void ImprovedTransitionHandle::revert() const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->revert();
}

void ImprovedTransitionHandle::setTimeScale(double timeScale) const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->setTimeScale(timeScale);
}

void ImprovedTransitionHandle::setOwner(const engine::Object* owner) const {
    if (const auto tween = lockAs<ImprovedTransition>()) tween->setOwner(owner);
}

QZTransitionImproved::QZTransitionImproved(engine::Engine& engine)
    : engine_(engine), frameListener_(engine.onEnterFrame.listen([this](double now) { onFrame(now); })) {}

ImprovedTransitionHandle QZTransitionImproved::to(engine::Object& object, ImprovedTransitionParams params) {
    return ImprovedTransitionHandle(live_.emplace_back(std::make_shared<ImprovedTransition>(
        object, std::move(params), ImprovedTransition::Direction::To, engine_.clock.frameTime())));
}

ImprovedTransitionHandle QZTransitionImproved::from(engine::Object& object, ImprovedTransitionParams params) {
    return ImprovedTransitionHandle(live_.emplace_back(std::make_shared<ImprovedTransition>(
        object, std::move(params), ImprovedTransition::Direction::From, engine_.clock.frameTime())));
}

void QZTransitionImproved::cancelAll() {
    forEachNewestFirst(&ImprovedTransition::cancel);
}

void QZTransitionImproved::pauseAll() {
    forEachNewestFirst(&ImprovedTransition::pause);
}

void QZTransitionImproved::resumeAll() {
    forEachNewestFirst(&ImprovedTransition::resume);
}

// Tweens leave the list only at the end of a frame, so listeners can start and cancel them freely.
void QZTransitionImproved::onFrame(double now) {
    for (std::size_t index = 0, count = live_.size(); index < count; ++index) {
        engine_.faults.guard([&] { live_[index]->onFrame(now); });
    }
    engine::sweepEnded(live_);
}

void QZTransitionImproved::forEachNewestFirst(void (ImprovedTransition::*operation)()) {
    for (auto index = live_.size(); index-- > 0;) (live_[index].get()->*operation)();
}

}  // namespace qz
