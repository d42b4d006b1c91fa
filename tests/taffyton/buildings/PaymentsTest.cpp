/*
 * Checks that collecting and repairing both return an amount and add that same amount to the
 * player's coins. The bonus depends on the reboot count held in the credits.
 */
#include <gtest/gtest.h>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "support/LibraryFixture.hpp"
#include "taffyton/buildings/Earnings.hpp"
#include "taffyton/config/Tuning.hpp"

namespace taffyton {
namespace {

struct PaymentsTest : qz::test::LibraryFixture {
    PaymentsTest() {
        config.credits = [](const qz::QZTagsManager&) {
            return qz::QZCreditsConfig{{std::string(kCreditSoftCurrency), 1000},
                                       {std::string(kAmountReboots), 2}};
        };
    }

    double balance() { return library().credits.getCredits(kCreditSoftCurrency); }

    RebootTuning reboot{.productionBonusFraction = 0.25};
    BreakTuning breaks{.rewardInSC = 150};
};

TEST_F(PaymentsTest, PayIntoTheCoinsWhatTheyAnswerWithTheBonusOfTheRebootsMadeSoFar) {
    Payments payments(library().credits, reboot, breaks);
    // Half of 100 is 50, and two reboots at 0.25 each make it 50 * 1.5 = 75.
    EXPECT_EQ(payments.collection(100, 0.5), coins(75));
    EXPECT_EQ(balance(), 1075);
    // The repair reward stays at 150, without the bonus for the two reboots.
    EXPECT_EQ(payments.repair(), coins(150));
    EXPECT_EQ(balance(), 1225);

    // The same Payments object must notice the new count, so it is read at the collection and not
    // kept from construction. The fraction of 2 counts as 1, which gives 100.
    library().credits.setCredits(kAmountReboots, 0);
    EXPECT_EQ(payments.collection(100, 2), coins(100));
    EXPECT_EQ(balance(), 1325);
}

}  // namespace
}  // namespace taffyton
