/*
 * Works out pay in coins and adds it to the player's credits; both payments pass through `pay`,
 * which answers the amount it added.
 */
#include "taffyton/buildings/Earnings.hpp"

#include <algorithm>
#include <cmath>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {

Amount Earnings::production(double capacity, double elapsedFraction, double reboots) const {
    const double bonus = 1 + std::max(0.0, reboots) * reboot_.productionBonusFraction;
    // A fraction above 1 pays as a full run, and rounding comes last: 101 coins, half run, with
    // two reboots at 0.25 each give 75.75, so 75.
    return coins(std::floor(capacity * std::clamp(elapsedFraction, 0.0, 1.0) * bonus));
}

Amount Earnings::repair() const {
    return coins(breaks_.rewardInSC);
}

Amount Payments::collection(double capacity, double elapsedFraction) {
    return pay(earnings_.production(capacity, elapsedFraction, credits_.getCredits(kAmountReboots)));
}

Amount Payments::repair() {
    return pay(earnings_.repair());
}

Amount Payments::pay(Amount amount) {
    credits_.addCredits(amount.credit, amount.quantity);
    return amount;
}

}  // namespace taffyton
