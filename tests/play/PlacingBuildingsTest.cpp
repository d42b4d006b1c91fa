/*
 * Plays the life of a building on the map: placing it, buying or declining it, dragging it, and
 * what of it survives a restart. A building being placed stands on the grid before it is paid for,
 * and the tests compare the live building, the saved record, the balances and the free builders to
 * see that these agree. Builders come from gingerbread houses, so most tests save one first. Time
 * moves by jump() and restart(), and the clock is held where a running construction must not end
 * meanwhile.
 */
#include "qzkivolibrary/economy/QZShop.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/common/Signals.hpp"

namespace taffyton::test {
namespace {

class PlacingBuildings : public BuildingsFixture {
protected:
    // Works only while the building is being placed, since the page must have its build buttons.
    bool isLocked(int uniqueId) {
        return pageOf(uniqueId).buildButtons()->acceptButton().currentState() ==
               BuildButtons::AcceptState::Locked;
    }
    // Asks by kind and not by id, so it can also be used once the building is gone.
    bool isOnGrid(std::string_view id) { return !context().park.allOfKind(id).empty(); }
    // The building must have a record, for the result of find() is used unchecked. This is the
    // saved position, which lags behind the live one during a drag.
    Tile savedPosition(int uniqueId) { return game().savedBuildings.find(uniqueId)->position; }
    /// What the builders' counter at the top says: free builders out of all.
    std::string buildersCounter() {
        driver().wait(50);
        for (const auto& text : driver().state().texts) {
            // The counter is recognised by its place near the top and by the slash in it, as in
            // "0/1"; other texts there are passed over.
            if (std::abs(text.x - 186) < 30 && text.y < 50 && text.text.find('/') != std::string::npos)
                return text.text;
        }
        return "";
    }
};

TEST_F(PlacingBuildings, EachHouseCostsTheNextPriceAndLendsABuilder) {
    setBalance(gems(30));
    std::vector<std::string> bought;
    const auto listener = context().bus.registerListener(
        qz::kNotificationDidBuy, [&](const qz::Product& product) { bought.push_back(product.name); });
    buy("gingerbread_house", kLeftPlot);
    // The first house costs 10 gems and the second 20, which uses up the 30 exactly.
    EXPECT_EQ(balance(kCreditHardCurrency), 20);
    const int second = buy("gingerbread_house", kRightPlot);
    EXPECT_EQ(balance(kCreditHardCurrency), 0);
    buy("stand_cottoncandy", kFrontPlot);
    EXPECT_THAT(bought, testing::ElementsAre("Bought : Gingerbread House 1", "Bought : Gingerbread House 2",
                                             "Bought SC Building : Cotton Candy Stand"));

    // The stand keeps one of the two builders busy and is quickly built. Holding the clock stops
    // it from finishing over the restart, which would leave 2 free builders instead of 1.
    driver().holdClock();
    restart();
    EXPECT_EQ(building(second).position(), kRightPlot);
    EXPECT_EQ(freeWorkers(), 1);
}

TEST_F(PlacingBuildings, AcceptIsLockedOnTakenTilesAndUntilABuilderIsFree) {
    saveBuilding("gingerbread_house", kLeftPlot);
    buy("stand_cottoncandy", kRightPlot);
    const int second = place("stand_hotdog");
    drag(second, kFrontPlot);
    EXPECT_TRUE(isLocked(second));
    // The tiles are free but the one builder is still at the first stand, so accepting opens the
    // workers popup and charges nothing: 1000 - 50 stays 950.
    accept(second);
    EXPECT_EQ(balance(), 950);
    EXPECT_EQ(dismissPopup(), "Screens.Popups.NotEnoughWorkersPopup");

    jump(5);
    EXPECT_FALSE(isLocked(second));
    // Now the builder is free and the house's tiles are the only obstacle.
    drag(second, kLeftPlot);
    EXPECT_TRUE(isLocked(second));
    accept(second);
    EXPECT_EQ(balance(), 950);
    EXPECT_EQ(dismissPopup(), "");

    drag(second, kFrontPlot);
    accept(second);
    // Both conditions hold at last, and the stand's 150 coins are taken once.
    EXPECT_EQ(balance(), 800);
    EXPECT_EQ(savedPosition(second), kFrontPlot);
}

TEST_F(PlacingBuildings, TheBuildersCounterDropsADeclinedHouse) {
    saveBuilding("gingerbread_house", kLeftPlot);
    saveBuilding("lollipop_wheel", kRightPlot, BuildingState::Building);
    park();
    EXPECT_EQ(buildersCounter(), "0/1");
    const int house = place("gingerbread_house");
    jump(40);  // the wheel is built meanwhile, and its builder comes back
    EXPECT_EQ(buildersCounter(), "2/2") << "a house being placed lends its builder";
    // Declining takes the lent builder out of both numbers.
    tap(pageOf(house).buildButtons()->declineButton());
    EXPECT_EQ(buildersCounter(), "1/1");
}

// A paid upgrade that waited for a builder takes the one of the house being placed, which needs none itself.
TEST_F(PlacingBuildings, AHouseWhoseBuilderIsBorrowedWhilePlacedCanStillBeBought) {
    saveBuilding("gingerbread_house", kLeftPlot);
    saveBuilding("lollipop_wheel", kRightPlot, BuildingState::Building);
    setBalance({kCentralBuildingLevel, 2});
    setBalance(gems(30));
    // Puts the castle's upgrade clock into the saved set, so that after the restart an upgrade is
    // waiting while the wheel holds the only builder.
    game().buildingClocks.get(4).clocks.setClock("central", 3'600'000);
    driver().holdClock();
    restart();
    ASSERT_EQ(stateOf(kCastle), "idle");

    const int house = place("gingerbread_house");
    // Lets the castle take the builder that the unbought house has just lent, without the wheel
    // getting any nearer to its end.
    jump(0);
    ASSERT_EQ(stateOf(kCastle), "upgrading");
    ASSERT_EQ(freeWorkers(), 0);
    accept(house);
    EXPECT_EQ(dismissPopup(), "");
    EXPECT_EQ(stateOf(house), "idle");
    // As the second house it costs 20 of the 30 gems.
    EXPECT_EQ(balance(kCreditHardCurrency), 10);
}

TEST_F(PlacingBuildings, ADeclinedBuildingLeavesNothingBehind) {
    saveBuilding("gingerbread_house", kLeftPlot);
    // Counted before any placing, so that a forgotten record shows even when the grid looks empty.
    const int records = game().savedBuildings.len();
    // The last way gives no answer at all: the game restarts a year later with the ride still
    // being placed.
    const std::function<void(int)> waysOut[] = {
        [&](int ride) { tap(pageOf(ride).buildButtons()->declineButton()); }, [&](int ride) { tap(ride); },
        [&](int) { driver().back(); }, [&](int) { context().bus.notify(kDontBuild); },
        [&](int) { restart(kYear); }};
    for (const auto& decline : waysOut) {
        decline(place("lollipop_wheel"));
        EXPECT_FALSE(isOnGrid("lollipop_wheel"));
        // Exactly one listener answers, and it says that nothing is selected.
        EXPECT_THAT(context().bus.notify(kIsSomethingSelected), testing::ElementsAre(false));
    }
    EXPECT_TRUE(isOnGrid("gingerbread_house"));
    EXPECT_EQ(game().savedBuildings.len(), records);
    EXPECT_EQ(balance(), 1000);
}

TEST_F(PlacingBuildings, AfterAFailedPurchaseOnlyTheDeclineButtonGivesUp) {
    saveBuilding("gingerbread_house", kLeftPlot);
    setBalance(coins(299));
    const int ride = buy("lollipop_wheel", kFrontPlot);
    EXPECT_EQ(dismissPopup(), "Screens.Popups.NotEnoughCurrencyPopup");
    // Before a purchase was tried, a tap on the ride itself would have declined it; now it must
    // stay in its "build" state.
    tap(ride);
    EXPECT_EQ(stateOf(ride), "build");
    EXPECT_EQ(balance(), 299);
    tap(pageOf(ride).buildButtons()->declineButton());
    EXPECT_FALSE(isOnGrid("lollipop_wheel"));
}

// However the notice was closed, the back key then declines the building, as it does before a purchase.
TEST_F(PlacingBuildings, AfterAFailedPurchaseTheBackKeyDeclines) {
    saveBuilding("gingerbread_house", kLeftPlot);
    setBalance(coins(299));
    for (const bool byItsCross : {true, false}) {
        SCOPED_TRACE(byItsCross ? "closed by its cross" : "closed by the back key");
        buy("lollipop_wheel", kFrontPlot);
        settle();
        ASSERT_EQ(driver().state().screens.back(), "Screens.Popups.NotEnoughCurrencyPopup");
        if (byItsCross) {
            driver().tapButton("bt_close_notpressed");
        } else {
            driver().back();
        }
        settle();
        // Closing the notice must not decline the wheel by itself, or the back key below would
        // prove nothing. The wheel has to be gone by the end of the round, since the next one buys
        // it again on the same plot.
        ASSERT_TRUE(isOnGrid("lollipop_wheel"));
        driver().back();
        EXPECT_TRUE(driver().waitUntil([this] { return !isOnGrid("lollipop_wheel"); }, 3000))
            << "the back key did not give up the wheel";
    }
}

TEST_F(PlacingBuildings, ANewBuildingDoesNotTakeOverTheClockOfALostOne) {
    saveBuilding("gingerbread_house", kLeftPlot);
    // Leaves a run-out clock under the building's name in each of the saved sets, so that no set
    // could supply a good one.
    const auto loseClocks = [this](int uniqueId) {
        for (int set = 1; set <= BuildingClocks::kSetCount; ++set) {
            game().buildingClocks.get(set).clocks.setClock("productive-" + std::to_string(uniqueId), 0);
        }
    };
    // Both take thirty seconds to build.
    for (const auto& [id, plot] : {std::pair{"lollipop_wheel", kRightPlot}, {"stand_hotdog", kFrontPlot}}) {
        park();
        // The next id is foretold as the number of records plus one, and has to be worked out anew
        // in each round because the purchase adds a record.
        loseClocks(game().savedBuildings.len() + 1);
        const int building = buy(id, plot);
        // After 20 of 30 seconds it must still be under construction; had it taken over the old
        // clock, it would be finished.
        jump(20);
        EXPECT_EQ(stateOf(building), "building") << id;
        jump(20);  // which frees the builder
    }
}

TEST_F(PlacingBuildings, ADragMovesByWholeTilesWithinTheParkAndIsSavedOnDeselection) {
    const int ride = saveBuilding("lollipop_wheel", kFrontPlot);
    tap(ride);
    const engine::Vec2 from = lookAt(ride);
    // One tile along the row on the screen: half a tile's diagonal across and half a diagonal
    // down.
    const engine::Vec2 alongRow{-kHorzDiagSize / 2, kVertDiagSize / 2};
    driver().press(from);
    // Offsets count from the press, not from the last move, and part of a tile is dropped: from
    // row -6, 1.05 gives -5, while -0.95 gives -6 again. The ends are held within the park, so 4
    // tiles stop at -5 and -9 tiles at -12.
    for (const auto& [tiles, row] :
         {std::pair{0.9, -6}, {1.05, -5}, {-0.95, -6}, {-1.2, -7}, {4, -5}, {-9, -12}}) {
        driver().move(from + alongRow * tiles);
        EXPECT_EQ(building(ride).position(), (Tile{row, -6})) << tiles;
    }
    driver().release(from + alongRow * -9);
    // Letting go moves only the live building; the record changes with the tap that deselects it.
    EXPECT_EQ(savedPosition(ride), kFrontPlot);

    tap(ride);
    EXPECT_FALSE(building(ride).selectedMode());
    EXPECT_EQ(savedPosition(ride), kRightPlot);
}

TEST_F(PlacingBuildings, ABreakdownInMidDragPutsTheBuildingBackFromTakenTiles) {
    saveBuilding("gingerbread_house", kLeftPlot);
    const std::pair<int, Tile> victims[] = {{saveBuilding("lollipop_wheel", kRightPlot), kRightPlot},
                                            {saveBuilding("stand_hotdog", kFrontPlot), kFrontPlot}};
    for (const auto& [victim, home] : victims) {
        tap(victim);
        driver().press(lookAt(victim));
        driver().move(onScreen(kLeftPlot));
        // The building must be hanging over the house's tiles when it breaks, or there would be
        // nothing to put back.
        ASSERT_FALSE(building(victim).canPlaceInThisTile());

        producer(victim).setBroken();
        // The finger is still down after the breakdown. Neither this move nor the release may
        // carry the building back over the house.
        driver().move(onScreen(kLeftPlot) + engine::Vec2{1, 1});
        driver().release(onScreen(kLeftPlot));
        EXPECT_EQ(building(victim).position(), home);
        EXPECT_EQ(savedPosition(victim), home);
        EXPECT_EQ(stateOf(victim), "broken");
    }
}

TEST_F(PlacingBuildings, PaintAndThemeLastThroughARestart) {
    const int ride = saveBuilding("lollipop_wheel", kFrontPlot);
    building(ride).paint(7);
    context().bus.notify(kSkinChanged, "berry");
    // The game is loaded again, so the values below can come only from what was saved.
    restart();
    EXPECT_EQ(building(ride).colorIndex(), 7);
    EXPECT_EQ(building(ride).decorationSkin(), "berry");
}

TEST_F(PlacingBuildings, BalloonsHideForASelectionAndLetADragPanTheMap) {
    const int ride = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::WaitingForStart);
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    const qz::ButtonBasic& balloon = pageOf(ride).balloon()->button();
    tap(house);
    awaitPanel();
    EXPECT_FALSE(balloon.isShowing());
    driver().back();
    // The ride is brought back into view before its balloon is awaited.
    lookAt(ride);
    EXPECT_TRUE(driver().waitUntil([&] { return balloon.isShowing(); }, 3000))
        << "the balloon did not come back";

    const engine::Vec2 before = balloon.localToContent();
    // The drag begins on the balloon itself. The map must follow it, and the ride must not take
    // the gesture for a tap and start.
    pan({30, 0}, before);
    driver().wait(100);
    EXPECT_GT(balloon.localToContent().x, before.x);
    EXPECT_EQ(stateOf(ride), "watingForStart");
}

TEST_F(PlacingBuildings, AFindMarksTheFinishedBuildingsOfItsKind) {
    const int target = saveBuilding("stand_hotdog", kFrontPlot);
    const int unfinished = saveBuilding("stand_hotdog", kLeftPlot, BuildingState::Building);
    const int other = saveBuilding("stand_soda", kRightPlot);
    lookAt(target);
    // The event names a single building, but the mark is meant for finished ones of its kind: the
    // stand under construction and the soda stand get none.
    context().bus.notify(kFindSelected, producer(target));
    driver().wait(400);
    EXPECT_EQ(pageOf(unfinished).gameEventBalloon(), nullptr);
    EXPECT_EQ(pageOf(other).gameEventBalloon(), nullptr);

    const Pickable* answer = nullptr;
    const auto listener =
        context().bus.registerListener(kFindProcess, [&](Pickable& tapped) { answer = &tapped; });
    // Tapping the mark sends out the building itself, which is compared by address, so another
    // stand of the same kind would not pass.
    tap(pageOf(target).gameEventBalloon()->button());
    EXPECT_EQ(answer, &building(target));
    context().bus.notify(kFindCleared);
    EXPECT_EQ(pageOf(target).gameEventBalloon(), nullptr);
}

}  // namespace
}  // namespace taffyton::test
