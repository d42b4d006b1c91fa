/*
 * Runs as a chain in which each step starts the next: the signal calls `fadeIn`, the end of its
 * transition calls `fadeOut`, and the end of that one calls `uncover`. With times of 5000 and
 * 3000, the park is replaced at 5000 and the cover goes at 8000. `blocker_` is the white cover and
 * the touch lock in one, and is set only during a run.
 */
#include "taffyton/screens/game/RebootAnimation.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Pictures.hpp"

namespace taffyton {

RebootAnimation::RebootAnimation(const qz::SkeletalContext& context, const Sounds& sounds,
                                 const ContentStacks& stacks, std::function<void()> replacePark)
    : GameObject(context),
      context_(context),
      sounds_(sounds),
      stacks_(stacks),
      replacePark_(std::move(replacePark)) {}

void RebootAnimation::onStart() {
    listenUntilStop(kStartRebootUniverseAnimation, [this] { fadeIn(); });
}

void RebootAnimation::fadeIn() {
    // A signal that comes during a run first clears away the old cover and its timer, so there is
    // one cover at most.
    uncover();
    context_.audio.playSound(sounds_.reboot1);
    qz::QZContentStack& top = *stacks_.shopPopups;
    blocker_ = top.insert(qz::QZTouchLocker::newGlobalLocker(top, context_.screen, 4));
    blocker_->setFillColor(engine::kWhite);
    blocker_->setVisible(true);
    // Starts out visible but fully transparent, so touches are held back before any white shows.
    blocker_->setAlpha(0);
    transitionTo(*blocker_, {.alpha = 1}, {.time = 5000, .onComplete = [this] { fadeOut(); }});
}

void RebootAnimation::fadeOut() {
    playBGM(context_.audio, sounds_);
    context_.audio.playSound(sounds_.reboot2);
    // Whatever goes wrong there, the screen must not stay white.
    qz::safeCall(context_.errors, replacePark_);
    // The timer has no end of its own; `uncover` stops it, after the fade or when the object
    // stops.
    startTimer(
        "sparkles", 100, [this] { sparkle(); }, qz::kEndless);
    transitionTo(*blocker_, {.alpha = 0}, {.time = 3000, .onComplete = [this] { uncover(); }});
}

void RebootAnimation::sparkle() {
    // At an interval of 100 during a fade of 3000, this makes about 30 calls and 300 bursts.
    constexpr int kBursts = 10;
    engine::Random& random = context_.engine.random;
    for (int burst = 0; burst < kBursts; ++burst) {
        addBurst(context_.particles, *stacks_.shopPopups,
                 context_.screen.bounds().pointAt({random.fraction(), random.fraction()}), "place2.json",
                 "sparkle.png");
    }
}

void RebootAnimation::uncover() {
    stopTimer("sparkles");
    // The pointer is cleared before the removal, so another call, such as that of `onStop` after a
    // finished run, does nothing.
    if (blocker_) std::exchange(blocker_, nullptr)->removeSelf();
}

}  // namespace taffyton
