#include "taffyton/progression/ExperienceManager.hpp"

#include <algorithm>
#include <limits>

#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {

ExperienceManager::ExperienceManager(qz::QZNotification& bus, const qz::QZTagsManager& tags,
                                     const CurrentCastle& castle)
    : bus_(bus), castle_(castle), thresholds_(tags.getTable("Gameplay").numbers("expLevels")) {
    thresholds_.push_back(std::numeric_limits<double>::infinity());
}

ExperienceAmounts ExperienceManager::getAmounts() const {
    double amount = castleLevelInfo(castle_.level()).experience;
    for (const Producer* building : bus_.notify(kExperienceValid)) amount += building->config()->experience;

    const auto next = std::ranges::find_if(thresholds_, [&](double threshold) { return threshold > amount; });
    return {.currentLevel = 1 + static_cast<int>(next - thresholds_.begin()),
            .amountExp = amount,
            .amountToNextLevel = *next};
}

}  // namespace taffyton
