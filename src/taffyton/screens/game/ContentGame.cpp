/*
 * Assembles the park screen, starts it, and swaps its park after a reboot. Starting goes through
 * layOutQuietly(), which mutes the general sounds, spawns the saved park, starts the parts by hand
 * and lets the event managers load. A reboot clears the buildings, tells the bus what to refresh
 * and then goes through the same spawn() as a start. The parts share the grid and the services
 * handed to the constructor.
 */
#include "taffyton/screens/game/ContentGame.hpp"

#include <utility>

#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/ContentStacks.hpp"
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

// Members are initialised in the order of their declaration in the class, and the later ones lean
// on the earlier: ground, spawner and figures take the grid, and the selection takes the figures.
// Moving a declaration up can hand a part something that is not built yet.
ContentGame::ContentGame(qz::QZContentStack& stack, const ScreenKit& screens, const BuildingEnv& buildings,
                         const Services& services)
    : Screen(stack),
      screens_(screens),
      buildings_(buildings),
      services_(services),
      grid_(add<ScrollableGrid>(screens.rigs)),
      buttonsHud_(add<ButtonsHud>(screens.rigs, screens.sounds, buildings.navigator, buildings.tutorial,
                                  services.events, services.newBuildingAlert, services.newStandAlert)),
      ground_(screens.rigs, buildings.castle, *grid_),
      spawner_(screens.rigs, BuildingFactory(buildings), buildings.park, buildings.savedBuildings,
               buildings.castle, buildings.navigator, *grid_),
      eventFigures_(screens,
                    {.tapTargets = buildings.tapTargets,
                     .credits = buildings.credits,
                     .park = buildings.park,
                     .castle = buildings.castle},
                    *this, *grid_),
      selection_({.rigs = screens.rigs,
                  .sounds = screens.sounds,
                  .tutorial = buildings.tutorial,
                  .credits = buildings.credits,
                  .products = buildings.products,
                  .shop = buildings.shop,
                  .navigator = buildings.navigator},
                 buildings.tapTargets, *this, eventFigures_),
      xpLevelUpManager_(screens.rigs, services.experience, buildings.navigator, services.newBuildingAlert,
                        services.newStandAlert),
      partyBalloons_(screens.rigs, buildings.credits, buildings.tuning.partyBalloons,
                     releaseBalloonsInto(screens.rigs, screens.sounds, grid_->content())),
      rebootAnimation_(screens.rigs, screens.sounds, screens.stacks, [this] { replaceParkAfterReboot(); }) {
    layInteractionPages();
    gameObject_insert(*grid_);
    for (GameObject* part : parts()) gameObject_insert(*part);
    gameObject_insert(*buttonsHud_);
}

void ContentGame::layOut() {
    ground_.layOut();
    grid_->layOut();
    buttonsHud_->layOut();
    // There may be no building panel at the moment, and then there is nothing to place.
    if (const auto panel = selection_.buildingHud()) panel->setPosition(panelPosition(screens_.rigs.screen));
    eventFigures_.layOut();
}

// The parts held by value, in the order in which they are inserted and started. The constructor
// and layOutQuietly() both walk this list, so a part added here gets both steps. The grid and the
// buttons are left out because they are inserted on their own, and the grid has to be started
// before the spawn.
std::vector<qz::GameObject*> ContentGame::parts() {
    return {&ground_,           &spawner_,       &eventFigures_,   &selection_,
            &xpLevelUpManager_, &partyBalloons_, &rebootAnimation_};
}

// Gives each of the two layers a builder of its own with a single page. The page builders run
// later than this method and capture `this`, so they may be called only while the screen lives.
void ContentGame::layInteractionPages() {
    const auto lay = [this](Layer layer, PageBuilder build) {
        auto builder = std::make_shared<Builder>(BuilderConfig{});
        builder->addPage(layer, std::move(build));
        grid_->model().insertBuilder(std::move(builder));
    };
    lay(Layer::BuildingSelectionInteractionLayer, [this](ScrollableGrid& grid) {
        return std::make_shared<TapCatcher>(screens_.rigs, screens_.rigs.particles, grid,
                                            [this](engine::Vec2 point) { selection_.tapAt(point); });
    });
    lay(Layer::OverBuildingUI, [this](ScrollableGrid&) {
        return std::make_shared<TokenLayer>(screens_.rigs, screens_.rigs.audio, screens_.sounds);
    });
}

void ContentGame::onStart() {
    screens_.screenNames.pushScreenName(kScreenName);
    keepUntilStop(screens_.rigs.backKey.addConfirmExit());
    // The music waits until this is done and the general sounds are back on.
    layOutQuietly();
    screens_.rigs.audio.playSound(screens_.sounds.bgmGame);
    playBGM(screens_.rigs.audio, screens_.sounds);
    // By now the saved park is spawned and the event managers have loaded, so the tutorial does
    // not begin on an empty park.
    buildings_.tutorial.start();
    services_.interactions.perform(kRateOnUpdateInteraction);
}

void ContentGame::onStop() {
    screens_.screenNames.popScreenName(kScreenName);
}

void ContentGame::layOutQuietly() {
    // Muting, unlike the player's switch for effects, is not saved: a crash in here cannot leave them off.
    screens_.rigs.audio.muteGroup(screens_.sounds.generalSoundGroup);
    // Runs on the way out of the scope, so an exception from the steps below also brings the
    // sounds back.
    const engine::ScopeExit unmute(
        [this] { screens_.rigs.audio.unmuteGroup(screens_.sounds.generalSoundGroup); });

    grid_->gameObject_start();
    spawn();
    // They would start after this hook, too late to hear the event managers and the tutorial.
    for (GameObject* part : parts()) part->gameObject_start();
    // The event figures are listening by now, so a decision or find announced from here on can be
    // shown.
    services_.events.load();
    services_.events.updateQueues();
    (void)services_.events.breaks();
    if (const auto offer = pendingOffer(services_.settings)) {
        buildings_.navigator.showRebootChoice(*offer);
    }
}

// Shared by the start and the reboot. On the first start there are no figures to send off yet;
// after a reboot this rids the new park of those that stood in the old one.
void ContentGame::spawn() {
    spawner_.spawnSavedPark();
    eventFigures_.dismissAll();
    // Emptied before the credits go on, or each reboot would lay another HUD over the last.
    screens_.stacks.ui->popAllContents();
    screens_.stacks.ui->pushContentAndStart<CreditsHud>(screens_, services_.experience, buildings_.credits,
                                                        buildings_.park, buildings_.tutorial,
                                                        buildings_.navigator);
}

// Handed to the reboot animation as its callback. RebootUniverseChoicePopup::choose() has called
// the reboot before it announces the animation, so what is left here is to swap the buildings and
// bring the listeners up to date.
void ContentGame::replaceParkAfterReboot() {
    qz::QZNotification& bus = screens_.rigs.bus;
    // Even a building that is being placed, or the selection would outlive it.
    bus.notify(kForceDeselect);
    spawner_.clearPark();
    services_.events.startQueues();
    // The signal names the currency and carries no amount, so listeners have to look up the
    // balance themselves.
    bus.notify(kCreditChanged / kCreditSoftCurrency);
    bus.notify(kCreditChanged / kCreditHardCurrency);
    bus.notify(kUpdateAvailableWorkers);
    bus.notify(kUpdateExperience, std::nullopt);
    bus.notify(kUpdateShopAlert);
    bus.notify(kCastleUpgraded, 1);
    spawn();
    // Told last, when the new park has been spawned and the queues are running again.
    services_.events.breaks().parkReplaced();
}

}  // namespace taffyton
