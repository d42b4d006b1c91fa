#include "taffyton/progression/UniverseReboot.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/saves/BuildingClocks.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

std::optional<WorldOffer> parseOffer(const qz::Json& saved) {
    if (saved == false) return std::nullopt;
    WorldOffer offer{};
    qz::check(saved.is_array() && saved.size() == offer.size(), "expected a list of {} worlds", offer.size());
    for (std::size_t side = 0; side < offer.size(); ++side) {
        offer[side] = qz::jsonAs<int>(saved[side]).value_or(0);
        qz::check(offer[side] >= 1 && offer[side] <= kWorldCount, "there is no world {}", saved[side].dump());
    }
    return offer;
}

/// In one write, so that the count of reboots tells whether the bonus has been paid.
void settleCredits(const GameContext& game, double rebootNumber) {
    const double bonus = game.tuning.reboot.hcBonus;
    const double startingCoins = game.credits.config().at(std::string(kCreditSoftCurrency));
    game.credits.setCredits(kCentralBuildingLevel, 1, qz::Save::Later);
    game.credits.setCredits(kAmountReboots, rebootNumber, qz::Save::Later);
    game.credits.setCredits(kCreditSoftCurrency, startingCoins, qz::Save::Later);
    game.credits.addCredits(kCreditHardCurrency, bonus);

    game.analytics.sendEventHit("Game Progression", "Rebooted Universe / Amount of reboots",
                                fmt::to_string(rebootNumber));
    game.analytics.sendEventHit("Game Progression", "Reboot Universe Choice",
                                castleName(game.castle.world()));
    game.analytics.sendEventHit("HC Distribution", "Reboot Universe", fmt::to_string(bonus), bonus);
}

/// Bears repeating.
void carryOut(const GameContext& game, double rebootNumber) {
    if (game.credits.getCredits(kAmountReboots) < rebootNumber) settleCredits(game, rebootNumber);
    game.bus.notify(kWillReboot);
    game.bus.notify(kFindCleared);
    game.bus.notify(kDecisionCleared);
    game.buildingClocks.clearAll();
    game.savedBuildings.reseed();
    game.settings.remove(kRebootInProgress);
}

}  // namespace

WorldOffer offerWorlds(const GameContext& game) {
    WorldOffer offer{};
    auto side = offer.begin();
    for (int world = 1; world <= kWorldCount; ++world) {
        if (world != game.castle.world()) *side++ = world;
    }
    game.engine.random.shuffle(offer);
    game.settings.write(kDuringRebootUniverseChoice, qz::Json(offer));
    return offer;
}

std::optional<WorldOffer> pendingOffer(const GameContext& game) {
    return game.settings.readAs(kDuringRebootUniverseChoice, parseOffer).value_or(std::nullopt);
}

void rebootUniverse(const GameContext& game, int world) {
    const double rebootNumber = game.credits.getCredits(kAmountReboots) + 1;
    game.settings.write(kDuringRebootUniverseChoice, false, qz::Save::Later);
    game.settings.write(kCentralBuildingIndex, world, qz::Save::Later);
    game.settings.write(kRebootInProgress, rebootNumber);
    carryOut(game, rebootNumber);
}

void completeInterruptedReboot(const GameContext& game) {
    // The note names the reboot after the last that was counted, or that one once its credits are written.
    const double counted = game.credits.getCredits(kAmountReboots);
    const auto rebootNumber = game.settings.readAs(kRebootInProgress, [&](const qz::Json& stored) {
        const auto number = qz::jsonAs<std::int64_t>(stored);
        const auto step = number >= 1 ? static_cast<double>(*number) - counted : -1;
        qz::check(step == 0 || step == 1, "no reboot {} can follow {}", stored.dump(), counted);
        return static_cast<double>(*number);
    });
    if (rebootNumber) carryOut(game, *rebootNumber);
}

}  // namespace taffyton
