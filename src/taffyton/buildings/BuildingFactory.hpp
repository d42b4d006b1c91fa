#pragma once

#include <memory>

#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

class Building;
struct BuildingConfig;
struct GameContext;
struct SavedBuilding;

/// Makes the buildings, each not on the grid yet. They take the whole context, as the library's context
/// for their rigs and widgets; what places them needs only this.
class BuildingFactory {
public:
    explicit BuildingFactory(const GameContext& game) : game_(game) {}

    /// A worker house, ride or stand of the saved park. One that is under construction takes a builder from
    /// the houses that are on the grid now.
    [[nodiscard]] std::shared_ptr<Building> restore(int uniqueId, const SavedBuilding& record) const;

    /// One from the shop, with the next unique id. Once on the grid it selects itself and waits to be paid
    /// for. It covers `Shape::square(sizeOf(config.type))`.
    [[nodiscard]] std::shared_ptr<Building> make(const BuildingConfig& config, Tile position,
                                                 bool cannotBreak) const;

    [[nodiscard]] std::shared_ptr<Building> castle() const;

private:
    const GameContext& game_;
};

}  // namespace taffyton
