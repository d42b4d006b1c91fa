#pragma once

#include <memory>

#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

class Building;
struct BuildingConfig;
struct BuildingEnv;
struct SavedBuilding;

/// Makes the buildings, each not on the grid yet; what places them needs only this.
class BuildingFactory {
public:
    explicit BuildingFactory(const BuildingEnv& env) : env_(env) {}

    /// A worker house, ride or stand of the saved park. One that is under construction takes a builder from
    /// the houses that are on the grid now.
    [[nodiscard]] std::shared_ptr<Building> restore(int uniqueId, const SavedBuilding& record) const;

    /// One from the shop, with the next unique id. Once on the grid it selects itself and waits to be paid
    /// for. It covers `Shape::square(sizeOf(config.type))`.
    [[nodiscard]] std::shared_ptr<Building> make(const BuildingConfig& config, Tile position,
                                                 bool cannotBreak) const;

    [[nodiscard]] std::shared_ptr<Building> castle() const;

private:
    const BuildingEnv& env_;
};

}  // namespace taffyton
