/*
 * Puts builders on the grid, from the saves or at the shop's request, and aims the camera at them.
 * Each goes through `insert`, which hands the shared pointer to the grid and notes a weak one in
 * `spawned_`, so that `clearPark` takes off just what was put on here. The saved park goes on in
 * three steps: the resource buildings while the records are read, then the castle, then everything
 * else.
 */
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
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

/// The view opens on the middle of the castle, a little lower on the screen than the screen's middle, so
/// that its balloon, on top of its highest tower, stays clear of the credits bar.
constexpr engine::Vec2 kAboveTheCastle{0, -14};

using Restored = std::variant<std::shared_ptr<Building>, std::shared_ptr<Decoration>>;

// A decoration is made straight from its configuration and saved position, without its unique id;
// the other types go through the factory. The variant keeps the concrete type for `insert`.
Restored restore(const BuildingFactory& buildings, int uniqueId, const SavedBuilding& record) {
    if (record.type != BuildingType::Decoration) return buildings.restore(uniqueId, record);
    return std::make_shared<Decoration>(*findDecoration(record.id), record.position);
}

}  // namespace

ParkSpawner::ParkSpawner(const qz::CoreContext& core, BuildingFactory buildings, Park& park,
                         const SavedBuildings& saved, const CurrentCastle& castle, Navigator& navigator,
                         ScrollableGrid& grid)
    : GameObject(core),
      buildings_(buildings),
      park_(park),
      saved_(saved),
      castle_(castle),
      navigator_(navigator),
      grid_(grid) {}

void ParkSpawner::onStart() {
    keepUntilStop(park_.placeWith(
        [this](const BuildingConfig& config, bool cannotBreak) { return place(config, cannotBreak); }));
}

template <class T>
void ParkSpawner::insert(std::shared_ptr<T> builder) {
    // Entries whose builder is gone are dropped at each insertion, so the list does not grow with
    // every building that is placed and given up.
    std::erase_if(spawned_, [](const auto& spawned) { return spawned.expired(); });
    spawned_.push_back(builder);
    grid_.model().insertBuilder(std::move(builder));
}

void ParkSpawner::spawnSavedPark() {
    const auto insertRestored = [this](const Restored& restored) {
        std::visit([this](const auto& builder) { insert(builder); }, restored);
    };
    // Houses go on the grid at once: a construction looks for its builder as it is restored.
    std::vector<Restored> others;
    // Ids count from 1 to `len()` inclusive, and may have gaps.
    for (int uniqueId = 1; uniqueId <= saved_.len(); ++uniqueId) {
        const SavedBuilding* saved = saved_.find(uniqueId);
        if (!saved) continue;
        // A copy, since a building may rewrite its record as it is made.
        qz::safeCall(core().errors, [&, record = *saved] {
            Restored builder = restore(buildings_, uniqueId, record);
            if (record.type == BuildingType::Resource) {
                insertRestored(builder);
            } else {
                // Until its turn comes after the castle, the builder is kept alive by this list,
                // as the grid does not have it yet.
                others.push_back(std::move(builder));
            }
        });
    }

    // The castle is made outside any `safeCall`: an exception here ends the whole method, whereas
    // one from a saved record costs only that record.
    const auto castle = buildings_.castle();
    centralBuilding_ = castle;
    insert(castle);
    // Aims one tile further in row and column than the castle's position: with the castle at row
    // 10, column 10, that is tile 11, 11. The shift is then added in world coordinates.
    lookAt({castle->position().row + 1, castle->position().col + 1}, kAboveTheCastle);

    // Each insertion has a `safeCall` of its own, so that one failure does not keep the rest off
    // the grid.
    for (const Restored& builder : others) qz::safeCall(core().errors, [&] { insertRestored(builder); });
    // Done once for the whole park, not after each insertion.
    grid_.model().loadVisiblePages();
}

void ParkSpawner::clearPark() {
    // The list is swapped out first, so `spawned_` is already empty while the builders are being
    // removed. Those that no longer exist are skipped.
    for (const auto& spawned : std::exchange(spawned_, {})) {
        if (const auto builder = spawned.lock()) grid_.model().removeBuilder(*builder);
    }
}

Placing ParkSpawner::place(const BuildingConfig& config, bool cannotBreak) {
    // Must come before the search, so that the spot of a building still being placed counts as
    // free. That building is given up even if the answer is then `NoRoom`.
    core().bus.notify(kDontBuild);
    // Looks for a square of the type's size within the land that the castle's present grid size
    // opens up. It is empty when nothing fits, and then nothing has been inserted.
    const std::optional<Tile> spot =
        nearestFreeSpot(grid_.model(), Shape::square(sizeOf(config.type)),
                        usableSquare(castle_.getCurrentGridSize()), grid_.controller().viewCenter());
    if (!spot) return Placing::NoRoom;

    insert(buildings_.make(config, *spot, cannotBreak));
    grid_.model().loadVisiblePages();
    lookAt(*spot);
    // A lack of workers does not prevent the placing: the building is already on the grid and the
    // result is still `Placed`.
    if (config.type == BuildingType::Productive && !park_.hasFreeWorker()) navigator_.showNotEnoughWorkers();
    return Placing::Placed;
}

void ParkSpawner::lookAt(Tile tile, engine::Vec2 shift) {
    grid_.controller().transitionContentTo(grid_.model().getWorldCoordinatesFromGridPosition(tile) + shift,
                                           {.time = 0});
}

}  // namespace taffyton
