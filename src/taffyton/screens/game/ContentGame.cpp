#include "taffyton/screens/game/ContentGame.hpp"

#include <utility>

#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/QZInteractionConfig.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/BreakManager.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/park/TapCatcher.hpp"
#include "taffyton/park/TokenLayer.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/hud/BuildingHud.hpp"
#include "taffyton/screens/hud/ButtonsHud.hpp"
#include "taffyton/screens/hud/CreditsHud.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kScreenName = "Gameplay";

}  // namespace

ContentGame::ContentGame(qz::QZContentStack& stack, const GameContext& game, const BuildingEnv& buildings)
    : Screen(stack),
      game_(game),
      grid_(add<ScrollableGrid>(game)),
      buttonsHud_(add<ButtonsHud>(game, game.sounds, game.navigator, game.tutorial, game.events,
                                  game.newBuildingAlert, game.newStandAlert)),
      ground_(game, game.castle, *grid_),
      spawner_(game, BuildingFactory(buildings), game.park, game.savedBuildings, game.castle, game.navigator,
               *grid_),
      eventFigures_(
          {game, game.stacks, game.sounds, game.screenNames},
          {.shapes = game.buildingShapes, .credits = game.credits, .park = game.park, .castle = game.castle},
          *this, *grid_),
      selection_({.rigs = game,
                  .sounds = game.sounds,
                  .tutorial = game.tutorial,
                  .credits = game.credits,
                  .products = game.products,
                  .shop = game.shop,
                  .navigator = game.navigator},
                 *this, eventFigures_),
      xpLevelUpManager_(game, game.experience, game.navigator, game.newBuildingAlert, game.newStandAlert),
      partyBalloons_(game, game.credits, game.tuning.partyBalloons,
                     releaseBalloonsInto(game, game.sounds, grid_->content())),
      rebootAnimation_(game, game.sounds, game.stacks, [this] { replaceParkAfterReboot(); }) {
    layInteractionPages();
    gameObject_insert(*grid_);
    for (GameObject* part : parts()) gameObject_insert(*part);
    gameObject_insert(*buttonsHud_);
}

void ContentGame::layOut() {
    ground_.layOut();
    grid_->layOut();
    buttonsHud_->layOut();
    if (const auto panel = selection_.buildingHud()) panel->setPosition(panelPosition(game_.screen));
    eventFigures_.layOut();
}

std::vector<qz::GameObject*> ContentGame::parts() {
    return {&ground_,           &spawner_,       &eventFigures_,   &selection_,
            &xpLevelUpManager_, &partyBalloons_, &rebootAnimation_};
}

void ContentGame::layInteractionPages() {
    const auto lay = [this](Layer layer, PageBuilder build) {
        auto builder = std::make_shared<Builder>(BuilderConfig{});
        builder->addPage(layer, std::move(build));
        grid_->model().insertBuilder(std::move(builder));
    };
    lay(Layer::BuildingSelectionInteractionLayer, [this](ScrollableGrid& grid) {
        return std::make_shared<TapCatcher>(game_, game_.particles, grid,
                                            [this](engine::Vec2 point) { selection_.tapAt(point); });
    });
    lay(Layer::OverBuildingUI,
        [this](ScrollableGrid&) { return std::make_shared<TokenLayer>(game_, game_.audio, game_.sounds); });
}

void ContentGame::onStart() {
    game_.screenNames.pushScreenName(kScreenName);
    keepUntilStop(game_.backKey.addConfirmExit());
    layOutQuietly();
    game_.audio.playSound(game_.sounds.bgmGame);
    playBGM(game_.audio, game_.sounds);
    game_.tutorial.start();
    game_.interactions.perform(kRateOnUpdateInteraction);
}

void ContentGame::onStop() {
    game_.screenNames.popScreenName(kScreenName);
}

void ContentGame::layOutQuietly() {
    // Muting, unlike the player's switch for effects, is not saved: a crash in here cannot leave them off.
    game_.audio.muteGroup(game_.sounds.generalSoundGroup);
    const engine::ScopeExit unmute([this] { game_.audio.unmuteGroup(game_.sounds.generalSoundGroup); });

    grid_->gameObject_start();
    spawn();
    // They would start after this hook, too late to hear the event managers and the tutorial.
    for (GameObject* part : parts()) part->gameObject_start();
    game_.events.load();
    game_.events.updateQueues();
    (void)game_.events.breaks();
    if (const auto offer = pendingOffer(game_.settings)) {
        game_.navigator.showRebootChoice(*offer);
    }
}

void ContentGame::spawn() {
    spawner_.spawnSavedPark();
    eventFigures_.dismissAll();
    game_.stacks.ui->popAllContents();
    game_.stacks.ui->pushContentAndStart<CreditsHud>(
        ScreenKit{game_, game_.stacks, game_.sounds, game_.screenNames}, game_.experience, game_.credits,
        game_.park, game_.tutorial, game_.navigator);
}

void ContentGame::replaceParkAfterReboot() {
    qz::QZNotification& bus = game_.bus;
    // Even a building that is being placed, or the selection would outlive it.
    bus.notify(kForceDeselect);
    spawner_.clearPark();
    game_.events.startQueues();
    bus.notify(kCreditChanged / kCreditSoftCurrency);
    bus.notify(kCreditChanged / kCreditHardCurrency);
    bus.notify(kUpdateAvailableWorkers);
    bus.notify(kUpdateExperience, std::nullopt);
    bus.notify(kUpdateShopAlert);
    bus.notify(kCastleUpgraded, 1);
    spawn();
    game_.events.breaks().parkReplaced();
}

}  // namespace taffyton
