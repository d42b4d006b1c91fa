#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "taffyton/config/BuildingKinds.hpp"
#include "taffyton/config/Credits.hpp"

namespace qz {
class QZTagsManager;
}

namespace taffyton {

struct GameplayTuning;

/// Something that the shop sells: the worker house, a ride or a stand.
struct BuildingConfig {
    BuildingType type = BuildingType::Productive;
    std::string_view id;
    std::string_view prettyName;
    std::string_view jsonName;  ///< of its rig, and of its hit shape
    int unlockXPLevel = 1;
    /// The price of the first one built, the second and so on; the last goes for all the rest.
    std::vector<Amount> buildCosts;

    // Only rides and stands have these.
    double buildTimeInSeconds = 0;
    double buildHurryCost = 0;      ///< gems for the whole construction; not a whole number
    double productionCapacity = 0;  ///< the coins of one full run
    double productionPerHour = 0;
    double timeForFullOompies = 0;  ///< ms that a ride takes to fill with visitors
    double experience = 0;

    [[nodiscard]] Amount buildCost(int alreadyBuilt = 0) const;
    /// The length of one run, in ms.
    [[nodiscard]] double productionTime() const { return productionCapacity * 3'600'000 / productionPerHour; }
    /// How many of it a park may hold.
    [[nodiscard]] int maxAmount(int castleLevel) const;
};

/// Every building that can be bought, priced from the tuning tables. Its entries never move or change.
class Catalog {
public:
    Catalog(const qz::QZTagsManager& tags, const GameplayTuning& gameplay);

    /// The shop's Rides page, in order: the worker house, then the rides.
    [[nodiscard]] std::span<const BuildingConfig> shopBuildings() const { return buildings_; }
    [[nodiscard]] const BuildingConfig& workerHouse() const { return buildings_.front(); }
    [[nodiscard]] std::span<const BuildingConfig> rides() const { return shopBuildings().subspan(1); }
    /// In the shop's order.
    [[nodiscard]] std::span<const BuildingConfig> stands() const { return stands_; }

    /// Null for an unknown id.
    [[nodiscard]] const BuildingConfig* find(std::string_view id) const;
    /// The longest that a clock of a building or of the castle runs, in seconds.
    [[nodiscard]] double longestClock() const;

private:
    std::vector<BuildingConfig> buildings_;
    std::vector<BuildingConfig> stands_;
};

}  // namespace taffyton
