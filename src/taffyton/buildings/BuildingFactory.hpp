#pragma once

#include <memory>

#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

class Building;
struct BuildingConfig;
struct GameContext;
struct SavedBuilding;

// Each makes a building that is not on the grid yet.

/// A worker house, ride or stand of the saved park. One that is under construction takes a builder from the
/// houses that are on the grid now.
[[nodiscard]] std::shared_ptr<Building> restoreBuilding(const GameContext& game, int uniqueId,
                                                        const SavedBuilding& record);

/// One from the shop, with the next unique id. Once on the grid it selects itself and waits to be paid for.
/// It covers `Shape::square(sizeOf(config.type))`.
[[nodiscard]] std::shared_ptr<Building> newBuilding(const GameContext& game, const BuildingConfig& config,
                                                    Tile position, bool cannotBreak);

[[nodiscard]] std::shared_ptr<Building> newCastle(const GameContext& game);

}  // namespace taffyton
