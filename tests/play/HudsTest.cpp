/*
 * Plays the park's HUD and its panels as a player would, by taps, the back key and waits, and
 * judges them by the texts, buttons, balances and signals that result. Each test sets up balances
 * and saved buildings first, then selects a building, whose panel must be up before its action
 * button can be tapped. Timing is part of what is tested: several checks fall while tokens fly or
 * a panel slides, so added or removed waits change what they prove.
 */
#include <optional>

#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/common/ContentStacks.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/screens/hud/CreditsHud.hpp"
#include "taffyton/screens/hud/GameEventHud.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

using testing::Contains;
using testing::Field;
using testing::Not;

class Huds : public test::BuildingsFixture {
protected:
    // Copies the strings alone, so that a test can match on words without regard to their place or
    // size.
    std::vector<std::string> texts() {
        std::vector<std::string> shown;
        for (const auto& text : driver().state().texts) shown.push_back(text.text);
        return shown;
    }
    bool offers(std::string_view button) { return driver().state().button(button) != nullptr; }
    /// Selects the building, and waits for its panel and that panel's button.
    void select(int uniqueId) {
        tap(uniqueId);
        awaitPanel();
    }
    // Looks the panel up at each call, since its button changes with the building's state. A
    // building must be selected, as neither pointer is checked for null.
    void tapAction() { tap(*park().selection().buildingHud()->actionButton()); }
    // Sends the signal for the tokens but leaves the balance alone, so a test sets the two apart.
    void dropCoins(double amount) { context().bus.notify(kShowCollectionToken, {0, -200}, coins(amount)); }
};

TEST_F(Huds, CoinCounterWaitsForItsTokensAndNeverPassesTheBalance) {
    setBalance(coins(1000));
    park();
    // The balance moves ahead of the counter, which still shows 1,000. The tokens are worth 62 +
    // 500 = 562, which would carry it to 1,562, so ending at 1,125 shows that the balance caps it.
    setBalance(coins(1125));
    dropCoins(62);
    dropCoins(500);
    driver().wait(3000);
    EXPECT_THAT(texts(), Contains("1,000"));
    driver().wait(600);
    EXPECT_THAT(texts(), Contains("+62"));
    driver().wait(1500);
    EXPECT_THAT(texts(), Contains("1,125"));
    EXPECT_THAT(texts(), Not(Contains("+62")));

    setBalance(coins(123'456'789'012));
    context().bus.notify(kCreditChanged / kCreditSoftCurrency);
    waitFor("the new balance", [this] { return driver().state().shows("123,456,789,012"); });
    using Text = playtest::State::Text;
    // Both fields are matched on the same text, so it is the twelve-digit number itself that must
    // fit in 95 units; the 0.01 leaves room for rounding.
    EXPECT_THAT(driver().state().texts, Contains(testing::AllOf(Field(&Text::text, "123,456,789,012"),
                                                                Field(&Text::width, testing::Le(95.01)))));
}

// The counters' blocker is of the counters alone. The coins that fly to them, and the value that rises where
// they took off, pass through the HUD; a resize meanwhile lays the HUD out anew, and the park below the
// counters still takes its taps.
TEST_F(Huds, ParkBelowTheCountersTakesTapsAfterAResizeWhileCoinsFly) {
    options.size = {600, 1200};
    const int ride = saveBuilding("lollipop_wheel", kFrontPlot, BuildingState::WaitingCollection);
    tap(ride);
    waitFor("the coins' flight", [this] { return driver().state().shows("+50"); });
    driver().resize({640, 960});
    waitFor("the coins' landing", [this] { return !driver().state().shows("+50"); });

    // The castle's upper half, below the counters, where the camera left it when it came to the ride.
    const engine::Box castle = *targets::pictureBounds(pageOf(kCastle));
    // The counters themselves, without the blocker among them.
    const engine::Group& group = *game().stacks.ui->peekContent<CreditsHud>()->workersButton().parent();
    // Empty at first, so that the first counter's box starts the union and no default box
    // stretches it.
    std::optional<engine::Box> counters;
    for (const auto& child : group.children()) {
        if (dynamic_cast<const qz::TouchLock*>(child.get()) != nullptr) continue;
        counters = counters ? counters->united(child->contentBounds()) : child->contentBounds();
    }
    ASSERT_TRUE(counters);
    // The blocker reaches 4 past them, from a whole-unit edge: it takes a tap 3.4 below them, and the park
    // takes one 4.6 below.
    const engine::Vec2 below{castle.center().x, counters->yMax + 4.6};
    // Proves that the lower tap falls on the castle's upper half; otherwise a missing panel could
    // just mean a tap beside the castle.
    ASSERT_GT(below.y, castle.yMin);
    ASSERT_LT(below.y, castle.center().y);
    // The blocked tap comes first: a panel already open would make the wait after the second tap
    // pass at once.
    driver().tap({castle.center().x, counters->yMax + 3.4});
    driver().wait(500);
    EXPECT_EQ(park().selection().buildingHud(), nullptr);
    driver().tap(below);
    waitFor("the castle's panel", [this] { return park().selection().buildingHud() != nullptr; });
    EXPECT_TRUE(building(kCastle).selectedMode());
}

TEST_F(Huds, RideIsHurriedOpenedStartedAndCollectedFromItsPanel) {
    // At 80 gems a minute, the 22.5 seconds left after the jump cost 22.5 / 60 * 80 = 30 gems,
    // while the panel shows the time as 23 seconds.
    options.game.tuningOverride =
        R"({"PartyBalloons": {"maxLimit": 0}, "Gameplay": {"hasteHCPerMin": 80, "expLevels": [50]}})";
    saveBuilding("gingerbread_house", kLeftPlot);
    // One gem short of the price of 30, so the first hurry must end in the popup and leave the
    // construction running.
    setBalance(gems(29));
    driver().holdClock();
    const int wheel = buy("lollipop_wheel", kFrontPlot);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"0/1", "0/50"})) << "the experience waits for its tokens";

    jump(7.5);
    select(wheel);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"Lollipop Wheel", "0m 23s", "Hurry\nup!", "30"}));
    EXPECT_FALSE(offers("bt_paint_notpressed"));
    tapAction();
    settle();
    EXPECT_THAT(driver().state().screens, Contains("Screens.Popups.NotEnoughCurrencyPopup"));
    driver().back();
    settle();

    setBalance(gems(100));
    tapAction();
    EXPECT_EQ(balance(kCreditHardCurrency), 70);
    waitFor("the claim", [this] { return driver().state().shows("Claim it!"); });
    EXPECT_THAT(texts(), testing::IsSupersetOf({"1/1", "Ready to open!", "Claim it!"}));
    tapAction();
    waitFor(
        "the opened ride's count", [this] { return driver().state().shows("5/50"); }, 8000);

    jump(10);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"Ready to start!", "Let's\ngo!"}));
    tapAction();
    jump(300);
    const double before = balance();
    EXPECT_THAT(texts(), Contains("Collect\nnow!"));
    tapAction();
    // The second tap comes at once, to show that one run pays its 100 coins once.
    tapAction();
    EXPECT_EQ(balance(), before + 100);
}

TEST_F(Huds, PanelFollowsWhatTheSelectedBuildingIsDoing) {
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    setBalance({kCentralBuildingLevel, 3});
    setBalance(coins(10'000));
    select(kCastle);
    EXPECT_THAT(texts(), testing::IsSupersetOf({"Candy Castle lvl 3", "upgrade:"}));
    tapAction();
    // The 10,000 coins are exactly the upgrade's price, so a balance of 0 after two quick taps
    // means that it was charged once.
    tapAction();
    waitFor("the hurry", [this] { return driver().state().shows("Hurry\nup!"); });
    EXPECT_EQ(balance(), 0);
    EXPECT_THAT(texts(), Not(Contains("upgrade:")));

    driver().back();
    settle();
    EXPECT_THAT(texts(), Not(Contains("Candy Castle lvl 3")));
    select(house);
    EXPECT_THAT(texts(), Contains("Gingerbread House"));
    driver().tapButton("bt_paint_notpressed");
    EXPECT_THAT(driver().state().screens, Contains("Screens.Popups.PaintPopup"));
}

TEST_F(Huds, TheDearestUpgradeKeepsItsWordsApartFromItsPrice) {
    setBalance({kCentralBuildingLevel, 6});
    select(kCastle);
    const auto shown = [&](std::string_view label) {
        const auto all = driver().state().texts;
        const auto found = std::ranges::find(all, label, &playtest::State::Text::text);
        if (found == all.end()) throw std::runtime_error("not shown");
        // Returned by value, because the list it was found in ends with the call.
        return *found;
    };
    const auto words = shown("upgrade:");
    const auto price = shown("500,000");
    // A text's x is its centre, so half the width is added for the right edge and taken off for
    // the left. Words 40 wide at 100 end at 120, and clear a price 50 wide at 150, which starts at
    // 125.
    EXPECT_LT(words.x + words.width / 2, price.x - price.width / 2);
}

TEST_F(Huds, TheFindPanelGivesUpOnceByItsCloseButtonOrTheBackKeyButNotWhileItSlides) {
    const int stand = saveBuilding("stand_hotdog", kFrontPlot);
    const int ride = saveBuilding("lollipop_wheel", kLeftPlot);
    // Starts the camera away from the stand, so that the glide to it can be measured.
    lookAt(ride);
    std::vector<std::string> signals;
    const auto avatar =
        context().bus.registerListener(kFindAvatarCleared, [&] { signals.emplace_back("avatar"); });
    const auto find = context().bus.registerListener(kFindCleared, [&] { signals.emplace_back("find"); });
    const auto show = [&] {
        ContentGame& screen = park();
        screen.gameObject_insert(
            *screen.add<GameEventHud>(context(), context().sounds, context().stacks, producer(stand)));
    };
    const auto isLocked = [&] { return qz::QZTouchLocker::touchLock(*game().stacks.ui) != nullptr; };

    show();
    // Pressed before the slide has ended, so it must neither close the panel nor send a signal,
    // which the checks after settling confirm.
    driver().back();
    driver().wait(100);
    EXPECT_TRUE(isLocked()) << "nothing is touched while it slides";
    settle();
    EXPECT_TRUE(signals.empty());
    EXPECT_THAT(texts(), testing::IsSupersetOf({"Please, help me find the", "Hot Dog Stand"}));
    const engine::Vec2 before = onScreen(building(stand).position());
    driver().tapButton("Let's go!");
    EXPECT_TRUE(driver().waitUntil(
        [&] { return (onScreen(building(stand).position()) - before).length() > 10; }, 3000))
        << "the camera glides to it";

    driver().tapButton("bt_closesmalll_notpressed");
    // Follows the close button without a wait, while the panel is on its way out; a second pair of
    // signals would show that it gave up twice.
    driver().back();
    settle();
    EXPECT_THAT(signals, testing::ElementsAre("avatar", "find"));
    EXPECT_FALSE(offers("Let's go!"));
    EXPECT_FALSE(isLocked());

    show();
    settle();
    driver().back();
    driver().back();
    settle();
    // The list runs on from the first panel, so two presses of the back key have added just one
    // pair.
    EXPECT_THAT(signals, testing::ElementsAre("avatar", "find", "avatar", "find"));
    EXPECT_FALSE(isLocked());
    EXPECT_THAT(texts(), Not(Contains("Please, help me find the")));
}

TEST_F(Huds, OptionsSwitchMusicEffectsAndRemindersForGood) {
    park();
    const auto toggleAll = [&](std::string_view look) {
        driver().tapButton("bt_options_notpressed");
        settle();
        // Each tap changes the look of the box it hits, so the same name then finds the next row.
        // After three taps no box with the old look is left.
        for (int row = 0; row < 3; ++row) driver().tapButton(look);
        EXPECT_FALSE(offers(look));
    };
    // Asks for the context and the game at each call, so it still holds after the restart.
    const auto musicPlays = [&] {
        return context().audio.isPlaying(game().sounds.bgmGame) &&
               context().audio.isPlaying(game().sounds.bgmSmallPark);
    };
    EXPECT_TRUE(musicPlays());
    toggleAll("bt_checkbox_pressed");
    EXPECT_FALSE(musicPlays());
    driver().suspend();
    EXPECT_THAT(driver().state().notifications, testing::IsEmpty());

    // The switches must come back from what was saved, as the restart starts the game anew.
    restart();
    EXPECT_FALSE(context().audio.getEnableSfx());
    toggleAll("bt_checkbox_notpressed");
    EXPECT_TRUE(musicPlays());
    EXPECT_TRUE(context().audio.getEnableSfx());
    driver().suspend();
    EXPECT_THAT(driver().state().notifications, Not(testing::IsEmpty()));
}

}  // namespace
}  // namespace taffyton
