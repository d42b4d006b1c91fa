#pragma once

#include <memory>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/buildings/BuildingFactory.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

class Builder;
class Building;
struct BuildingConfig;
class CurrentCastle;
class Navigator;
class SavedBuildings;
class ScrollableGrid;

/// Puts things on the grid: the saved park, and each new building that the shop asks `park` for while the
/// spawner runs.
class ParkSpawner final : public qz::GameObject {
public:
    /// Restores the park from `saved` and makes each building with `buildings`; `castle` sets the usable
    /// land.
    ParkSpawner(const qz::CoreContext& core, BuildingFactory buildings, Park& park,
                const SavedBuildings& saved, const CurrentCastle& castle, Navigator& navigator,
                ScrollableGrid& grid);

    /// The scenery, the buildings and the castle, on which it aims the camera. The grid must be running.
    void spawnSavedPark();
    /// Takes all that off again, and leaves the ground and the event figures.
    void clearPark();
    /// Puts a new building, yet to be paid for, on the free spot nearest the centre of the view, and turns
    /// the camera to it. Any other that is being placed leaves first.
    Placing place(const BuildingConfig& config, bool cannotBreak);

    /// Null while no park is spawned.
    [[nodiscard]] std::shared_ptr<Building> centralBuilding() const { return centralBuilding_.lock(); }

private:
    void onStart() override;
    template <class T>
    void insert(std::shared_ptr<T> builder);
    /// Centres the view on the tile, or on a point that far from it.
    void lookAt(Tile tile, engine::Vec2 shift = {});

    const BuildingFactory buildings_;
    Park& park_;
    const SavedBuildings& saved_;
    const CurrentCastle& castle_;
    Navigator& navigator_;
    ScrollableGrid& grid_;
    std::weak_ptr<Building> centralBuilding_;
    std::vector<std::weak_ptr<Builder>> spawned_;  // in the order of their insertion
};

}  // namespace taffyton
