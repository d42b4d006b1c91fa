/*
 * Sells the castle's next level and later hands it over, with the building clock as the receipt in
 * between. `buy` takes the price and calls `start` under one hold on saves; once the upgrade is
 * built, `claim` raises the level, saves it and clears the clock. `celebrate` reports the level
 * that `claim` has raised, so it comes after it.
 */
#include "taffyton/buildings/CastleUpgrades.hpp"

#include <string>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingClock.hpp"
#include "taffyton/buildings/ProductNames.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/buildings/WorkerSupply.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Purchases.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {

CastleUpgrades::CastleUpgrades(qz::QZCredits& credits, qz::QZProducts& products, qz::QZShop& shop,
                               qz::QZNotification& bus, const WorkerSupply& workers, Navigator& navigator,
                               qz::AnalyticsSink& analytics, BuildingClock& clock, int world, int level)
    : credits_(credits),
      products_(products),
      shop_(shop),
      bus_(bus),
      workers_(workers),
      navigator_(navigator),
      analytics_(analytics),
      clock_(clock),
      world_(world),
      level_(level) {
    // The level passed in wins over the credit, which is written only where the two differ.
    if (credits_.getCredits(kCentralBuildingLevel) != level_)
        credits_.setCredits(kCentralBuildingLevel, level_);
}

const std::optional<CastleUpgrade>& CastleUpgrades::upgrade() const {
    return castleLevelInfo(level_).upgrade;
}

std::string CastleUpgrades::nextName() const {
    return castleName(world_, level_ + 1);
}

bool CastleUpgrades::hasFreeBuilder() const {
    return workers_.hasFreeWorker();
}

void CastleUpgrades::buy(const std::function<void()>& start) {
    // Comes before the payment, so no price is taken without a builder; an upgrade already paid
    // for needs one too.
    if (!hasFreeBuilder()) return navigator_.showNotEnoughWorkers();

    const Amount price = coins(upgrade()->cost);
    const bool isPaid = clock_.values().has_value();
    const auto paidWithTheClock = credits_.holdSaves();  // which tells that the upgrade is paid
    // `isPaid` skips the purchase, so a paid upgrade starts again without a second charge. The
    // hold above must outlast `start`, or the price could be saved without the clock that proves
    // it.
    if (isPaid || buyCustomProduct(products_, shop_, bus_, purchaseName(price, nextName()), price)) {
        start();
    } else {
        navigator_.showNotEnoughCurrency(price.credit);
    }
}

Amount CastleUpgrades::claim() {
    // Read before the level rises, since the answer is a difference: from 50 at the old level to
    // 80 at the new one, it is 30.
    const double experienceBefore = castleLevelInfo(level_).experience;
    ++level_;
    // The level goes first: until it is saved, the clock is the only proof of payment.
    credits_.setCredits(kCentralBuildingLevel, level_);
    // With the clock gone, `buy` charges again for the following level.
    clock_.clear();

    upgraded.dispatch();
    bus_.notify(kCastleUpgraded, level_);
    return {kExperience, castleLevelInfo(level_).experience - experienceBefore};
}

void CastleUpgrades::celebrate() {
    bus_.notify(kUpdateExperience, std::nullopt);
    if (level_ == kMaxCastleLevel) {
        navigator_.showMaxLevelReached();
    } else {
        navigator_.showCastleUpgraded(level_);
    }
    analytics_.sendEventHit("Game Progression", "Reached Main Building Level", std::to_string(level_));
}

}  // namespace taffyton
