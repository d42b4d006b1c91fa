/*
 * Plays the park screen with taps, drags, the back key and signals on the bus, and checks
 * selection, camera limits, placing, the reboot and the figures of events. The helpers reach the
 * model, the camera and the selection through park(). Buildings that a test wants in the park are
 * therefore saved before the first helper that needs it, or, for a reboot, before the signal that
 * starts its animation. Changes that take time are followed by settle, wait or waitFor before they
 * are checked.
 */
#include "taffyton/screens/game/ContentGame.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/ParkFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Placement.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/Signals.hpp"
#include "taffyton/park/FreeSpots.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/game/GameEventDecision.hpp"
#include "taffyton/screens/game/GameEventFind.hpp"

namespace taffyton::test {
namespace {

using engine::Vec2;
using testing::ElementsAre;

struct ContentGameTest : ParkFixture {
    qz::QZNotification& bus() { return game().library.bus; }
    Isometric& model() { return park().scrollableGrid().model(); }
    Vec2 viewCenter() { return park().scrollableGrid().controller().viewCenter(); }
    std::shared_ptr<Building> selected() { return park().selection().selectedBuilding(); }

    // True only if the building was placed at once. The id must be one that the catalog knows,
    // since the result of find is dereferenced.
    bool create(std::string_view id) {
        park();
        return game().park.place(*game().catalog.find(id), false) == Placing::Placed;
    }
    void tapAndSettle(Vec2 point) {
        driver().tap(point);
        settle();
    }

    /// A find for the first ride or stand that is open.
    void announceFind() {
        // The park needs a ride or stand before this is called, because the find is announced for
        // the first of its productives.
        const FindEventRecord find{.character = "mapevent_kid1", .productiveType = "stand_hotdog"};
        bus().notify(kFindNew, find, *game().park.productives().at(0));
    }
    template <class Figure>
    std::ptrdiff_t figures() {
        // Counts what the model holds at this moment, so a figure that is still on its way out
        // counts too.
        return std::ranges::count_if(model().builders(), [](const BuilderPtr& builder) {
            return dynamic_cast<const Figure*>(builder.get()) != nullptr;
        });
    }
};

TEST_F(ContentGameTest, ANewParkFollowsTheLoadingScreenWithTheCastleInViewAndMusicPlaying) {
    // At 4.9 seconds the loading screen is still the only one. The state with the castle in it is
    // read later, after viewCenter has gone through park().
    driver().wait(4900);
    EXPECT_THAT(driver().state().screens, ElementsAre(qz::kLoadingScreenPath));
    EXPECT_EQ(viewCenter(), (Vec2{0, -274}));  // a little above the castle's middle
    const playtest::State state = driver().state();
    ASSERT_EQ(state.buildings.size(), 1U);
    EXPECT_EQ(state.buildings[0].id, "central");
    EXPECT_TRUE(game().library.audio.isPlaying(game().sounds.bgmGame));
    EXPECT_TRUE(game().library.audio.isPlaying(game().sounds.bgmSmallPark));

    driver().tap({state.buildings[0].x, state.buildings[0].y});
    EXPECT_EQ(selected(), park().centralBuilding());
    EXPECT_TRUE(game().library.audio.isPlaying(game().sounds.building.centralSelected));
}

TEST_F(ContentGameTest, ATouchBecomesADragAtEightUnitsAndThenSelectsNothing) {
    const Vec2 castle = onScreen(park().centralBuilding()->position());
    // The view moves against the finger: a drag by (20, -10) takes its centre from (0, -274) to
    // (-20, -264).
    pan({20, -10}, castle);
    EXPECT_EQ(viewCenter(), (Vec2{-20, -264}));
    EXPECT_EQ(selected(), nullptr);

    driver().press(castle);
    // Seven units along both axes are about 9.9 in a straight line and still count as a tap, so
    // the limit of eight is not held against the straight distance. The press uses the castle's
    // place from before the pan, which is near enough to hit it still.
    driver().move(castle + Vec2{7, 7});
    driver().release(castle + Vec2{7, 7});
    EXPECT_EQ(viewCenter(), (Vec2{-20, -264}));
    EXPECT_EQ(selected(), park().centralBuilding());
}

TEST_F(ContentGameTest, TheCameraMayGoFartherOnceTheCastleHasGrown) {
    park();
    // Far more than the park allows, so the centre stops at the camera's limit and the expected
    // point is that limit.
    pan({-2000, -2000});
    EXPECT_EQ(viewCenter(), (Vec2{41, -207}));

    // The level is stored before the signal goes out, so whoever reacts to the signal and reads
    // the credit finds the new level.
    game().library.credits.setCredits(kCentralBuildingLevel, 3);
    bus().notify(kCastleUpgraded, 3);
    pan({-2000, -2000}, {100, 160});
    EXPECT_EQ(viewCenter(), (Vec2{195, -25}));
    EXPECT_EQ(model().layer(Layer::GrassFloor).numChildren(), 2U);
}

TEST_F(ContentGameTest, ATapPicksTheFrontBuildingAndTheNextTapOrTheBackKeyOnlyDeselects) {
    const int front = saveBuilding("gingerbread_house", {-6, -6});
    saveBuilding("gingerbread_house", {-9, -6});
    const Vec2 overlap = model().getWorldCoordinatesFromGridPosition({-6, -6}) + Vec2{30, -35};
    // Makes sure that the point really lies on both houses; with only one there, picking the front
    // one would prove nothing.
    ASSERT_EQ(driver().engine().physics.queryPoint(overlap).size(), 2U);
    const Vec2 roof = onScreen(overlap);
    tapAndSettle(roof);
    ASSERT_NE(selected(), nullptr);
    EXPECT_EQ(selected()->uniqueId(), front);
    // The bus hands back the answers of its receivers, so this also checks that exactly one of
    // them answers.
    EXPECT_THAT(bus().notify(kIsSomethingSelected), ElementsAre(true));

    tapAndSettle(onScreen(Tile{-12, -12}));
    EXPECT_THAT(bus().notify(kIsSomethingSelected), ElementsAre(false));

    tapAndSettle(roof);
    // The first press of the back key is used up by the selection and raises no alert; only the
    // second one reaches the offer to leave.
    driver().back();
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(driver().state().alert);
    driver().back();
    EXPECT_TRUE(driver().state().alert) << "with nothing selected it offers to leave the game";
}

TEST_F(ContentGameTest, SelectingAnotherBuildingEndsTheFirstSelection) {
    saveBuilding("gingerbread_house", {-6, -6});
    tapAndSettle(onScreen(Tile{-6, -6}));
    // Keeps hold of the house, since selected() names the castle from the next step on.
    const auto house = selected();
    park().centralBuilding()->selectDeselect();
    EXPECT_EQ(selected(), park().centralBuilding());
    EXPECT_FALSE(house->selectedMode());
}

TEST_F(ContentGameTest, ANewBuildingTakesTheNearestFreeSpotAndReplacesOneThatWasNotBought) {
    ASSERT_TRUE(create("gingerbread_house"));
    waitFor("the new house", [this] { return selected() != nullptr; });
    const auto house = selected();
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(house->canPlaceInThisTile());
    EXPECT_EQ(house->position(), (Tile{-6, -6}));
    EXPECT_EQ(house->uniqueId(), 116);

    ASSERT_TRUE(create("stand_hotdog"));
    waitFor("the new stand", [this] { return selected() != nullptr && selected()->id() == "stand_hotdog"; });
    // The first house was never accepted, so the stand takes its place and the house has lost its
    // pages.
    EXPECT_EQ(house->scrollPages(), nullptr);
    EXPECT_EQ(selected()->id(), "stand_hotdog");

    bus().notify(kDeselectCurrent);
    // Taking the stand away may need some time, so the test waits up to three seconds. Only the
    // castle is left then, which is the one building counted below.
    EXPECT_TRUE(driver().waitUntil([this] { return selected() == nullptr; }, 3000)) << "the stand stayed";
    EXPECT_EQ(game().park.all().size(), 1U);
}

TEST_F(ContentGameTest, NothingIsCreatedOrLeftSelectedInAFullPark) {
    for (const Tile tile : {Tile{-12, -6}, {-9, -6}, {-6, -12}, {-6, -9}, {-6, -6}}) {
        saveBuilding("gingerbread_house", tile);
    }
    EXPECT_FALSE(create("lollipop_wheel"));
    // Five houses and the castle make six, so the refused wheel has left nothing behind.
    EXPECT_EQ(game().park.all().size(), 6U);
    EXPECT_EQ(selected(), nullptr);
}

TEST_F(ContentGameTest, TheLargestParkHasRoomForAllThatTheShopSells) {
    const TileRange area = usableSquare(castleLevelInfo(kMaxCastleLevel).gridSize);
    for (const auto& kinds : {game().catalog.stands(), game().catalog.shopBuildings()}) {
        for (const BuildingConfig& kind : kinds) {
            const Shape shape = Shape::square(sizeOf(kind.type));
            for (int count = 0; count < kind.maxAmount(kMaxCastleLevel); ++count) {
                // Fills the park greedily, one building at a time, beside the castle that is there
                // already. The builder inserted below occupies its tiles, so the next search has
                // to find another spot.
                const auto spot = nearestFreeSpot(model(), shape, area, {});
                ASSERT_TRUE(spot) << kind.id;
                model().insertBuilder(std::make_shared<Builder>(
                    BuilderConfig{.position = *spot, .shape = shape, .occupiesTiles = true}));
            }
        }
    }
}

TEST_F(ContentGameTest, TheRebootReplacesTheParkBehindABlockerAndEndsAStubbornPlacement) {
    saveBuilding("gingerbread_house", {-6, -6});
    game().library.credits.setCredits(kCentralBuildingLevel, 3);
    game().library.credits.setCredits(kCreditHardCurrency, 0);
    // Taken before the second house is created. After the reboot the saved house is gone as well,
    // which leaves one builder fewer than this.
    const std::size_t builders = model().builders().size();
    // Holding the old castle keeps it alive, so the new one cannot get the same address and pass
    // for it below.
    const auto oldCastle = park().centralBuilding();
    create("gingerbread_house");
    waitFor("the new house", [this] { return selected() != nullptr; });
    // With no hard currency left the placement is not completed. Closing the popups and asking for
    // a deselection does not end it either, as the assertion below confirms, and so the reboot has
    // to.
    selected()->placement()->accept();
    game().stacks.popups->popAllContents();
    bus().notify(kDeselectCurrent);
    ASSERT_NE(selected(), nullptr);

    // The level and the saved buildings are set back before the animation starts, so that the new
    // park is made from them.
    game().library.credits.setCredits(kCentralBuildingLevel, 1);
    bus().notify(kWillReboot);
    game().savedBuildings.reseed();
    bus().notify(kStartRebootUniverseAnimation);
    driver().wait(6000);
    EXPECT_EQ(selected(), nullptr);
    EXPECT_FALSE(driver().state().shows("Gingerbread House")) << "the panel of the old selection is still up";
    driver().back();
    EXPECT_TRUE(driver().state().alert) << "the old selection still holds the back key";
    driver().tapButton("Keep playing");
    EXPECT_NE(park().centralBuilding(), oldCastle);
    EXPECT_EQ(model().builders().size(), builders - 1);
    EXPECT_EQ(model().worldBounds().xMax, 281);

    const Vec2 castle = onScreen(park().centralBuilding()->position());
    // The blocker still swallows this tap. The same tap selects the castle once a further 2.1
    // seconds have passed.
    driver().tap(castle);
    EXPECT_EQ(selected(), nullptr);
    driver().wait(2100);
    driver().tap(castle);
    EXPECT_EQ(selected(), park().centralBuilding());
}

TEST_F(ContentGameTest, EachKindOfFigureStandsOnceHoweverOftenItIsAnnounced) {
    saveBuilding("stand_hotdog", {-6, -6});
    park();
    for (int announcement = 0; announcement < 3; ++announcement) {
        announceFind();
        bus().notify(kDecisionNew, DecisionRecord{});
        driver().wait(1000);
    }
    EXPECT_EQ(figures<GameEventFind>(), 1);
    EXPECT_EQ(figures<GameEventDecision>(), 1);

    // Once a decision has been dealt with, the next one gets a figure of its own.
    bus().notify(kDecisionCleared);
    bus().notify(kDecisionNew, DecisionRecord{});
    // The figure of the cleared decision is still in the model, as no time has passed since, so
    // the count is two.
    EXPECT_EQ(figures<GameEventDecision>(), 2);
}

TEST_F(ContentGameTest, TheRebootForgetsAFindFigureThatWasNeverTapped) {
    saveBuilding("stand_hotdog", {-6, -6});
    park();
    announceFind();
    waitFor("the find's figure", [this] { return figures<GameEventFind>() == 1; });

    const auto oldCastle = park().centralBuilding();
    bus().notify(kWillReboot);
    game().savedBuildings.reseed();
    // Reseeding has dropped the stand. It is saved again before the animation starts, because
    // announceFind needs a productive in the new park.
    saveBuilding("stand_hotdog", {-6, -6});
    bus().notify(kStartRebootUniverseAnimation);
    // Waits just until the new castle is there, and no longer, so that the old figure has not yet
    // left.
    ASSERT_TRUE(driver().waitUntil([&] { return park().centralBuilding() != oldCastle; }, 6000));
    // The old figure is still on its way out; the next find must not wait for it.
    announceFind();
    EXPECT_EQ(figures<GameEventFind>(), 2);
}

TEST_F(ContentGameTest, ABuildWithoutAStorePageNeverComplainsThatItCannotBeRated) {
    park();
    EXPECT_TRUE(game().library.interactions.perform("rateInteraction"));
    // A result of true does not rule out a message, so an alert gets 100 milliseconds to show up.
    driver().wait(100);
    EXPECT_FALSE(driver().state().alert);
}

}  // namespace
}  // namespace taffyton::test
