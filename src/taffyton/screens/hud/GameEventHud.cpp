/*
 * Builds the panel of a find and runs it through three states: sliding in, in place, sliding out.
 * Input is locked during both slides, and `active_` is true only between them, which is what lets
 * `finish` run once. The give-up button and the back key both end in `finish`, which announces the
 * end of the find, slides the content away and then takes the panel out of both trees. The button
 * that shows the way leaves the panel open.
 */
#include "taffyton/screens/hud/GameEventHud.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"

namespace taffyton {
namespace {

// The y of the content when out of sight. Only `content_` slides, between this and 0, while the
// panel itself stays at its position.
constexpr double kHiddenY = 50;
constexpr double kPreviewArtPixels = 165;

qz::ImageStyle frame(const char* name) {
    return {name, qz::SheetPaths::in("assets/ContentEvents/", "ContentEvents")};
}

qz::TextStyle textStyle() {
    return {kPlainFont, 15, colors::kBlack};
}

}  // namespace

GameEventHud::GameEventHud(const qz::SkeletalContext& context, const Sounds& sounds,
                           const ContentStacks& stacks, Building& target)
    : Group(context.engine.display),
      GameObject(context),
      context_(context),
      sounds_(sounds),
      stacks_(stacks),
      content_(add<Group>()) {
    // The holder's picture is measured first because the buttons and the preview are placed from
    // its edges.
    const double halfWidth =
        content_->insert(context_.style.newImage(frame("holder_minievent")))->width() / 2;
    addButtons(target, halfWidth);
    addPreview(target, halfWidth);
    content_->insert(context_.style.newText(
        {.label = "Please, help me find the", .style = textStyle(), .x = -25, .y = -10}));
    content_->insert(
        context_.style.newText({.label = target.prettyName(), .style = textStyle(), .x = -25, .y = 6}));
    content_->setY(kHiddenY);
    Group::setPosition(panelPosition(context_.screen));
}

void GameEventHud::addButtons(Building& target, double halfWidth) {
    const auto giveUp = [this] {
        context_.audio.playSound(sounds_.menu.buttonClose);
        finish();
    };
    const auto close = content_->insert(qz::ButtonBasic::create(
        context_,
        {.contents = buttonBuilder(context_, frame("bt_closesmalll_notpressed")), .onRelease = giveUp}));
    close->setPosition({halfWidth - close->width() / 2 - 3, -close->height() / 2 + 7});

    // Held weakly, as the building may be gone by the time of the press; then only the sound
    // plays.
    const auto showTheWay = [this, wanted = engine::weakFrom(target)] {
        context_.audio.playSound(sounds_.menu.buttonGeneric);
        if (const auto building = wanted.lock()) building->focusOnBuilding();
    };
    const auto face = buttonContents(context_, frame("bt_letsgo_notpressed"));
    face->insert(context_.style.newText({.label = "Let's go!", .style = textStyle(), .y = -1}));
    const auto go = content_->insert(
        qz::ButtonBasic::create(context_, {.contents = [face] { return face; }, .onRelease = showTheWay}));
    go->setPosition({halfWidth - go->width() + 5, 0.5});
}

void GameEventHud::addPreview(const Building& target, double halfWidth) {
    const auto rig = content_->insert(
        newBuildingPreview(context_, *target.config(), target.colorIndex(), target.decorationSkin()));
    const auto& header = rig->data().skeleton;
    // Shrinks large art and never enlarges small art, because the constant is itself one of the
    // maxima: a rig of 330 by 200 gets 165 / 330 = 0.5, one of 100 by 90 gets 1.
    rig->setScale(kPreviewArtPixels / std::max({kPreviewArtPixels, header.width, header.height}));
    rig->setPosition({25 - halfWidth, target.buildingType() == BuildingType::ProductiveLite ? 0.0 : 8.0});
    gameObject_insert(*rig);
}

void GameEventHud::onStart() {
    keepUntilStop(context_.backKey.insertBackKeyListener([this] { finish(); }));
    // `active_` is still false here, so a `finish` during the entrance does nothing.
    lockInput();
    const auto entered = [this] {
        active_ = true;
        unlockInput();
    };
    transitionTo(*content_, {.y = 0}, {.transition = engine::easing::outBack, .onComplete = entered});
}

void GameEventHud::finish() {
    // Clears the flag and tests it in one step, so a second call, even from a listener of the
    // signals below, returns before it can lock the input again.
    if (!std::exchange(active_, false)) return;
    context_.bus.notify(kFindAvatarCleared);
    context_.bus.notify(kFindCleared);
    lockInput();
    // Does not unlock the input itself: that is left to `onStop`, which finds the lock of this
    // slide still held.
    const auto leave = [this] {
        gameObject_removeSelf();
        gameObject_stop();
        removeSelf();
    };
    transitionTo(*content_, {.y = kHiddenY},
                 {.time = 400, .delay = 100, .transition = engine::easing::inBack, .onComplete = leave});
}

void GameEventHud::onStop() {
    active_ = false;
    // A held lock means that a slide was cut short or has just ended. At rest there is none, and
    // the touches must not be unlocked without a lock of their own.
    if (backKeyLock_) unlockInput();
}

// Paired with `unlockInput`. The two locks are taken and released together, so the back key's
// handle stands for both.
void GameEventHud::lockInput() {
    qz::QZTouchLocker::lockGlobalTouch(*stacks_.ui, context_.screen, 4);
    backKeyLock_ = context_.backKey.lock();
}

void GameEventHud::unlockInput() {
    qz::QZTouchLocker::unlockTouch(*stacks_.ui);
    backKeyLock_.reset();
}

}  // namespace taffyton
