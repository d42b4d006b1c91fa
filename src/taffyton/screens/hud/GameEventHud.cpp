#include "taffyton/screens/hud/GameEventHud.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"

namespace taffyton {
namespace {

constexpr double kHiddenY = 50;
constexpr double kPreviewArtPixels = 165;

qz::ImageStyle frame(const char* name) {
    return {name, qz::SheetPaths::in("assets/ContentEvents/", "ContentEvents")};
}

qz::TextStyle textStyle() {
    return {kPlainFont, 15, colors::kBlack};
}

}  // namespace

GameEventHud::GameEventHud(Building& target)
    : Group(target.game().engine.display),
      GameObject(target.game()),
      game_(target.game()),
      content_(add<Group>()) {
    const double halfWidth = content_->insert(game_.style.newImage(frame("holder_minievent")))->width() / 2;
    addButtons(target, halfWidth);
    addPreview(target, halfWidth);
    content_->insert(
        game_.style.newText({.label = "Please, help me find the", .style = textStyle(), .x = -25, .y = -10}));
    content_->insert(
        game_.style.newText({.label = target.prettyName(), .style = textStyle(), .x = -25, .y = 6}));
    content_->setY(kHiddenY);
    Group::setPosition(panelPosition(game_.screen));
}

void GameEventHud::addButtons(Building& target, double halfWidth) {
    const auto giveUp = [this] {
        game_.audio.playSound(game_.sounds.menu.buttonClose);
        finish();
    };
    const auto close = content_->insert(qz::ButtonBasic::create(
        game_, {.contents = buttonBuilder(game_, frame("bt_closesmalll_notpressed")), .onRelease = giveUp}));
    close->setPosition({halfWidth - close->width() / 2 - 3, -close->height() / 2 + 7});

    const auto showTheWay = [this, wanted = engine::weakFrom(target)] {
        game_.audio.playSound(game_.sounds.menu.buttonGeneric);
        if (const auto building = wanted.lock()) building->focusOnBuilding();
    };
    const auto face = buttonContents(game_, frame("bt_letsgo_notpressed"));
    face->insert(game_.style.newText({.label = "Let's go!", .style = textStyle(), .y = -1}));
    const auto go = content_->insert(
        qz::ButtonBasic::create(game_, {.contents = [face] { return face; }, .onRelease = showTheWay}));
    go->setPosition({halfWidth - go->width() + 5, 0.5});
}

void GameEventHud::addPreview(const Building& target, double halfWidth) {
    const auto rig = content_->insert(
        newBuildingPreview(game_, *target.config(), target.colorIndex(), target.decorationSkin()));
    const auto& header = rig->data().skeleton;
    rig->setScale(kPreviewArtPixels / std::max({kPreviewArtPixels, header.width, header.height}));
    rig->setPosition({25 - halfWidth, target.buildingType() == BuildingType::ProductiveLite ? 0.0 : 8.0});
    gameObject_insert(*rig);
}

void GameEventHud::onStart() {
    keepUntilStop(game_.backKey.insertBackKeyListener([this] { finish(); }));
    lockInput();
    const auto entered = [this] {
        active_ = true;
        unlockInput();
    };
    transitionTo(*content_, {.y = 0}, {.transition = engine::easing::outBack, .onComplete = entered});
}

void GameEventHud::finish() {
    if (!std::exchange(active_, false)) return;
    game_.bus.notify(kFindAvatarCleared);
    game_.bus.notify(kFindCleared);
    lockInput();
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
    if (backKeyLock_) unlockInput();
}

void GameEventHud::lockInput() {
    qz::QZTouchLocker::lockGlobalTouch(*game_.stacks.ui, game_.screen, 4);
    backKeyLock_ = game_.backKey.lock();
}

void GameEventHud::unlockInput() {
    qz::QZTouchLocker::unlockTouch(*game_.stacks.ui);
    backKeyLock_.reset();
}

}  // namespace taffyton
