#include "taffyton/buildings/Earnings.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

TEST(Earnings, ACollectionPaysTheTimeThatHasRunWithEachRebootsBonusInWholeCoins) {
    const RebootTuning reboot{.productionBonusFraction = 0.25};
    const BreakTuning breaks{.rewardInSC = 150};
    const Earnings earnings(reboot, breaks);
    struct Case {
        double capacity, fraction, reboots, coins;
    };
    const Case cases[] = {
        {100, 1, 0, 100},
        {100, 0.5, 0, 50},
        {99, 0.5, 0, 49},    // rounded down
        {100, 1, 2, 150},    // a quarter more for each reboot
        {100, 0.5, 1, 62},   // 62.5
        {100, 1.7, 0, 100},  // a run that the wall clock has overrun
        {100, -0.2, 0, 0},   // a wall clock set back
        {100, 1, -3, 100},   // a damaged count of reboots
        {100, std::numeric_limits<double>::infinity(), 1, 125},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(earnings.production(each.capacity, each.fraction, each.reboots), coins(each.coins))
            << each.capacity << " " << each.fraction << " " << each.reboots;
    }
    EXPECT_EQ(earnings.repair(), coins(150));
}

}  // namespace
}  // namespace taffyton
