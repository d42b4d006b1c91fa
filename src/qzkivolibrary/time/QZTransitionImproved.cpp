/*
 * Owns the running tweens in one list and advances them at every frame event of the engine.
 * Handles look up their tween at each call and do nothing if it is gone. A new tween joins the end
 * of the list, and one that ends stays there until the sweep after the frame.
 */
#include "qzkivolibrary/time/QZTransitionImproved.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "engine/base/Sweep.hpp"
#include "qzkivolibrary/time/ImprovedTween.hpp"

namespace qz {

void ImprovedTransitionHandle::pause() const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->pause();
}

void ImprovedTransitionHandle::resume() const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->resume();
}

void ImprovedTransitionHandle::cancel() const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->cancel();
}

void ImprovedTransitionHandle::complete() const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->complete();
}

void ImprovedTransitionHandle::revert() const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->revert();
}

void ImprovedTransitionHandle::setTimeScale(double timeScale) const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->setTimeScale(timeScale);
}

void ImprovedTransitionHandle::setOwner(const engine::Object* owner) const {
    if (const auto tween = lockAs<ImprovedTween>()) tween->setOwner(owner);
}

// The listener captures `this`. Its handle is declared after the tween list, so it is destroyed
// before the tweens that it would visit.
QZTransitionImproved::QZTransitionImproved(engine::Engine& engine)
    : engine_(engine), frameListener_(engine.onEnterFrame.listen([this](double now) { onFrame(now); })) {}

ImprovedTransitionHandle QZTransitionImproved::to(engine::Object& object, ImprovedTransitionParams params) {
    return ImprovedTransitionHandle(live_.emplace_back(std::make_shared<ImprovedTween>(
        object, std::move(params), ImprovedTween::Direction::To, engine_.clock.frameTime())));
}

ImprovedTransitionHandle QZTransitionImproved::from(engine::Object& object, ImprovedTransitionParams params) {
    return ImprovedTransitionHandle(live_.emplace_back(std::make_shared<ImprovedTween>(
        object, std::move(params), ImprovedTween::Direction::From, engine_.clock.frameTime())));
}

void QZTransitionImproved::cancelAll() {
    forEachNewestFirst(&ImprovedTween::cancel);
}

void QZTransitionImproved::pauseAll() {
    forEachNewestFirst(&ImprovedTween::pause);
}

void QZTransitionImproved::resumeAll() {
    forEachNewestFirst(&ImprovedTween::resume);
}

// Tweens leave the list only at the end of a frame, so listeners can start and cancel them freely.
void QZTransitionImproved::onFrame(double now) {
    // The count is fixed beforehand: with three tweens, a fourth started by a listener waits for
    // the next frame. An index is used because such an addition may reallocate the list.
    for (std::size_t index = 0, count = live_.size(); index < count; ++index) {
        engine_.faults.guard([&] { live_[index]->onFrame(now); });
    }
    engine::sweepEnded(live_);
}

void QZTransitionImproved::forEachNewestFirst(void (ImprovedTween::*operation)()) {
    // Counting down from the size visits 2, 1, 0 for three tweens and nothing for an empty list.
    // Tweens that listeners add meanwhile lie past the index and are not reached.
    for (auto index = live_.size(); index-- > 0;) (live_[index].get()->*operation)();
}

}  // namespace qz
