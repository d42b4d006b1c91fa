#pragma once

#include <memory>

#include "qzkivolibrary/core/GameObject.hpp"

namespace taffyton {

struct GameContext;
class ScrollableGrid;

/// Puts things on the grid: the saved park, and each new building that `kCreateBuilding` asks for.
class ParkSpawner final : public qz::GameObject {
public:
    ParkSpawner(const GameContext& game, ScrollableGrid& grid);

    /// The scenery, the buildings and the castle, on which it aims the camera. The grid must be running.
    void spawnSavedPark();
    /// Takes all that off again, and leaves the ground and the event figures.
    void clearPark();

private:
    const GameContext& game_;
    ScrollableGrid& grid_;
};

}  // namespace taffyton
