/*
 * Wires the game's services together, starts the park, and turns news about the saves into popups.
 * The constructor joins the parts and then runs loadGame(), at once or, on the simulator, after a
 * short delay. loadGame() puts the saved state in order before it pushes the park's content, which
 * is built on that state. The tell methods are callbacks handed to the watchers of the saves, and
 * they show their messages on the popup stack.
 */
#include "taffyton/Game.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/QZConfig.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/game/ContentGame.hpp"
#include "taffyton/screens/popups/GenericPopup.hpp"
#include "taffyton/screens/popups/LibraryDialogLooks.hpp"

namespace taffyton {
namespace {

// Used twice in loadGame(), as the length of the loading and as the moment from which restorations
// may be told, so a change here moves both.
constexpr double kLoadingTime = 5000;
/// The simulator shows no loading screen, and waits only this long.
constexpr double kSimulatorDelay = 1000;
constexpr double kSeveralRestoredHeight = 230;

}  // namespace

// Members are constructed in the order of their declaration in the class, not in the order of this
// list. The context therefore binds references to members that don't exist yet, which is allowed
// as long as nothing reads through them before they are constructed.
Game::Game(engine::Engine& engine, const GameOptions& options)
    : library(engine, libraryConfig(engine, options)),
      context{library.skeletal,
              library.tableToFile,
              library.tableToDisk,
              library.tags,
              library.settings,
              library.credits,
              library.products,
              library.shop,
              library.ads,
              library.analytics,
              library.interactions,
              library.moreGames,
              library.rateDialogue,
              library.feedback,
              library.legalLinks,
              library.localNotifications,
              sounds,
              tuning,
              catalog,
              castle,
              savedBuildings,
              buildingClocks,
              experience,
              newBuildingAlert,
              newStandAlert,
              videoOffers,
              events,
              stacks,
              navigator,
              tutorial,
              park},
      buildingShapes(qz::BuildingShapes::physicsData(
          engine.files, ContentGameStylesheet::file("Building-shapes.json"), 0.25)),
      dataFolder_(engine, {&library.tableToFile, &library.tableToDisk}, options.keepDataFolder,
                  [this](DataFolderWatch::Check check) { tellDataFolder(check); }) {
    // Registered before the game loads, so that a purchase reported during the simulator's delay
    // is announced too.
    registrations_.push_back(
        library.bus.registerListener(qz::kNotificationDidBuy, *this, &Game::announceCreditsOf));
    library.analytics.setScreenName("Loading");
    defineLibraryDialogLooks(library.modules, library.config.configQZ.libAssetsFolder);
    engine.physics.setGravity({});
    engine.physics.start();
    if (library.platform.simulator) {
        // Here the constructor returns before loadGame() has run; in the other branch the park's
        // content is already pushed when it returns.
        registrations_.push_back(library.timer.start(kSimulatorDelay, [this] { loadGame(); }));
    } else {
        loadGame();
    }
}

Game::~Game() = default;

// Sends one signal for each configured credit that the product grants or charges. A product that
// grants 100 of one credit and charges 5 of another sends two; a credit with both amounts at zero
// stays silent.
void Game::announceCreditsOf(const qz::Product& product) {
    for (const auto& [credit, starting] : library.credits.config()) {
        if (product.purchasedCreditsOfType(credit) != 0 || product.chargedCreditsOfType(credit) != 0) {
            library.bus.notify(kCreditChanged / credit);
        }
    }
}

void Game::loadGame() {
    // Loaded first, so that a reboot that was cut short empties their queues too.
    events.load();
    // Must come before the content is pushed, or the park would be built from saves that are only
    // partly reset.
    UniverseReboot(library.core, library.settings, library.credits, castle, buildingClocks, savedBuildings,
                   tuning.reboot)
        .completeInterrupted();
    // std::cref hands the content references to the game's own members instead of copies.
    stacks.main->pushContentAndStartWithConfigurableLoading<ContentGame>(
        {.loadingTime = kLoadingTime, .loadingY = library.screen.centerY + 50}, std::cref(screens),
        std::cref(buildingEnv),
        ContentGame::Services{.events = events,
                              .experience = experience,
                              .newBuildingAlert = newBuildingAlert,
                              .newStandAlert = newStandAlert,
                              .interactions = library.interactions,
                              .settings = library.settings});
    // Once the park is on the screen.
    restorations_.tellFrom(kLoadingTime);
    // The park's screen starts, and takes the back key, on a later frame.
    registrations_.push_back(library.timer.start(0, [this] {
        // Set before the call below: otherwise tellSaving() would take its early branch, note the
        // refusal again and show nothing.
        parkStarted_ = true;
        if (std::exchange(refusedBeforeThePark_, false)) tellSaving(false);
    }));
}

// One lost save is enough for the title "Sorry!": of two restorations where only the first has a
// savedAt, the popup says "Sorry!" and, as there are two, takes the greater height. `closed` runs
// when the popup has finished leaving.
void Game::tellRestored(const std::vector<qz::Restoration>& restorations, std::function<void()> closed) {
    const bool allRestored =
        std::ranges::all_of(restorations, [](const auto& each) { return each.savedAt.has_value(); });
    auto message = sadMessage(allRestored ? "Restored!" : "Sorry!",
                              describeRestorations(restorations, library.core.engine.clock.wallTime()));
    // Room for a list of several things at the text's usual size.
    if (restorations.size() > 1) message.height = kSeveralRestoredHeight;
    message.callbacks.onExitComplete = std::move(closed);
    showMessage(*stacks.popups, screens, std::move(message));
}

// The last message is for whatever is neither Restored nor Foreign, so a value added to Check
// would get that text unless it has a branch of its own.
void Game::tellDataFolder(DataFolderWatch::Check check) {
    if (check == DataFolderWatch::Check::Restored) {
        return showMessage(*stacks.popups, screens,
                           sadMessage("Saves deleted!",
                                      "The folder of your park was deleted while you played. Your park "
                                      "is saved in it again, just as it is now."));
    }
    if (check == DataFolderWatch::Check::Foreign) {
        return showMessage(*stacks.popups, screens,
                           sadMessage("Not saved!",
                                      "The folder of your park now holds another park, which is left as it "
                                      "is. Your park can no longer be kept there: nothing is saved until you "
                                      "start the game again."));
    }
    showMessage(*stacks.popups, screens,
                sadMessage("Not saved!",
                           "The folder of your park was deleted, and another copy of the game now "
                           "uses it. Close this one: what you do here may not be kept."));
}

void Game::tellSaving(bool saving) {
    // The writes of the start reach the disk once its first frame has been drawn, which on the simulator
    // comes before the park's screen has started: a popup shown before then would lie under its back key.
    if (!parkStarted_) {
        // Only the latest news counts. A refusal followed by a successful save before the park
        // starts leaves false here, and the player hears of neither.
        refusedBeforeThePark_ = !saving;
        return;
    }
    if (saving) return showMessage(*stacks.popups, screens, thankYouMessage("Your park is saved again!"));
    showMessage(*stacks.popups, screens,
                sadMessage("Not saved!",
                           "Your park could not be saved... The device is full, or will "
                           "not let us write. Free some space: we'll save it at the next "
                           "chance."));
}

}  // namespace taffyton
