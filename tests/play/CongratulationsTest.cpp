/*
 * Checks how the level-up, castle and message popups close, and what they leave behind. Popups
 * stack: going back removes the top one without its action, while its button also runs that
 * action, such as opening the shop or calling onClose.
 */
#include "support/PopupsFixture.hpp"
#include "taffyton/screens/popups/GenericPopup.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Field;

class Congratulations : public PopupsFixture {};

TEST_F(Congratulations, BuyingTheRideThatEarnsALevelLeadsToTheShop) {
    saveBuilding("gingerbread_house", kLeftPlot);
    buy("licorice_carousel", kRightPlot);
    settle();
    EXPECT_TRUE(shows("Level Up!"));
    EXPECT_THAT(driver().state().texts, Contains(Field(&playtest::State::Text::text, "2")));

    // A second rise stacks, and closes on its own.
    game().navigator.showLevelUp(3);
    settle();
    goBack();
    EXPECT_THAT(openPopups(), ElementsAre("XPLevelUpPopup"));
    // Going back skipped the trip to the shop, which only the button makes.
    EXPECT_TRUE(game().stacks.shop->isEmpty());

    choose("Check it out!");
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_FALSE(game().stacks.shop->isEmpty());
}

TEST_F(Congratulations, ClaimingAnUpgradeShowsTheCastleAndTheLastOneTheTrophy) {
    saveBuilding("gingerbread_house", kLeftPlot);
    // Two below the top, so the first claim lands one short of kMaxCastleLevel and the second
    // reaches it.
    setBalance({kCentralBuildingLevel, kMaxCastleLevel - 2});
    setBalance(coins(1'000'000));
    const auto upgrade = [this] {
        building(kCastle).runSelectedAction();
        // A year outlasts the upgrade, so the tap that follows claims it.
        jump(kYear);
        tap(kCastle);
        settle();
    };

    upgrade();
    EXPECT_TRUE(shows("Castle Upgraded!"));
    choose("OK!");
    upgrade();
    EXPECT_THAT(openPopups(), ElementsAre("MaxLevelReachedPopup"));
    goBack();
    EXPECT_TRUE(popups().isEmpty());
}

class Messages : public PopupsFixture {};

TEST_F(Messages, OnlyTheButtonRunsOnClose) {
    park();
    int closes = 0;
    showMessage(popups(), game().screens, {.onClose = [&] { ++closes; }});
    settle();
    goBack();
    EXPECT_EQ(closes, 0);

    showMessage(popups(), game().screens, {.onClose = [&] { ++closes; }});
    settle();
    choose("OK");
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(popups().isEmpty());
}

TEST_F(Messages, AFingerThatLiftsAfterThePopupHasBeenCoveredDoesNothing) {
    park();
    int closes = 0;
    showMessage(popups(), game().screens, {.onClose = [&] { ++closes; }});
    settle();
    // The button is copied before the level-up covers it, so that press and release land on the
    // same point.
    const auto ok = *driver().state().button("OK");
    driver().press({ok.x, ok.y});
    game().navigator.showLevelUp(2);
    driver().release({ok.x, ok.y});
    settle();
    EXPECT_EQ(closes, 0);
    // The lifted finger closed neither popup: the message still lies beneath the level-up.
    EXPECT_THAT(openPopups(), ElementsAre("Generic", "XPLevelUpPopup"));
}

}  // namespace
}  // namespace taffyton::test
