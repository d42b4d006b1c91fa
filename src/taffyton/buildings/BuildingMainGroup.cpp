/*
 * Draws a building by comparing its current `look()` with the one shown last and animating just
 * the differences. Changes of state come in through `refresh`, which does nothing before
 * `onStart`; selection comes in through `showSelected` and `showDeselected`, which lift and land
 * the picture. The castle, which cannot be dragged, has no rig, arrows or drag, so the code that
 * all buildings share has to test for them. Placement is not part of the look and is checked anew
 * at each refresh.
 */
#include "taffyton/buildings/BuildingMainGroup.hpp"

#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/media/QZParticleLoader.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/Balloon.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/BuildingDrag.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/ScrollableGrid.hpp"

namespace taffyton {
namespace {

constexpr engine::Color kFreeTiles{0, 1, 0, 0.9};
constexpr engine::Color kTakenTiles{1, 0, 0, 0.9};
constexpr double kSelectionLift = 10;
constexpr double kBuildButtonsHeight = 40;
constexpr int kLongestIdleDelay = 500;
// These two names let a later call stop or replace the timer or the tween that is still running.
constexpr std::string_view kIdleTimer = "startIdleAnimation";
constexpr std::string_view kLiftTween = "verticalTransition";

std::shared_ptr<qz::ParticleEmitter> newEmitter(const qz::SkeletalContext& rigs, std::string_view file,
                                                std::string texture) {
    return rigs.particles.newEmitter({.filePath = ContentGameStylesheet::file(file),
                                      .assetsPath = std::string(ContentGameStylesheet::kResourcesFolder),
                                      .textureFileName = std::move(texture)});
}

/// Plays once and removes itself.
std::shared_ptr<qz::QZSkeleton> newRepairRig(const qz::SkeletalContext& rigs) {
    // Queues the three parts one after the other, so the rig passes through "start" and "loop"
    // once each and stops with "end".
    const auto play = [](qz::QZSkeleton& rig) {
        rig.setAnimationByName("start");
        rig.addAnimationByName("loop");
        rig.addAnimationByName("end");
    };
    // The handler serves all three animations, so it has to check the name: without that the rig
    // would vanish as soon as "start" was over.
    const auto removeAtEnd = [](qz::QZSkeleton& rig, qz::TrackEntry& entry) {
        if (entry.animation.name() == "end") rig.removeSelf();
    };
    return std::make_shared<qz::QZSkeleton>(
        rigs, qz::SkeletonConfig{
                  .json = ContentGameStylesheet::file("repair.json"),
                  .baseImageSheetFolder = std::string(ContentGameStylesheet::kResourcesFolder),
                  .animationStates = {{.animations = {"start", "loop", "end"}, .onComplete = removeAtEnd}},
                  .callbacks = {.onStart = play}});
}

/// For a picture that was drawn for a footprint of three tiles a side.
void fitToFootprint(engine::Node& picture, int size) {
    // The divisor is a double on purpose: a footprint of 2 gives a scale of about 0.67 and one of
    // 3 gives 1, where whole numbers would turn 2 / 3 into 0.
    picture.setScale(size / 3.0);
    picture.setY(footprintOffset(size));
}

}  // namespace

// For the castle this stops after the empty `content_`, and `skeleton_`, `dragArrows_` and `drag_`
// stay null for good. The other buildings need the rig first, because the drag takes the size of
// its touch area from it.
BuildingMainGroup::BuildingMainGroup(Building& building, const BuildingEnv& env)
    : PickablePage(building), building_(building), env_(env), content_(add<engine::Group>()) {
    if (!building.isDraggable()) return;
    addRig();
    addDragArrows();
    drag_ = std::make_unique<BuildingDrag>(building, env_.castle, *this, skeleton_->declaredSize());
}

// Defined here because the header only declares `BuildingDrag`, and the `unique_ptr` needs the
// complete type to delete it.
BuildingMainGroup::~BuildingMainGroup() = default;

void BuildingMainGroup::addRig() {
    qz::SkeletonConfig config = buildingRigConfig(env_.rigs, *building_.config());
    // `showSkin` may play a turn of "idle" on a building whose look says `Never`. This handler
    // puts such a rig back to "off" when the turn ends.
    config.animationStates.front().onComplete = [this](qz::QZSkeleton& rig, qz::TrackEntry& entry) {
        // A ride takes its turns only while it works; a rig that turns once rests where its turn ends.
        if (entry.animation.name() == "idle" && shown_.idle == IdleAnimation::Never)
            rig.setAnimationByName("off");
    };
    // The rig goes into `content_`, so it rises with the selection.
    skeleton_ = content_->add<qz::QZSkeleton>(env_.rigs, std::move(config));
    gameObject_insert(*skeleton_);
}

void BuildingMainGroup::addDragArrows() {
    // The arrows are inserted beside `content_` and not into it, so they stay on the ground while
    // the picture is lifted.
    dragArrows_ = insert(env_.rigs.style.newStateImage(
        qz::StateImageStyle<bool>{{{true, "movegreen"}, {false, "movered"}}, parkStyles().buildingHudSheet}));
    fitToFootprint(*dragArrows_, building_.size());
}

void BuildingMainGroup::onStart() {
    // Has to come before `refresh`, which returns at once while this is false.
    running_ = true;
    const BuildingConfig* config = building_.config();
    // The castle has no `BuildingConfig`, so its shape is named after the world: world 2 gives
    // "castle2".
    setHitShape(config ? std::string(config->jsonName) : fmt::format("castle{}", env_.castle.world()),
                {0, footprintOffset(building_.size())});
    if (skeleton_) {
        skeleton_->gameObject_start();
        skeleton_->setSkin(building_.decorationSkin());
        showPaint();
    }
    refresh();
    // Comes after `refresh` because both calls put the rig to "off", which would otherwise be
    // overridden by the look's "idle".
    building_.selectedMode() ? showSelected() : showDeselected();
}

// Selection.

engine::NodePtr BuildingMainGroup::selectionFloor() const {
    // Draggable buildings and the castle have their floor on different layers. Everything that
    // shows, hides or tints the floor goes through here and so reaches the same one.
    return building_.page(building_.isDraggable() ? Layer::BuildingDragFloor : Layer::BuildingSelectedFloor);
}

void BuildingMainGroup::showSelected() {
    selectionFloor()->setVisible(true);
    if (!building_.isDraggable()) return;

    skeleton_->setAnimationByName("off");
    // A wait begun by `showDeselected` may still be running, and would set the rig turning while
    // it is lifted.
    stopTimer(kIdleTimer);
    dragArrows_->setVisible(true);
    // Negative y is up: the picture rises from 0 to -10.
    transitionTo(*content_, {.y = -kSelectionLift},
                 {.time = 200,
                  .transition = engine::easing::outQuad,
                  .onStart = [this] { env_.rigs.audio.playSound(env_.sounds.building.selected); }},
                 kLiftTween);
}

// Also runs at the start of a building that is not selected, so it has to work for one that was
// never lifted.
void BuildingMainGroup::showDeselected() {
    selectionFloor()->setVisible(false);
    if (!building_.isDraggable()) return;

    // Each starts after a wait of its own, so that a park's buildings do not move in step.
    skeleton_->setAnimationByName("off");
    startTimer(kIdleTimer, env_.rigs.engine.random.integer(0, kLongestIdleDelay), [this] {
        // The look is read when the wait is over and not when it begins, since the building may
        // have stopped working in between.
        if (shown_.idle != IdleAnimation::Never) setAnimationIfNotPlaying("idle");
    });
    drag_->release();
    dragArrows_->setVisible(false);

    // A lift that is still under way is stopped first, so that `y` is where the picture really
    // stands. At 0 there is nothing to land, which spares buildings that were never lifted the
    // sound and the smoke.
    cancelTransition(kLiftTween);
    if (content_->y() == 0) return;
    const auto land = [this] {
        env_.rigs.audio.playSound(env_.sounds.building.build);
        // A construction site lands with the sound but without the smoke.
        if (!wipAsset_) showSmoke();
    };
    transitionTo(*content_, {.y = 0}, {.time = 100, .transition = engine::easing::inQuad, .onComplete = land},
                 kLiftTween);
}

// The rig.

void BuildingMainGroup::showPaint() {
    if (skeleton_) paintRig(*skeleton_, building_.colorIndex());
}

void BuildingMainGroup::showSkin() {
    if (!skeleton_) return;
    dressRig(*skeleton_, building_.decorationSkin());
    // A ride that stands still takes one turn to show itself off.
    if (!shown_.broken && !skeleton_->hasAnimationPlaying()) setAnimationIfNotPlaying("idle");
}

void BuildingMainGroup::showCollected() {
    // Rigs set to `Looping` turn anyway, and those set to `Never` stay at rest.
    if (skeleton_ && shown_.idle == IdleAnimation::Once) setAnimationIfNotPlaying("idle");
}

// Leaves an animation that is already playing alone, so that it does not jump back to its first
// frame. Whether "idle" loops depends on `shown_`, which must therefore hold the new look before
// this is called. Needs a rig.
void BuildingMainGroup::setAnimationIfNotPlaying(std::string_view name) {
    const qz::TrackEntry* playing = skeleton_->getCurrentAnimationData("state");
    if (!playing || playing->animation.name() != name)
        skeleton_->setAnimationByName(name, name == "idle" && shown_.idle == IdleAnimation::Looping);
}

// The state.

void BuildingMainGroup::refresh() {
    if (!running_) return;
    const BuildingLook look = building_.look();
    // `shown_` is replaced before anything is drawn, because the helpers below read it. It begins
    // as an empty look, so the first refresh builds just what differs from that, and the calls
    // that end a site or a breakdown run only after the ones that began it. The castle has no rig,
    // so its look must keep `idle` at `Never` and `constructionSite` false.
    const BuildingLook before = std::exchange(shown_, look);

    if (look.castleLevel != before.castleLevel) showCastle(look.castleLevel);
    if (look.constructionSite != before.constructionSite) showConstructionSite(look.constructionSite);
    if (look.idle != before.idle)
        setAnimationIfNotPlaying(look.idle == IdleAnimation::Never ? "off" : "idle");
    if (look.broken != before.broken) look.broken ? showBrokenAnimation() : stopBrokenAnimation();
    if (look.balloon != before.balloon) showBalloon(look.balloon);
    if (look.gameEventBalloon != before.gameEventBalloon) showGameEventBalloon(look.gameEventBalloon);
    // Runs even when the look is unchanged: a move to another tile changes what is free without
    // changing the look.
    showPlacement();
}

void BuildingMainGroup::showPlacement() {
    const bool free = building_.canPlaceInThisTile();
    selectionFloor()->setFillColor(free ? kFreeTiles : kTakenTiles);
    if (dragArrows_) dragArrows_->setImageState(free);

    Placement* placement = building_.placement();
    // No placement means that it was settled or never existed. Only in the first case are there
    // buttons to take down, and smoke to show.
    if (!placement) {
        if (!buildButtons_) return;
        std::exchange(buildButtons_, nullptr)->finish();
        showSmoke();
        return;
    }
    if (!buildButtons_) {
        // The callbacks hold the bare placement pointer, and buttons that exist are kept as they
        // are. A building therefore has to be refreshed without a placement before it gets another
        // one.
        buildButtons_ = building_.uiGroup()->add<BuildButtons>(
            env_.rigs, env_.rigs.audio, env_.sounds, env_.tutorial, building_.scrollPages()->controller(),
            BuildButtons::Config{.onAccept = [placement] { placement->accept(); },
                                 .onDecline = [placement] { placement->decline(); }});
        buildButtons_->setY(-kBuildButtonsHeight);
        gameObject_insert(*buildButtons_);
    }
    using enum BuildButtons::AcceptState;
    // Set at each refresh, so the accept button locks and unlocks as obstacles come and go.
    buildButtons_->setAcceptState(placement->obstacle() == Placement::Obstacle::None ? Unlocked : Locked);
}

double BuildingMainGroup::balloonHeight() const {
    return building_.buildingType() == BuildingType::ProductiveLite ? 20 : 40;
}

void BuildingMainGroup::showBalloon(std::string_view iconName) {
    // The member is emptied before the old balloon is told to finish, so `balloon()` never hands
    // out one that is on its way out.
    if (balloon_) std::exchange(balloon_, nullptr)->finish();
    if (!iconName.empty())
        balloon_ = Balloon::putUp<BuildingBalloon>(*this, env_.rigs, env_.rigs.audio, env_.sounds, iconName,
                                                   balloonHeight());
}

void BuildingMainGroup::showGameEventBalloon(bool shown) {
    if (gameEventBalloon_) std::exchange(gameEventBalloon_, nullptr)->finish();
    if (shown)
        gameEventBalloon_ = Balloon::putUp<GameEventBalloon>(*this, env_.rigs, env_.rigs.audio, env_.sounds,
                                                             balloonIcon::kAlert, balloonHeight());
}

void BuildingMainGroup::showCastle(int level) {
    // Empties all of `content_`, where the rig of other buildings lives. Their look must therefore
    // keep `castleLevel` at 0.
    content_->removeChildren();
    content_->insert(env_.rigs.style.newImage(ContentGameStylesheet::castle(env_.castle.world(), level)))
        ->setY(footprintOffset(building_.size()));
}

void BuildingMainGroup::showConstructionSite(bool shown) {
    // The rig is hidden and not removed, so it keeps its skin and paint and other methods can go
    // on using it during the construction.
    skeleton_->setVisible(!shown);
    if (shown) {
        wipAsset_ = insert(env_.rigs.style.newImage({"wipbase", parkStyles().buildingHudSheet}));
        fitToFootprint(*wipAsset_, building_.size());
    } else {
        std::exchange(wipAsset_, nullptr)->removeSelf();
        showSmoke();
    }
}

// Effects.

void BuildingMainGroup::showSmoke() {
    insert(newEmitter(env_.rigs, "place1.json", "place.png"))->addOnCompleteToEmmiter();
    insert(newEmitter(env_.rigs, "place2.json", "sparkle.png"))->addOnCompleteToEmmiter();
}

void BuildingMainGroup::showBrokenAnimation() {
    // Kept in a member, as it stays until `stopBrokenAnimation` removes it.
    emitterBroken_ = insert(newEmitter(env_.rigs, "broken.json", "broken.png"));
}

void BuildingMainGroup::stopBrokenAnimation() {
    std::exchange(emitterBroken_, nullptr)->removeSelf();
    // The repair rig needs no member, since it removes itself after "end".
    const auto repair = insert(newRepairRig(env_.rigs));
    repair->setY(-25);
    gameObject_insert(*repair);
}

}  // namespace taffyton
