#pragma once

#include <span>
#include <vector>

#include "taffyton/config/Catalog.hpp"

namespace taffyton {

class CurrentCastle;
class ExperienceManager;
class Park;

/// A building as the shop offers it at one moment.
struct ShopEntry {
    const BuildingConfig& building;
    int amount = 0;       ///< in the park, not counting one that is being placed
    int maxAmount = 0;    ///< at the castle's level
    bool locked = false;  ///< until the player's next level

    [[nodiscard]] Amount price() const { return building.buildCost(amount); }
    [[nodiscard]] bool costsGems() const { return price().credit == kCreditHardCurrency; }
    /// What coins will buy is kept a secret until then; what gems will buy is shown off.
    [[nodiscard]] bool isSilhouette() const { return locked && !costsGems(); }
    [[nodiscard]] bool isAtLimit() const { return amount >= maxAmount; }
};

/// Those of `catalogue` that are unlocked or will be at the next level, in order.
/// The buildings in `park` are counted.
[[nodiscard]] std::vector<ShopEntry> listShopEntries(const Park& park, const CurrentCastle& castle,
                                                     const ExperienceManager& experience,
                                                     std::span<const BuildingConfig> catalogue);

}  // namespace taffyton
