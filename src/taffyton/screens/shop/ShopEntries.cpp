/*
 * Makes a snapshot of what the shop can offer, by joining the catalogue with the player's level,
 * the castle's level and the buildings in the park.
 */
#include "taffyton/screens/shop/ShopEntries.hpp"

#include <algorithm>

#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/progression/ExperienceManager.hpp"

namespace taffyton {

std::vector<ShopEntry> listShopEntries(const Park& park, const CurrentCastle& castle,
                                       const ExperienceManager& experience,
                                       std::span<const BuildingConfig> catalogue) {
    // At level 4 this is 5: a building unlocked at 4 is listed as open, one at 5 as locked, and
    // one at 6 is left out.
    const int nextLevel = experience.getAmounts().currentLevel + 1;
    const int castleLevel = castle.level();
    // With two finished and one still in the Build state the amount is 2, so price() asks for
    // buildCost(2).
    const auto isPaidFor = [](const Building* building) { return building->state() != BuildingState::Build; };

    std::vector<ShopEntry> entries;
    for (const BuildingConfig& building : catalogue) {
        if (building.unlockXPLevel > nextLevel) continue;
        const auto amount = std::ranges::count_if(park.allOfKind(building.id), isPaidFor);
        // The entry refers to the catalogue's element, so the catalogue must outlive the list.
        entries.push_back({.building = building,
                           .amount = static_cast<int>(amount),
                           .maxAmount = building.maxAmount(castleLevel),
                           .locked = building.unlockXPLevel == nextLevel});
    }
    return entries;
}

}  // namespace taffyton
