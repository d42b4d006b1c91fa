/*
 * Runs the balloons that float up through the park and pay when tapped. `PartyBalloons` wakes on a
 * timer, and while fewer than the limit are alive it has its release function make one, gives it
 * the callback that pays, and inserts it as its child. A balloon then rises until its movement
 * ends or a touch begins on its square; both lead to `pop`, but only the touch pays. The end of
 * the pop animation stops the balloon, which removes it from its parent and from the display.
 */
#include "taffyton/park/PartyBalloons.hpp"

#include <fmt/format.h>

#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/park/Signals.hpp"

namespace taffyton {
namespace {

constexpr int kColors = 13;
// The middle of the tap square in the balloon's own coordinates, and so also the point that a tap
// reports.
constexpr engine::Vec2 kMiddle{0, -5};

}  // namespace

PartyBalloon::PartyBalloon(const qz::SkeletalContext& rigs, const Sounds& sounds, Tapped onTapped)
    : Group(rigs.engine.display),
      GameObject(rigs),
      audio_(rigs.audio),
      sounds_(sounds),
      onTapped_(std::move(onTapped)) {
    const std::string color = fmt::format("set_color{}", rigs.engine.random.index(kColors));
    const auto onComplete = [this](qz::QZSkeleton&, qz::TrackEntry& entry) {
        // The balloon lives on until its pop animation has played out; `onStop` then takes it off
        // the display.
        if (entry.animation.name() == "pop") gameObject_stop();
    };
    const auto onRigStart = [color](qz::QZSkeleton& rig) {
        rig.setAnimationByName("idle", true);
        // The colour goes on a track of its own, so that switching from idle to pop does not
        // replace it.
        rig.setAnimationByName(color, false, 1);
    };
    rig_ = add<qz::QZSkeleton>(
        rigs, qz::SkeletonConfig{
                  .json = ContentGameStylesheet::file("balloon.json"),
                  .baseImageSheetFolder = std::string(ContentGameStylesheet::kResourcesFolder),
                  .animationStates = {{.animations = {"idle", "pop", color}, .onComplete = onComplete}},
                  .callbacks = {.onStart = onRigStart}});
    gameObject_insert(*rig_);

    square_ = add<engine::Rect>(engine::Box::around(kMiddle, {32, 32}));
    // Not drawn, yet made to take touches, so that the tap area does not depend on the rig.
    square_->setVisible(false);
    square_->setHitTestable(true);
}

void PartyBalloon::onStart() {
    engine::Random& random = core().engine.random;
    // With a start between one and two screen heights down, and the world not zoomed, a balloon
    // from 1.2 that rises 1.5 ends 0.3 above the screen, while one from 1.8 that rises 1.3 pops
    // halfway up it.
    const double rise = core().screen.screenHeight * random.between(1.25, 1.75);
    transitionTo(*this, {.y = -rise, .delta = true},
                 {.time = static_cast<double>(random.integer(8000, 12'000)), .onComplete = [this] { pop(); }},
                 "movement");
    touches_ = square_->onTouch.listen([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Began) payOut(event.id);
        return true;
    });
}

void PartyBalloon::onStop() {
    if (gameObject_parent()) gameObject_removeSelf();
    removeSelf();
}

void PartyBalloon::payOut(engine::TouchId touch) {
    audio_.playSound(sounds_.balloonPop);
    // With the focus, the rest of this touch cannot select what lies behind.
    core().engine.input.setFocus(*square_, touch);
    // Comes before the payment and drops the touch listener, so that a balloon pays at most once
    // even while its pop animation plays.
    pop();
    onTapped_(position() + kMiddle);
}

void PartyBalloon::pop() {
    // Without this a tapped balloon would go on rising, and the end of the movement would pop it a
    // second time.
    cancelTransition("movement");
    touches_.reset();
    rig_->setAnimationByName("pop");
}

PartyBalloons::PartyBalloons(const qz::CoreContext& core, qz::QZCredits& credits,
                             const PartyBalloonsTuning& tuning, Release release)
    : GameObject(core), credits_(credits), tuning_(tuning), release_(std::move(release)) {}

PartyBalloons::Release releaseBalloonsInto(const qz::SkeletalContext& rigs, const Sounds& sounds,
                                           engine::Group& world) {
    // Holds references only, so the rigs, the sounds and the world must outlive the function
    // returned. The start is turned from the screen's coordinates into the world's, and from then
    // on the balloon moves along with the world.
    return [&rigs, &sounds, &world](engine::Vec2 start, PartyBalloon::Tapped tapped) {
        const auto balloon = world.add<PartyBalloon>(rigs, sounds, std::move(tapped));
        balloon->setPosition(world.contentToLocal(start));
        return balloon;
    };
}

void PartyBalloons::trySpawn() {
    // Set again before the limit is checked, so that a full sky skips one turn and does not end
    // the spawning. With a limit of 3 and three alive, nothing is released until one of them has
    // gone.
    startTimer("spawnPartyBalloon", tuning_.spawnTimeInSeconds * 1000, [this] { trySpawn(); });
    std::erase_if(balloons_, [](const engine::Watch& balloon) { return balloon.expired(); });
    if (static_cast<double>(balloons_.size()) >= tuning_.maxLimit) return;

    engine::Random& random = core().engine.random;
    const engine::Vec2 start =
        core().screen.bounds().pointAt({random.between(0.1, 0.9), random.between(1, 2)});
    // Refers to the services, which outlive the park, and not to this rule, which a flying balloon outlives.
    const auto pay = [&credits = credits_, &bus = core().bus, &tuning = tuning_](engine::Vec2 at) {
        const Amount reward = coins(tuning.rewardSC);
        credits.addCredits(reward.credit, reward.quantity);
        bus.notify(kShowCollectionToken, at, reward);
    };
    const auto balloon = release_(start, pay);
    // A watch does not own the balloon; it expires when the balloon is destroyed, which frees a
    // place under the limit.
    balloons_.push_back(balloon->watch());
    gameObject_insert(*balloon);
}

}  // namespace taffyton
