/*
 * Plays castle upgrades through taps, restarts and clock jumps, and checks the price, the builder,
 * the popups and what the saves keep. The usual path sets a level and coins, taps the castle and
 * its priced button, then moves the clock with restart() or jump(). A finished upgrade waits until
 * the castle or its balloon is tapped. The level is itself a balance, kCentralBuildingLevel, set
 * in the same way as the coins.
 */
#include "support/BuildingsFixture.hpp"

namespace taffyton::test {
namespace {

class Castle : public BuildingsFixture {
protected:
    Castle() { driver().holdClock(); }

    void begin(int level, double coinsOwned) {
        // The house brings the one builder that an upgrade needs.
        saveBuilding("gingerbread_house", kLeftPlot);
        setBalance({kCentralBuildingLevel, static_cast<double>(level)});
        setBalance(coins(coinsOwned));
    }
    void select() {
        tap(kCastle);
        awaitPanel();
    }
    void upgrade(const std::string& shownPrice) {
        select();
        // The label includes the price, so shownPrice must be written as the button shows it,
        // thousands separator included.
        driver().tapButton("upgrade: " + shownPrice);
    }
};

TEST_F(Castle, AnUpgradeIsPaidOnceRunsThroughRestartsAndEnlargesThePark) {
    begin(2, 5000);
    EXPECT_EQ(balloonOf(kCastle), "icon_upgrade");
    upgrade("4,000");
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(stateOf(kCastle), "upgrading");

    // An upgrade begun with the clock a year ahead takes no longer than itself.
    restart(-kYear);
    EXPECT_EQ(stateOf(kCastle), "upgrading");
    restart(2700);
    EXPECT_EQ(balloonOf(kCastle), "icon_builder");
    EXPECT_EQ(freeWorkers(), 0);
    EXPECT_EQ(building(kCastle).getHurryCost(), 5);

    restart(50 * kYear);
    restart();
    EXPECT_EQ(stateOf(kCastle), "waitingUpgradeClaim");
    EXPECT_EQ(freeWorkers(), 1);
    tapBalloon(kCastle);
    EXPECT_EQ(game().castle.getCurrentGridSize(), 17);
    EXPECT_EQ(dismissPopup(), "Screens.Popups.CastleUpgradedPopup");

    restart();
    EXPECT_EQ(stateOf(kCastle), "idle");
    EXPECT_EQ(building(kCastle).prettyName(), "Candy Castle lvl 3");
    EXPECT_EQ(balance(), 1000);
}

TEST_F(Castle, NothingIsBoughtWithoutABuilder) {
    // begin() is skipped, so there is no builder, while the 1000 coins would cover the price.
    upgrade("500");
    EXPECT_EQ(dismissPopup(), "Screens.Popups.NotEnoughWorkersPopup");
    EXPECT_EQ(stateOf(kCastle), "idle");
    EXPECT_EQ(balance(), 1000);
}

TEST_F(Castle, NothingIsBoughtWithoutTheCoins) {
    begin(1, 499);
    upgrade("500");
    EXPECT_EQ(dismissPopup(), "Screens.Popups.NotEnoughCurrencyPopup");
    EXPECT_EQ(stateOf(kCastle), "idle");
    EXPECT_EQ(balance(), 499);
}

TEST_F(Castle, ARestoredUpgradeThatWaitsForABuilderIsNotChargedAgain) {
    begin(2, 5000);
    const int ride = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::Building);
    // The restart finds this clock for the castle, but the ride holds the only builder, so the
    // castle comes up idle.
    game().buildingClocks.get(4).clocks.setClock("central", 3'600'000);
    restart();
    select();
    ASSERT_EQ(stateOf(kCastle), "idle");

    // The builder is free, and the castle's clock has yet to tick.
    building(ride).hurry();
    building(kCastle).runSelectedAction();
    EXPECT_EQ(stateOf(kCastle), "upgrading");
    // A new upgrade from level 2 costs 4,000 and would leave 1000.
    EXPECT_EQ(balance(), 5000);
}

TEST_F(Castle, TheHighestLevelOffersNothingMore) {
    begin(6, 500'000);
    upgrade("500,000");
    driver().back();
    jump(86'400);
    tap(kCastle);
    EXPECT_EQ(dismissPopup(), "Screens.Popups.MaxLevelReachedPopup");
    EXPECT_EQ(game().castle.level(), 7);
    EXPECT_FALSE(building(kCastle).selectedAction());
    EXPECT_EQ(building(kCastle).progress(), nullptr);
    EXPECT_EQ(balloonOf(kCastle), "");
}

}  // namespace
}  // namespace taffyton::test
