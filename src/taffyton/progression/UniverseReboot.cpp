/*
 * Starts the park over in another world, in steps that can be resumed after an interruption.
 * `offerWorlds` stores the choice and `pendingOffer` reads it back; `reboot` records the decision
 * with a note of the reboot's number and then runs `carryOut`. If the note is still there later,
 * `completeInterrupted` runs `carryOut` again.
 */
#include "taffyton/progression/UniverseReboot.hpp"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/base/Random.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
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
        // Anything that is not an integer becomes 0, which the range check refuses.
        offer[side] = qz::jsonAs<int>(saved[side]).value_or(0);
        qz::check(offer[side] >= 1 && offer[side] <= kWorldCount, "there is no world {}", saved[side].dump());
    }
    return offer;
}

}  // namespace

WorldOffer offerWorlds(const CurrentCastle& castle, qz::QZSettingsFile& settings, engine::Random& random) {
    WorldOffer offer{};
    auto side = offer.begin();
    for (int world = 1; world <= kWorldCount; ++world) {
        // Takes every world but the castle's own, so `WorldOffer` needs `kWorldCount` - 1 places:
        // with 3 worlds and the castle in 2, it is filled with 1 and 3.
        if (world != castle.world()) *side++ = world;
    }
    random.shuffle(offer);
    settings.write(kDuringRebootUniverseChoice, qz::Json(offer));
    return offer;
}

std::optional<WorldOffer> pendingOffer(qz::QZSettingsFile& settings) {
    // No stored value and a stored false, which `reboot` leaves behind, both come out as no offer.
    return settings.readAs(kDuringRebootUniverseChoice, parseOffer).value_or(std::nullopt);
}

UniverseReboot::UniverseReboot(const qz::CoreContext& core, qz::QZSettingsFile& settings,
                               qz::QZCredits& credits, const CurrentCastle& castle, BuildingClocks& clocks,
                               SavedBuildings& buildings, const RebootTuning& tuning)
    : core_(core),
      settings_(settings),
      credits_(credits),
      castle_(castle),
      clocks_(clocks),
      buildings_(buildings),
      tuning_(tuning) {}

/// In one write, so that the count of reboots tells whether the bonus has been paid.
void UniverseReboot::settleCredits(double rebootNumber) const {
    const double bonus = tuning_.hcBonus;
    // Looked up ahead of the changes, so that a failure here leaves the credits untouched.
    const double startingCoins = credits_.config().at(std::string(kCreditSoftCurrency));
    credits_.setCredits(kCentralBuildingLevel, 1, qz::Save::Later);
    credits_.setCredits(kAmountReboots, rebootNumber, qz::Save::Later);
    credits_.setCredits(kCreditSoftCurrency, startingCoins, qz::Save::Later);
    // Comes last, as it alone is not put off with `Save::Later` and so saves the other three with
    // it.
    credits_.addCredits(kCreditHardCurrency, bonus);

    core_.analytics.sendEventHit("Game Progression", "Rebooted Universe / Amount of reboots",
                                 fmt::to_string(rebootNumber));
    core_.analytics.sendEventHit("Game Progression", "Reboot Universe Choice", castleName(castle_.world()));
    core_.analytics.sendEventHit("HC Distribution", "Reboot Universe", fmt::to_string(bonus), bonus);
}

/// Bears repeating.
void UniverseReboot::carryOut(double rebootNumber) const {
    // With 3 reboots counted, number 4 is settled; on a repeat the count is 4 already, and the
    // bonus is not paid twice.
    if (credits_.getCredits(kAmountReboots) < rebootNumber) settleCredits(rebootNumber);
    core_.bus.notify(kWillReboot);
    core_.bus.notify(kFindCleared);
    core_.bus.notify(kDecisionCleared);
    clocks_.clearAll();
    buildings_.reseed();
    // Goes last: were the note removed sooner, an interruption would leave the remaining steps
    // undone for good.
    settings_.remove(kRebootInProgress);
}

void UniverseReboot::reboot(int world) const {
    const double rebootNumber = credits_.getCredits(kAmountReboots) + 1;
    settings_.write(kDuringRebootUniverseChoice, false, qz::Save::Later);
    settings_.write(kCentralBuildingIndex, world, qz::Save::Later);
    // Not put off like the two writes before it, so the world and the note are saved together,
    // before anything is wiped.
    settings_.write(kRebootInProgress, rebootNumber);
    carryOut(rebootNumber);
}

void UniverseReboot::completeInterrupted() const {
    // The note names the reboot after the last that was counted, or that one once its credits are written.
    const double counted = credits_.getCredits(kAmountReboots);
    const auto rebootNumber = settings_.readAs(kRebootInProgress, [&](const qz::Json& stored) {
        const auto number = qz::jsonAs<std::int64_t>(stored);
        // With 4 counted, a note of 4 gives step 0, with the credits settled and the rest to
        // repeat; 5 gives step 1, with everything to do. A value that is no integer is empty,
        // which compares as below 1 and yields -1; that fails the check, as 3 or 6 does.
        const auto step = number >= 1 ? static_cast<double>(*number) - counted : -1;
        qz::check(step == 0 || step == 1, "no reboot {} can follow {}", stored.dump(), counted);
        return static_cast<double>(*number);
    });
    if (rebootNumber) carryOut(*rebootNumber);
}

}  // namespace taffyton
