/*
 * Plays the shop from the outside, with taps at screen points and on named buttons, and judges it
 * by the texts on screen, the credits, the buildings in the park and the screen stacks. A test
 * first sets its options, then open() goes to the park and brings up the hub, a card leads on to a
 * table page, and slot() aims at the cells there. A building picked from a cell waits in the park
 * until acceptPlacement() confirms it, which is when it is charged. The fixture's own tap(),
 * back() and swipe() settle afterwards, while tests of fades and locks call the driver directly to
 * act in mid animation.
 */
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <random>

#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/DebugAds.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/buildings/BuildButtons.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/buildings/BuildingMainGroup.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/screens/shop/BuildingCell.hpp"
#include "taffyton/screens/shop/ContentPreShop.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/screens/shop/TablePages.hpp"

namespace taffyton::test {
namespace {

using engine::TouchPhase;
using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

constexpr Vec2 kBuildersCounter{186, 27};
constexpr Vec2 kCastleOffer{240, 286};
constexpr Vec2 kBackButton{30, 67};
constexpr Vec2 kCloseButton{450, 67};
constexpr Vec2 kLeftArrow{25, 177};
constexpr Vec2 kRightArrow{455, 177};

/// The middle of a table page's cell, from 0.
constexpr Vec2 slot(int index) {
    return {90.0 + 100 * index, 177};
}

class ShopTest : public ParkFixture {
protected:
    // A default that a test may replace: a later playAtLevel() overwrites the whole tuning
    // override, as long as it comes before park() or open().
    ShopTest() { playAtLevel(1); }

    /// Before the game starts. The player stays at that level whatever they build.
    void playAtLevel(int level, int gems = 100) {
        // Eleven thresholds give levels 1 to 12, the range that the level must keep to. The first
        // level - 1 of them become 0 and are passed at once: level 3 gives 0, 0, 1000000 and so
        // on, level 12 gives eleven zeros. The million after them is out of reach of what a test
        // builds.
        std::vector<int> thresholds(11, 1'000'000);
        std::fill_n(thresholds.begin(), level - 1, 0);
        // Doubled braces come out as single ones in the JSON; the three single pairs take the
        // thresholds, joined by commas, and the gems.
        options.game.tuningOverride = fmt::format(
            R"({{"PartyBalloons": {{"maxLimit": 0}}, "Gameplay": {{"expLevels": [{}]}},
                 "StartingCredits": {{"SC": 1000, "HC": {}}}}})",
            fmt::join(thresholds, ","), gems);
    }

    void tap(Vec2 point) {
        driver().tap(point);
        settle();
    }
    void tap(std::string_view button) {
        driver().tapButton(button);
        settle();
    }
    void back() {
        driver().back();
        settle();
    }
    void swipe(double distance) {
        // Begins on the cell in slot 1, so a swipe also checks that a drag is not taken for a
        // purchase. A positive distance drags to the right, towards the earlier pages.
        pan({distance, 0}, slot(1));
        settle();
    }
    /// Releases fingers that all went down before the first came up.
    void tapTogether(const std::vector<Vec2>& points) {
        for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            // The finger numbers start from 10 again in the second phase, so that each Ended meets
            // the Began of the same point. The fingers lift in the order of the list, which makes
            // the first point the first to come up.
            for (int finger = 10; const Vec2 point : points)
                driver().engine().input.touch(finger++, phase, point);
        }
        settle();
    }

    void open(std::string_view card = "") {
        // Also called with a game under way: a test may open the shop again after a purchase has
        // closed it. Without a card it stays on the hub.
        park();
        game().navigator.showShop();
        settle();
        if (!card.empty()) tap(card);
    }
    bool isOpen() { return !game().stacks.shop->isEmpty(); }
    template <class Page>
    std::shared_ptr<Page> page() {
        const auto hub = game().stacks.shop->peekContent<ContentShopHub>();
        // Null when the shop is closed. The page lies on the hub's own stack, not on the shop's,
        // so the shop's stack still counts one content while a page is open.
        return hub ? hub->localStack().peekContent<Page>() : nullptr;
    }
    // Needs an open table page, since the pointer is not checked. Pages count from 0.
    int tablePage() { return page<TablePage>()->tableView().scrollPages().controller().focusedIndex(); }
    std::string popup() {
        const auto top = game().stacks.shopPopups->peekContent();
        return top ? top->path() : "";
    }

    /// What is written on the cell in that slot.
    std::vector<std::string> textsOf(int index) {
        std::vector<std::string> texts;
        for (const auto& text : driver().state().texts) {
            // Cells are 100 apart, so less than 50 to either side gives a text to one slot at
            // most: slot 1 takes x between 140 and 240. The limit on y keeps out the top of the
            // screen, where the builders counter at (186, 27) shares that column.
            if (std::abs(text.x - slot(index).x) < 50 && text.y > 90) texts.push_back(text.text);
        }
        return texts;
    }
    double balance(std::string_view credit) { return game().library.credits.getCredits(credit); }
    std::vector<Building*> all(std::string_view id) { return context().park.allOfKind(id); }
    void acceptPlacement(std::string_view id) {
        const auto placed = all(id);
        // Looks for the one still being placed, as finished buildings of the same kind may stand
        // in the park too. The list needs a name of its own because the iterator points into it.
        const auto found = std::ranges::find(placed, BuildingState::Build, &Building::state);
        // A failure here leaves this helper but not the test that called it.
        ASSERT_NE(found, placed.end()) << id;
        tap((*found)->getMainGroupIfExists()->buildButtons()->acceptButton().localToContent());
    }
};

TEST_F(ShopTest, SellsAHouseAStandAndARideWhichArePaidForWhenPlaced) {
    open("Rides");
    EXPECT_THAT(textsOf(0), IsSupersetOf({"Gingerbread House", "0/1", "inst.", "10"}));
    EXPECT_THAT(textsOf(1), IsSupersetOf({"Lollipop Wheel", "0/1", "30s", "300"}));
    tap(slot(0));
    EXPECT_FALSE(isOpen());
    // Picking the house closes the shop and costs nothing yet; the 10 gems go when the placement
    // is accepted.
    EXPECT_EQ(balance(kCreditHardCurrency), 100);
    acceptPlacement("gingerbread_house");
    EXPECT_EQ(balance(kCreditHardCurrency), 90);

    open("Stands");
    tap(slot(0));
    acceptPlacement("stand_cottoncandy");
    // The stand takes 50 of the 1000 coins, and the wheel then 300 of the remaining 950.
    EXPECT_EQ(balance(kCreditSoftCurrency), 950);

    driver().jumpClock(10);
    open("Rides");
    tap(slot(1));
    acceptPlacement("lollipop_wheel");
    EXPECT_EQ(balance(kCreditSoftCurrency), 650);
    EXPECT_FALSE(all("lollipop_wheel").at(0)->cannotBreak());

    open("Rides");
    // The first house raises the price of the next from 10 to 20. The wheel has reached its limit,
    // so tapping its cell neither closes the shop nor brings up a popup.
    EXPECT_THAT(textsOf(0), IsSupersetOf({"1/1", "20"}));
    EXPECT_THAT(textsOf(1), Contains("max!"));
    tap(slot(1));
    EXPECT_TRUE(isOpen());
    EXPECT_EQ(popup(), "");
}

// The park prepares the sheets of the buildings that it holds only, so the hub hands the renderer those of
// everything that its pages offer, the next level's included, as it begins to fade in.
TEST_F(ShopTest, TheHubPreparesTheSheetsOfEveryBuildingThatItsPagesOffer) {
    park();
    engine::Textures& textures = driver().engine().display.textures();
    (void)textures.takeFresh();
    // Not settled on purpose: the textures are collected as soon as the hub is shown. Those made
    // for the park were taken out just before, so what is fresh now comes from the hub.
    game().navigator.showShop();
    const std::vector<engine::TexturePtr> fresh = textures.takeFresh();
    const auto prepared = [&](const BuildingConfig& building) {
        // The list of fresh textures was taken earlier, so a sheet that this lookup itself loads
        // cannot pass for a prepared one.
        const auto sheet = context().sheets.newImageSheet(buildingSheet(building)).imageSheet;
        return std::ranges::find(fresh, sheet->texture()) != fresh.end();
    };
    const Catalog& catalog = game().catalog;
    EXPECT_TRUE(prepared(catalog.workerHouse()));
    EXPECT_TRUE(prepared(*catalog.find("candycane_coaster")));
    EXPECT_TRUE(prepared(catalog.stands().front()));
    EXPECT_FALSE(prepared(catalog.rides().back())) << "it is not offered before its level";
}

// The house from the first visit is never accepted. The second open() has to remove it, and its
// cell must count 0/1 at the first price of 10 again.
TEST_F(ShopTest, OpeningTakesBackABuildingThatIsBeingPlaced) {
    open("Rides");
    tap(slot(0));
    ASSERT_EQ(all("gingerbread_house").size(), 1);
    open("Rides");
    EXPECT_THAT(all("gingerbread_house"), IsEmpty());
    EXPECT_THAT(textsOf(0), IsSupersetOf({"0/1", "10"}));
}

TEST_F(ShopTest, TheNextLevelsItemsAreLockedAndOnlyThoseForCoinsAreSecret) {
    open("Rides");
    EXPECT_THAT(textsOf(2), IsSupersetOf({"???", "Requires  ", "2", "600"}));
    EXPECT_THAT(textsOf(3), IsSupersetOf({"Candy Cane Coaster", "Requires  ", "2", "20"}));
    // Without an arrow the four cells are the whole table, two on offer and two locked.
    EXPECT_EQ(driver().state().button("bt_arrow_notpressed"), nullptr);

    tap(slot(3));
    EXPECT_EQ(popup(), "Screens.Popups.NotEnoughXPLevelPopup");
    // Closes the popup alone; the page beneath must still be there.
    back();
    EXPECT_EQ(popup(), "");
    EXPECT_TRUE(page<ContentShopBuildings>());
    EXPECT_THAT(all("candycane_coaster"), IsEmpty());
}

TEST_F(ShopTest, AHouseAtItsLimitAsksForABiggerCastleWhileThereIsOne) {
    // Houses at x -12, -9, -6, -3 and 0, which is the limit of five at castle level 6.
    for (int i = 0; i < 5; ++i) saveBuilding("gingerbread_house", {-12 + 3 * i, -12});
    game().library.credits.setCredits(kCentralBuildingLevel, 6);
    open();
    EXPECT_TRUE(driver().state().shows("Upgrade your castle"));
    tap("Rides");
    EXPECT_THAT(textsOf(0), IsSupersetOf({"5/5", "70"}));
    tap(slot(0));
    EXPECT_EQ(popup(), "Screens.Popups.NotEnoughCastleLevelPopup");
    back();

    // The level changes while the rides page is open. The back() above closed the popup, the one
    // below returns to the hub, and tapping the card again shows the page at the new level.
    game().library.credits.setCredits(kCentralBuildingLevel, kMaxCastleLevel);
    back();
    EXPECT_FALSE(driver().state().shows("Upgrade your castle"));
    tap("Rides");
    EXPECT_THAT(textsOf(0), Contains("max!"));
    tap(slot(0));
    EXPECT_EQ(popup(), "");
}

TEST_F(ShopTest, AFullParkKeepsTheShopOpenAndSaysSo) {
    // Four rows by four columns, three apart, make 16 stands and leave no room for the wheel.
    for (int row = -12; row <= -3; row += 3) {
        for (int col = -12; col <= -3; col += 3) saveBuilding("stand_pizza", {row, col});
    }
    open("Rides");
    tap(slot(1));
    EXPECT_EQ(popup(), "Screens.Popups.NotEnoughSpacePopup");
    EXPECT_TRUE(isOpen());
    EXPECT_THAT(all("lollipop_wheel"), IsEmpty());
}

// The single house provides a builder, and the unfinished swing keeps that builder busy, so the
// wheel finds nobody.
TEST_F(ShopTest, ARideWithNobodyToBuildItLeavesThePopupsOwnGemCounterAsTheOnlyOne) {
    saveBuilding("gingerbread_house", {-12, -12});
    saveBuilding("swing_pie", {-6, -12}, BuildingState::Building);
    const auto gemCounters = [&] {
        // Counts texts that read exactly 100, the gems at the start. This works because nothing is
        // charged in this test.
        return std::ranges::count(driver().state().texts, "100", &playtest::State::Text::text);
    };
    open("Rides");
    EXPECT_EQ(gemCounters(), 1);
    tap(slot(1));
    EXPECT_FALSE(isOpen());
    // The shop has closed by now, so the popup is sought among the screens of the state instead of
    // with popup(), which reads the shop's own popup stack.
    EXPECT_THAT(driver().state().screens, Contains("Screens.Popups.NotEnoughWorkersPopup"));
    EXPECT_EQ(gemCounters(), 1) << "the credits display's own is hidden again";

    back();
    EXPECT_THAT(driver().state().screens, Not(Contains("Screens.Popups.NotEnoughWorkersPopup")));
    EXPECT_EQ(gemCounters(), 1);
}

TEST_F(ShopTest, TheCastleOfferClosesTheShopAndThenSelectsTheCastle) {
    open();
    std::vector<BuildingType> selected;
    const auto listening = context().bus.registerListener(kBuildingSelected, [&](Building& building) {
        // Checked at the moment of the signal, since the end state would not show the order. The
        // shop's content is still on its stack then, but must already be hidden; it is gone once
        // the tap has settled.
        EXPECT_FALSE(game().stacks.shop->peekContent()->isVisible());
        selected.push_back(building.buildingType());
    });
    tap(kCastleOffer);
    EXPECT_THAT(selected, ElementsAre(BuildingType::Central));
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(touchesLocked());
}

TEST_F(ShopTest, ClosingMayShowAnAdButNeverOverANewBuilding) {
    // Has to precede open(), while the options can still shape the game that starts.
    options.game.adsUrl = kDebugAdNetworks;
    int ads = 0;
    const auto listening = context().bus.registerListener(qz::kQZInterstitialClosedEvent, [&] { ++ads; });
    // Two ways out of the shop: picking a stand must count no ad, and the close button must count
    // one. The second open() takes back the unplaced stand.
    open("Stands");
    tap(slot(0));
    closeAd(driver());
    EXPECT_EQ(ads, 0);
    open();
    tap(kCloseButton);
    closeAd(driver());
    EXPECT_EQ(ads, 1);
}

TEST_F(ShopTest, APressedCellGetsItsOwnColoursBack) {
    open("Rides");
    const auto holderAndSilhouette = [&] {
        const engine::Bitmap shot = driver().screenshot();
        // Positions in the picture, not tap points. Halved they are (255, 150) and (290, 175),
        // within the cell around slot(2) at (290, 177).
        return std::pair(shot.at(510, 300), shot.at(580, 350));
    };
    const auto before = holderAndSilhouette();
    driver().press(slot(2));
    EXPECT_NE(holderAndSilhouette(), before);
    driver().release(slot(2));
    // Letting go completes a tap on a locked item, so back() has to clear the popup before the
    // colours are compared.
    settle();
    back();
    EXPECT_EQ(holderAndSilhouette(), before);
}

TEST_F(ShopTest, PagesTurnBySwipesArrowsAndMarks) {
    playAtLevel(12);
    open("Rides");
    // At level 12 the rides fill pages 0 to 4, and the table opens on the last one, which has
    // three cells. The right arrow therefore has nowhere to go.
    EXPECT_EQ(tablePage(), 4);
    EXPECT_THAT(textsOf(2), Contains("Apple Love Tunnel"));
    EXPECT_THAT(textsOf(3), IsEmpty());
    tap(kRightArrow);
    EXPECT_EQ(tablePage(), 4);
    tap(kLeftArrow);
    EXPECT_EQ(tablePage(), 3);
    // A drag of 40 springs back to page 3, and one of 70 turns to page 2.
    swipe(40);
    EXPECT_EQ(tablePage(), 3);
    swipe(70);
    EXPECT_EQ(tablePage(), 2);
    EXPECT_TRUE(isOpen()) << "a drag that begins on a cell buys nothing";
    // One of the marks below the table; this one leads straight to page 0.
    tap(Vec2{200, 287});
    EXPECT_EQ(tablePage(), 0);
    EXPECT_THAT(textsOf(0), Contains("Gingerbread House"));
    tap(kRightArrow);
    EXPECT_EQ(tablePage(), 1);
}

TEST_F(ShopTest, EachPageOpensFromTheHubWhereItsNewestItemsAreHoweverItWasLeft) {
    playAtLevel(12);
    open();
    struct Case {
        std::string card;
        bool newestLast;  // the rides and the stands; the themes fill one page
    };
    // The rides come twice, because only a second visit can show that the page they were left on
    // is forgotten.
    for (const auto& [card, newestLast] :
         std::vector<Case>{{"Rides", true}, {"Stands", true}, {"Themes", false}, {"Rides", true}}) {
        SCOPED_TRACE(card);
        tap(card);
        // The hub's stack keeps the page alive, so the reference is good until back() at the end
        // of the round.
        const auto& pager = page<TablePage>()->tableView().scrollPages();
        // The pager has one builder per page, so the count less one is the last index: five pages
        // give 4.
        const int last = static_cast<int>(pager.model().builders().size()) - 1;
        EXPECT_EQ(tablePage(), newestLast ? last : 0);
        EXPECT_THAT(textsOf(0), Not(IsEmpty()));
        if (last > 0) tap(kLeftArrow);  // left on another page, which the next opening must not keep
        back();
    }
}

TEST_F(ShopTest, ItemsStayNewUntilTheirTablePageHasBeenBuilt) {
    playAtLevel(12);
    open("Stands");
    EXPECT_TRUE(game().newStandAlert.check());
    // A cell answers this query only once it has been built, so an empty result means that the hot
    // dog's page has not been.
    EXPECT_THAT(context().bus.notify(kShopCellQuery / "stand_hotdog"), IsEmpty());
    tap(kLeftArrow);
    EXPECT_FALSE(game().newStandAlert.check()) << "the page before the one in view is built too";
    EXPECT_EQ(context().bus.notify(kShopCellQuery / "stand_hotdog").size(), 1);
    // The stands and the buildings have separate alerts, and the rides page was not opened here.
    EXPECT_TRUE(game().newBuildingAlert.check());
}

TEST_F(ShopTest, ThemesAreBoughtOnceThenSwitchedAndRemoved) {
    playAtLevel(1, 60);
    saveBuilding("gingerbread_house", {-12, -12});
    // Finds the house afresh on each call, as restart() replaces the game and a pointer kept from
    // before would dangle.
    const auto skin = [&] { return std::string(all("gingerbread_house").at(0)->decorationSkin()); };
    open("Themes");
    tap(slot(0));
    EXPECT_EQ(popup(), "");
    EXPECT_EQ(skin(), "choco");
    tap(slot(1));
    EXPECT_EQ(skin(), "sugar");
    // Both themes are owned now, but one is worn at a time: the one in use offers its removal, the
    // other its use.
    EXPECT_THAT(textsOf(0), Contains("Use"));
    EXPECT_THAT(textsOf(1), Contains("Remove"));

    tap(slot(2));
    EXPECT_EQ(popup(), "Screens.Popups.NotEnoughCurrencyPopup");
    back();
    tap(slot(0));
    // Two themes at 25 leave 10 of the 60 gems. The third costs 40 and was refused, and going back
    // to the first was free.
    EXPECT_EQ(balance(kCreditHardCurrency), 10);

    // Ownership and the chosen skin must both come back from what was saved.
    driver().restart();
    open("Themes");
    EXPECT_EQ(skin(), "choco");
    EXPECT_THAT(textsOf(0), Contains("Remove"));
    EXPECT_THAT(textsOf(2), Contains("40"));
    tap(slot(0));
    EXPECT_EQ(skin(), "empty");
    EXPECT_EQ(game().library.settings.read<std::string>(kDecorationSkin), "empty");
    EXPECT_FALSE(driver().state().shows("Remove"));
}

TEST_F(ShopTest, OfFingersThatAreDownTogetherOnlyTheFirstToLiftCounts) {
    open();
    // The first point is the card of the themes, the second another card. Since the first finger
    // to lift decides, the themes open and the close button has no effect.
    tapTogether({{350, 167}, {130, 167}, kCloseButton});
    ASSERT_TRUE(page<ContentShopDecorations>());

    tapTogether({slot(0), slot(1), kCloseButton});
    // One theme at 25 was bought; a second purchase would leave 50.
    EXPECT_EQ(balance(kCreditHardCurrency), 75);
    EXPECT_THAT(textsOf(0), Contains("Remove"));

    tapTogether({kBackButton, slot(1)});
    EXPECT_EQ(balance(kCreditHardCurrency), 75);
    tap("Rides");
    tapTogether({slot(2), slot(3), slot(0)});
    // The first two fingers lie on locked items that would each bring up a popup, and the third on
    // the house, which must not be bought.
    EXPECT_EQ(game().stacks.shopPopups->getAmountContents(), 1);
    back();
    tapTogether({slot(0), slot(1), kBackButton});
    EXPECT_EQ(all("gingerbread_house").size(), 1);
    EXPECT_THAT(all("lollipop_wheel"), IsEmpty());
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(touchesLocked());
}

TEST_F(ShopTest, TheBuildersCounterBringsUpTheWorkerHouseFromAnywhere) {
    playAtLevel(12);
    park();
    const auto expectWorkerHouse = [&](std::string_view from) {
        driver().tap(kBuildersCounter);
        settle();
        EXPECT_THAT(textsOf(0), Contains("Gingerbread House")) << from;
        EXPECT_FALSE(touchesLocked()) << from;
    };
    expectWorkerHouse("the park");
    // Leads to the hub even though the counter went straight from the park to the rides, so the
    // next round starts from the menu.
    back();
    expectWorkerHouse("the menu");
    for (const char* card : {"Rides", "Stands", "Themes"}) {
        back();
        tap(card);
        expectWorkerHouse(card);
    }
}

// The open table only scrolls: the page is not left and opened again.
TEST_F(ShopTest, OnTheRidesPageTheBuildersCounterScrollsBackToTheWorkerHouse) {
    playAtLevel(12);
    open("Rides");
    // Holding the page keeps its address from being reused, so equal pointers later prove that it
    // is the same page.
    const auto rides = page<ContentShopBuildings>();
    ASSERT_TRUE(rides);
    // From page 0 the scroll back would prove nothing.
    ASSERT_GT(tablePage(), 0);
    driver().tap(kBuildersCounter);
    driver().wait(1000);
    EXPECT_EQ(page<ContentShopBuildings>().get(), rides.get());
    EXPECT_EQ(tablePage(), 0);
    EXPECT_THAT(textsOf(0), Contains("Gingerbread House"));
}

TEST_F(ShopTest, TheBuildersCounterDoesNothingWhileTheHubFades) {
    park();
    game().navigator.showShop();
    // Tapped without settling, while the hub is still fading in. No lock may be laid, and the menu
    // must be what remains.
    driver().tap(kBuildersCounter);
    EXPECT_EQ(qz::QZTouchLocker::touchLock(*game().stacks.ui), nullptr);
    settle();
    EXPECT_EQ(game().stacks.shop->getAmountContents(), 1);
    ASSERT_TRUE(page<ContentPreShop>());

    tap("Stands");
    // The stand sets the shop closing, and the counter is tapped during that. It must not keep the
    // shop open.
    driver().tap(slot(0));
    driver().tap(kBuildersCounter);
    EXPECT_EQ(qz::QZTouchLocker::touchLock(*game().stacks.ui), nullptr);
    settle();
    EXPECT_FALSE(isOpen());
}

TEST_F(ShopTest, TheHubLiftsALockLaidForAPageThatNeverOpens) {
    open();
    // The castle offer lifts first and closes the shop, so the page asked for by the counter does
    // not come, and the lock must not outlast it.
    tapTogether({kCastleOffer, kBuildersCounter});
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(touchesLocked());
}

TEST_F(ShopTest, ComesToRestWithinTheTutorialsWaits) {
    park();
    game().navigator.showShop();
    // The limits are in milliseconds and bind each step: 700 to the hub, 480 to the stands, 380
    // until the shop has closed. settle() would hide how long they take, so the taps go through
    // the driver.
    ASSERT_TRUE(driver().waitUntil([&] { return shopTakesInput(context().stacks); }, 700));
    driver().tap(page<ContentPreShop>()->standsButton().localToContent());
    ASSERT_TRUE(driver().waitUntil([&] { return shopTakesInput(context().stacks); }, 480));
    driver().tap(context().bus.notify(kShopCellQuery / "stand_cottoncandy").at(0)->button().localToContent());
    EXPECT_TRUE(driver().waitUntil([&] { return !isOpen(); }, 380));
}

TEST_F(ShopTest, HammeringEveryControlMidAnimationLeavesNoLockAndChargesEachThemeOnce) {
    playAtLevel(3, 1000);
    park();
    const std::vector<Vec2> targets{slot(0),      slot(1),    slot(2),    slot(3),     kBackButton,
                                    kCloseButton, kLeftArrow, {350, 167}, kCastleOffer};
    // A fixed seed and plain remainders repeat the same run each time, so a failing round can be
    // played again.
    std::mt19937 random(1);
    for (int round = 0; round < 25; ++round) {
        if (!isOpen()) open();
        for (int act = 0; act < 25 && isOpen(); ++act) {
            // Nine targets and two more choices give 0 to 10: 9 goes back, and 10 taps the
            // builders counter one time in three and otherwise just waits.
            const std::size_t choice = random() % (targets.size() + 2);
            if (choice < targets.size()) {
                driver().tap(targets[choice]);
            } else if (choice == targets.size()) {
                driver().back();
            } else if (random() % 3 == 0) {
                driver().tap(kBuildersCounter);
            }
            driver().wait(static_cast<double>(random() % 120));
            ASSERT_LE(game().stacks.shop->getAmountContents(), 1);
            ASSERT_LE(game().stacks.shopPopups->getAmountContents(), 1);
        }
        ASSERT_TRUE(driver().waitUntil([this] { return !touchesLocked(); }, 5000)) << "round " << round;
        // Three presses are enough for the deepest state: popup, page, hub.
        for (int presses = 0; presses < 3 && isOpen(); ++presses) back();
        ASSERT_FALSE(isOpen()) << "round " << round;
        game().stacks.popups->popAllContents();
    }

    double spent = 0;
    for (const Theme& theme : kThemes) {
        const qz::Product& product = *context().products.getProduct(theme.product);
        if (context().products.alreadyBoughtProduct(product)) spent += product.charges().front().quantity;
    }
    // Guards the sum below, which would also hold if the hammering had bought nothing.
    EXPECT_GT(spent, 0);
    // Each owned theme counts once, so a double charge shows up as a lower balance. With just one
    // theme at 25, 975 must be left.
    EXPECT_EQ(balance(kCreditHardCurrency), 1000 - spent);
}

}  // namespace
}  // namespace taffyton::test
