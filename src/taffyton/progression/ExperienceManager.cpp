/*
 * Adds up the experience of the castle's level and of each building paid for, and finds the level
 * by comparing the sum with ascending thresholds. Nothing is cached, so each call walks the
 * buildings again.
 */
#include "taffyton/progression/ExperienceManager.hpp"

#include <algorithm>
#include <limits>

#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {

ExperienceManager::ExperienceManager(const Park& park, const GameplayTuning& gameplay,
                                     const CurrentCastle& castle)
    : park_(park), castle_(castle), thresholds_(gameplay.expLevels) {
    // Ends the search in `getAmounts`: some threshold always exceeds a finite sum, so `next` can
    // be dereferenced.
    thresholds_.push_back(std::numeric_limits<double>::infinity());
}

ExperienceAmounts ExperienceManager::getAmounts() const {
    double amount = castleLevelInfo(castle_.level()).experience;
    for (const Producer* building : park_.paidFor()) amount += building->config()->experience;

    // With thresholds 100 and 250, a sum of 100 already counts as level 2, with 250 next; 250
    // gives level 3 and infinity.
    const auto next = std::ranges::find_if(thresholds_, [&](double threshold) { return threshold > amount; });
    return {.currentLevel = 1 + static_cast<int>(next - thresholds_.begin()),
            .amountExp = amount,
            .amountToNextLevel = *next};
}

}  // namespace taffyton
