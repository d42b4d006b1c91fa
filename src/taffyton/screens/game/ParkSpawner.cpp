#include "taffyton/screens/game/ParkSpawner.hpp"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/ErrorSink.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingFactory.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/DecorationConfig.hpp"
#include "taffyton/park/Decoration.hpp"
#include "taffyton/park/FreeSpots.hpp"
#include "taffyton/park/ScrollableGrid.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

using Restored = std::variant<std::shared_ptr<Building>, std::shared_ptr<Decoration>>;

Restored restore(const GameContext& game, int uniqueId, const SavedBuilding& record) {
    if (record.type != BuildingType::Decoration) return restoreBuilding(game, uniqueId, record);
    return std::make_shared<Decoration>(*findDecoration(record.id), record.position);
}

void insert(Isometric& model, const Restored& restored) {
    std::visit([&model](const auto& builder) { model.insertBuilder(builder); }, restored);
}

}  // namespace

ParkSpawner::ParkSpawner(const GameContext& game, ScrollableGrid& grid)
    : GameObject(game), game_(game), grid_(grid) {}

void ParkSpawner::onStart() {
    listenUntilStop(kCreateBuilding, [this](const BuildingConfig& config, bool cannotBreak) {
        return createBuilding(config, cannotBreak);
    });
}

void ParkSpawner::spawnSavedPark() {
    Isometric& model = grid_.model();
    // Houses go on the grid at once: a construction looks for its builder as it is restored.
    std::vector<Restored> others;
    for (int uniqueId = 1; uniqueId <= game_.savedBuildings.len(); ++uniqueId) {
        const SavedBuilding* saved = game_.savedBuildings.find(uniqueId);
        if (!saved) continue;
        // A copy, since a building may rewrite its record as it is made.
        qz::safeCall(game_.errors, [&, record = *saved] {
            Restored builder = restore(game_, uniqueId, record);
            if (record.type == BuildingType::Resource) {
                insert(model, builder);
            } else {
                others.push_back(std::move(builder));
            }
        });
    }

    const auto castle = newCastle(game_);
    centralBuilding_ = castle;
    model.insertBuilder(castle);
    lookAt({castle->position().row + 1, castle->position().col + 1});

    for (const Restored& builder : others) qz::safeCall(game_.errors, [&] { insert(model, builder); });
    model.loadVisiblePages();
}

void ParkSpawner::clearPark() {
    for (const BuilderPtr& builder : std::vector(grid_.model().builders())) {
        if (dynamic_cast<Building*>(builder.get()) || dynamic_cast<Decoration*>(builder.get())) {
            grid_.model().removeBuilder(*builder);
        }
    }
}

bool ParkSpawner::createBuilding(const BuildingConfig& config, bool cannotBreak) {
    game_.bus.notify(kDontBuild);
    const std::optional<Tile> spot =
        nearestFreeSpot(grid_.model(), Shape::square(sizeOf(config.type)),
                        usableSquare(game_.castle.getCurrentGridSize()), grid_.controller().viewCenter());
    if (!spot) return false;

    grid_.model().insertBuilder(newBuilding(game_, config, *spot, cannotBreak));
    grid_.model().loadVisiblePages();
    lookAt(*spot);
    if (config.type == BuildingType::Productive && game_.bus.notify(kAvailableWorkers).empty()) {
        game_.navigator.showNotEnoughWorkers();
    }
    return true;
}

void ParkSpawner::lookAt(Tile tile) {
    grid_.controller().transitionContentTo(grid_.model().getWorldCoordinatesFromGridPosition(tile),
                                           {.time = 0});
}

}  // namespace taffyton
