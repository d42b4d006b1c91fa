/*
 * Owns every service of the running game and fixes the order in which they come to life. Members
 * are constructed from top to bottom and destroyed from bottom to top, so each initializer may use
 * what stands above it, and moving a line can break the start or the end. The context, the screen
 * kit and the building environment are bundles of references into the same object, handed on so
 * that other parts needn't know this class. The private members below them watch the saves and
 * report back through callbacks that capture `this`.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/media/BuildingShapes.hpp"
#include "taffyton/buildings/BuildingEnv.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/GameOptions.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/park/TapTargets.hpp"
#include "taffyton/progression/ExperienceManager.hpp"
#include "taffyton/progression/NewItemAlert.hpp"
#include "taffyton/progression/VideoOfferManager.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/saves/DataFolderWatch.hpp"
#include "taffyton/saves/SaveRestorations.hpp"
#include "taffyton/saves/SaveTrouble.hpp"
#include "taffyton/saves/SavedBuildings.hpp"
#include "taffyton/screens/ScreenNavigator.hpp"
#include "taffyton/screens/game/ParkAssets.hpp"
#include "taffyton/screens/game/Reminders.hpp"
#include "taffyton/tutorial/Tutorial.hpp"
#include "taffyton/tutorial/TutorialRoot.hpp"

namespace taffyton {

/// The running game. Its services are its members, in start-up order. The engine must outlive it, and
/// delivers the application's start once it is constructed and its exit before it is destroyed.
class Game {
public:
    // Everything is constructed before the body runs, so the loading that it begins may use any
    // member.
    Game(engine::Engine& engine, const GameOptions& options);
    // Members refer to one another and callbacks capture `this`, so a copy would still point into
    // the first game. Declaring these also keeps the compiler from supplying a move.
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    // Has to stay first, since nearly all the initializers below reach into it.
    qz::QZLibrary library;
    /// Refers to the members below, each of which may use those above it while it is constructed.
    const GameContext context;
    /// What the screens and popups are built with; refers to members below too.
    const ScreenKit screens{library.skeletal, stacks, sounds, library.analytics};

    const Sounds sounds;
    // Read from the tags once; being const, it gives every holder of a reference the same values
    // for the whole run.
    const Tuning tuning = Tuning::read(library.tags);
    const Catalog catalog{library.tags, tuning.gameplay};
    const CurrentCastle castle{library.settings, library.credits};
    // Loaded in the constructor's initializer list, because the path and the scale are given
    // there; the tap targets need it just below.
    const qz::BuildingShapes buildingShapes;
    TapTargets tapTargets{library.core.engine.physics, buildingShapes};
    // Asks the catalog for its longest clock, so the catalog must be complete by now.
    BuildingClocks buildingClocks{library.core, library.tableToDisk, catalog.longestClock()};
    SavedBuildings savedBuildings{library.tableToFile, library.core.errors, catalog};
    Park park;
    const ExperienceManager experience{park, tuning.gameplay, castle};
    // The two alerts differ only in their file and their list of items. With one file between
    // them, each would overwrite what the other has noted.
    NewItemAlert newBuildingAlert{library.bus, library.tableToFile, experience, NewItemAlert::kBuildingsFile,
                                  catalog.shopBuildings()};
    NewItemAlert newStandAlert{library.bus, library.tableToFile, experience, NewItemAlert::kStandsFile,
                               catalog.stands()};
    VideoOfferManager videoOffers{library.core.engine, library.settings, library.credits, library.ads,
                                  library.tags};
    EventManagers events{library.core,
                         library.tags,
                         library.tableToFile,
                         library.tableToDisk,
                         library.settings,
                         castle,
                         catalog,
                         tuning,
                         park};

    ContentStacks stacks{library.ui};
    ScreenNavigator navigator{context, screens};
    // The overlay is built when the tutorial calls this, not here. What the callback uses is
    // declared above, so it exists even if the call comes early.
    Tutorial tutorial{library.tableToFile, [this] {
                          return newTutorialOverlay(library.skeletal, library.tableToFile, sounds,
                                                    tutorialLookup(library.core, park, stacks, castle));
                      }};
    // Designated initializers must follow the order in which BuildingEnv declares its fields, so a
    // new field goes in at the same place in both.
    const BuildingEnv buildingEnv{.rigs = library.skeletal,
                                  .sounds = sounds,
                                  .tuning = tuning,
                                  .catalog = catalog,
                                  .castle = castle,
                                  .tapTargets = tapTargets,
                                  .settings = library.settings,
                                  .savedBuildings = savedBuildings,
                                  .buildingClocks = buildingClocks,
                                  .park = park,
                                  .tutorial = tutorial,
                                  .credits = library.credits,
                                  .products = library.products,
                                  .shop = library.shop,
                                  .navigator = navigator};
    ParkAssets parkAssets{library.skeletal, sounds, catalog, castle, savedBuildings};

private:
    void announceCreditsOf(const qz::Product& product);
    void loadGame();
    // True means that writes work again, false that one was refused. Before the park has started
    // the news is only noted.
    void tellSaving(bool saving);
    void tellDataFolder(DataFolderWatch::Check check);
    // `closed` is called once the popup has gone, not when it is shown.
    void tellRestored(const std::vector<qz::Restoration>& restorations, std::function<void()> closed);

    // Goes from false to true once, in the timer that loadGame() starts. Both flags stand above
    // the watchers whose callback reads them, so they have their values before a call can come.
    bool parkStarted_ = false;
    bool refusedBeforeThePark_ = false;  // and not saved again since
    Reminders reminders_{library.core.engine, park, tuning.reminders, events, library.localNotifications};
    SaveTrouble saveTrouble_{library.tableToFile, library.tableToDisk,
                             [this](bool saving) { tellSaving(saving); }};
    DataFolderWatch dataFolder_;
    // Stays quiet until loadGame() calls tellFrom().
    SaveRestorations restorations_{
        library.untoldRestorations, library.timer,
        [this](const std::vector<qz::Restoration>& restorations, std::function<void()> closed) {
            tellRestored(restorations, std::move(closed));
        }};
    // Declared last and so destroyed first, while the members that the listeners and timers use
    // still exist.
    std::vector<engine::Handle> registrations_;
};

}  // namespace taffyton
