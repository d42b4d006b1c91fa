#include "taffyton/screens/game/ParkSpawner.hpp"

#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/ErrorSink.hpp"
#include "taffyton/buildings/Building.hpp"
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

/// The view opens on the middle of the castle, a little lower on the screen than the screen's middle, so
/// that its balloon, on top of its highest tower, stays clear of the credits bar.
constexpr engine::Vec2 kAboveTheCastle{0, -14};

using Restored = std::variant<std::shared_ptr<Building>, std::shared_ptr<Decoration>>;

Restored restore(const BuildingFactory& buildings, int uniqueId, const SavedBuilding& record) {
    if (record.type != BuildingType::Decoration) return buildings.restore(uniqueId, record);
    return std::make_shared<Decoration>(*findDecoration(record.id), record.position);
}

void insert(Isometric& model, const Restored& restored) {
    std::visit([&model](const auto& builder) { model.insertBuilder(builder); }, restored);
}

}  // namespace

ParkSpawner::ParkSpawner(const qz::CoreContext& core, BuildingFactory buildings, const SavedBuildings& saved,
                         const CurrentCastle& castle, Navigator& navigator, ScrollableGrid& grid)
    : GameObject(core),
      buildings_(buildings),
      saved_(saved),
      castle_(castle),
      navigator_(navigator),
      grid_(grid) {}

void ParkSpawner::onStart() {
    listenUntilStop(kCreateBuilding, [this](const BuildingConfig& config, bool cannotBreak) {
        return createBuilding(config, cannotBreak);
    });
}

void ParkSpawner::spawnSavedPark() {
    Isometric& model = grid_.model();
    // Houses go on the grid at once: a construction looks for its builder as it is restored.
    std::vector<Restored> others;
    for (int uniqueId = 1; uniqueId <= saved_.len(); ++uniqueId) {
        const SavedBuilding* saved = saved_.find(uniqueId);
        if (!saved) continue;
        // A copy, since a building may rewrite its record as it is made.
        qz::safeCall(core().errors, [&, record = *saved] {
            Restored builder = restore(buildings_, uniqueId, record);
            if (record.type == BuildingType::Resource) {
                insert(model, builder);
            } else {
                others.push_back(std::move(builder));
            }
        });
    }

    const auto castle = buildings_.castle();
    centralBuilding_ = castle;
    model.insertBuilder(castle);
    lookAt({castle->position().row + 1, castle->position().col + 1}, kAboveTheCastle);

    for (const Restored& builder : others) qz::safeCall(core().errors, [&] { insert(model, builder); });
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
    core().bus.notify(kDontBuild);
    const std::optional<Tile> spot =
        nearestFreeSpot(grid_.model(), Shape::square(sizeOf(config.type)),
                        usableSquare(castle_.getCurrentGridSize()), grid_.controller().viewCenter());
    if (!spot) return false;

    grid_.model().insertBuilder(buildings_.make(config, *spot, cannotBreak));
    grid_.model().loadVisiblePages();
    lookAt(*spot);
    if (config.type == BuildingType::Productive && core().bus.notify(kAvailableWorkers).empty()) {
        navigator_.showNotEnoughWorkers();
    }
    return true;
}

void ParkSpawner::lookAt(Tile tile, engine::Vec2 shift) {
    grid_.controller().transitionContentTo(grid_.model().getWorldCoordinatesFromGridPosition(tile) + shift,
                                           {.time = 0});
}

}  // namespace taffyton
