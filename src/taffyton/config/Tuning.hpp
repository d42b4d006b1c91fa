#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {
class QZTagsManager;
}

namespace taffyton {

/// "Gameplay".
struct GameplayTuning {
    /// A production can be collected once this much of its run has passed.
    double minimumFractionForProductionCollection = 0;
    double hasteHCPerMin = 0;
    /// Where each level from the second on begins.
    std::vector<double> expLevels;
};

/// "RebootUniverse".
struct RebootTuning {
    double hcBonus = 0;
    /// What each reboot adds to the coins of a production, as a fraction of it.
    double productionBonusFraction = 0;
};

/// "BreakEventConfig".
struct BreakTuning {
    double frequencyInHours = 0;
    double rewardInSC = 0;
};

/// "FindEventConfig".
struct FindTuning {
    double timerInSeconds = 0;
    /// Every so many finds pay gems; none do when it is not positive.
    double gemsEvery = 0;
    double rewardHC = 0;
    double rewardSC = 0;
};

/// "PartyBalloons".
struct PartyBalloonsTuning {
    double spawnTimeInSeconds = 0;
    double maxLimit = 0;
    double rewardSC = 0;
};

/// "kVideoOfferData".
struct VideoOfferTuning {
    double coinsPerVideoOffer = 0;
    double gemsPerVideoOffer = 0;
    double maxTimeForHurryInSeconds = 0;
};

/// "LocalNotifications".
struct RemindersTuning {
    std::vector<double> longTimeOutOfApp;
};

/// "Menus".
struct MenusTuning {
    std::string rateButtonMessage;
};

/// The remote-configuration values that the game reads while it plays, read once as it starts. The tables
/// that are read only to build the catalog, the prices, the decisions and the offers are read where those are
/// built.
struct Tuning {
    GameplayTuning gameplay;
    RebootTuning reboot;
    BreakTuning breaks;
    FindTuning finds;
    PartyBalloonsTuning partyBalloons;
    VideoOfferTuning videoOffers;
    RemindersTuning reminders;
    MenusTuning menus;

    /// Reads every field in one pass. A remote field of the wrong type sends its error event and gives way to
    /// the shipped default; a shipped default that is missing or of the wrong type throws a JsonError.
    [[nodiscard]] static Tuning read(const qz::QZTagsManager& tags);
};

/// Throws a JsonError naming the first key of `overrides` that the shipped defaults lack, at any depth of
/// their records: nothing would read it.
void refuseUnreadTuning(const qz::Json& shipped, const qz::Json& overrides);

}  // namespace taffyton
