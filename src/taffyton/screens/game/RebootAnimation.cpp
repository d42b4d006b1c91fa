#include "taffyton/screens/game/RebootAnimation.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Pictures.hpp"

namespace taffyton {

RebootAnimation::RebootAnimation(const GameContext& game, std::function<void()> replacePark)
    : GameObject(game), game_(game), replacePark_(std::move(replacePark)) {}

void RebootAnimation::onStart() {
    listenUntilStop(kStartRebootUniverseAnimation, [this] { fadeIn(); });
}

void RebootAnimation::fadeIn() {
    uncover();
    game_.audio.playSound(game_.sounds.reboot1);
    qz::QZContentStack& top = *game_.stacks.shopPopups;
    blocker_ = top.insert(qz::QZTouchLocker::newGlobalLocker(top, game_.screen, 4));
    blocker_->setFillColor(engine::kWhite);
    blocker_->setVisible(true);
    blocker_->setAlpha(0);
    transitionTo(*blocker_, {.alpha = 1}, {.time = 5000, .onComplete = [this] { fadeOut(); }});
}

void RebootAnimation::fadeOut() {
    playBGM(game_.audio, game_.sounds);
    game_.audio.playSound(game_.sounds.reboot2);
    // Whatever goes wrong there, the screen must not stay white.
    qz::safeCall(game_.errors, replacePark_);
    startTimer(
        "sparkles", 100, [this] { sparkle(); }, qz::kEndless);
    transitionTo(*blocker_, {.alpha = 0}, {.time = 3000, .onComplete = [this] { uncover(); }});
}

void RebootAnimation::sparkle() {
    constexpr int kBursts = 10;
    engine::Random& random = game_.engine.random;
    for (int burst = 0; burst < kBursts; ++burst) {
        addBurst(game_.particles, *game_.stacks.shopPopups,
                 game_.screen.bounds().pointAt({random.fraction(), random.fraction()}), "place2.json",
                 "sparkle.png");
    }
}

void RebootAnimation::uncover() {
    stopTimer("sparkles");
    if (blocker_) std::exchange(blocker_, nullptr)->removeSelf();
}

}  // namespace taffyton
