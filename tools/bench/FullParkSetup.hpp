#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "playtest/Driver.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/park/FreeSpots.hpp"
#include "taffyton/screens/game/ContentGame.hpp"

/// The largest park, with all that the shop sells, as the benchmarks and the launch measurements use it.
namespace bench {

inline taffyton::ScrollableGrid& waitForPark(playtest::Driver& driver) {
    const auto park = [&] { return driver.game().stacks.main->peekContent<taffyton::ContentGame>(); };
    driver.waitUntil([&] { return park() != nullptr; });
    return park()->scrollableGrid();
}

/// Saves one more building of `kind`, working if it is a ride, on the free spot nearest the middle.
inline void saveBuilding(playtest::Driver& driver, const taffyton::BuildingConfig& kind) {
    using namespace taffyton;
    Game& game = driver.game();
    Isometric& model = waitForPark(driver).model();
    const Shape shape = Shape::square(sizeOf(kind.type));
    const Tile spot =
        nearestFreeSpot(model, shape, usableSquare(game.castle.getCurrentGridSize()), {}).value();
    model.insertBuilder(
        std::make_shared<Builder>(BuilderConfig{.position = spot, .shape = shape, .occupiesTiles = true}));
    const bool isRide = kind.type == BuildingType::Productive;
    game.savedBuildings.assign(game.savedBuildings.len() + 1,
                               {.type = kind.type,
                                .id = std::string(kind.id),
                                .position = spot,
                                .clockManagerIndex = game.buildingClocks.get().index,
                                .initialState = isRide ? BuildingState::Producing : BuildingState::Idle});
}

/// On a new install: the tutorial done and the castle at its top level, with nothing built yet.
inline void saveATopLevelPark(playtest::Driver& driver) {
    using namespace taffyton;
    driver.game().library.credits.setCredits(kCentralBuildingLevel, kMaxCastleLevel);
    driver.game().library.tableToFile.write(qz::Json::object(), {"currenttutorial.json"});
    waitForPark(driver);
}

/// Saves, on a new install with the tutorial done and the castle at its top level, as many of everything
/// as that level allows. The park shows them once it is next started.
inline void saveAFullPark(playtest::Driver& driver) {
    using namespace taffyton;
    saveATopLevelPark(driver);
    const Catalog& catalog = driver.game().catalog;
    for (const auto& kinds : {catalog.shopBuildings(), catalog.stands()}) {
        for (const BuildingConfig& kind : kinds) {
            for (int count = 0; count < kind.maxAmount(kMaxCastleLevel); ++count) saveBuilding(driver, kind);
        }
    }
}

}  // namespace bench
