/*
 * Plays breakdowns, finds, decisions and news through touches on a driven game, and checks the
 * outcome in balances, saved files, settings, texts on screen and analytics hits. The fixture sets
 * the countdowns, looks for event figures on the park's map and turns their positions into taps.
 * What a test prepares, such as tuning, saved buildings or an event file, is in place before the
 * first call that opens the park, and figure() and breaks() open it themselves. Time then moves by
 * jumps of the clock, so an hour's countdown passes in one step.
 */
#include <fmt/format.h>

#include <memory>
#include <string>

#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "support/PopupsFixture.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/events/BreakManager.hpp"
#include "taffyton/events/DecisionManager.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/events/FindManager.hpp"
#include "taffyton/events/NewsManager.hpp"
#include "taffyton/park/Isometric.hpp"
#include "taffyton/park/Signals.hpp"
#include "taffyton/screens/game/GameEventDecision.hpp"
#include "taffyton/screens/game/GameEventFind.hpp"
#include "taffyton/screens/popups/RebootUniversePopup.hpp"

namespace taffyton::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;

constexpr std::string_view kMessages = "bt_messages_notpressed";

/// Plays the park's events by touch. Nothing breaks down and no child comes unless a test asks for it.
class Events : public PopupsFixture {
protected:
    // A countdown of 1e9 outlasts every jump made here, so a test that wants an event calls tune()
    // again with a short one before it opens the park.
    Events() { tune(); }

    /// `breakHours` and `findSeconds` are how long the countdowns run.
    void tune(double breakHours = 1e9, double findSeconds = 1e9) {
        // The doubled braces are fmt's escapes for JSON's own; the two single pairs take
        // breakHours and findSeconds, in that order. The units differ: tune(1) makes a breakdown
        // due after 3600 seconds, while tune(1e9, 60) makes a find due after 60. The rewards of
        // 150, 200 and 6 are the sums that the tests expect, so a change here has to be made there
        // too. Each call replaces the whole override.
        options.game.tuningOverride = fmt::format(
            R"({{"PartyBalloons": {{"maxLimit": 0}},
                "BreakEventConfig": {{"breakFrequencyInHours": {}, "breakRewardInSC": 150}},
                "FindEventConfig": {{"miniEventTimer": {}, "miniEventHCCounter": 2, "miniEventRewardHC": 6,
                                     "miniEventRewardSC": 200}}}})",
            breakHours, findSeconds);
    }

    EventManagers& events() { return game().events; }
    BreakManager& breaks() {
        // Opening the park first lets a test ask about breakdowns right after it has saved its
        // buildings or restarted.
        park();
        return events().breaks();
    }
    /// When the countdown to the next breakdown ends, in seconds from now.
    std::optional<double> breakDueIn() {
        // No clock means that no countdown runs, which is what the tests expect while a building
        // waits for its repair. The end is a point in time on the driver's scale, so the time now
        // is taken off it.
        const auto clock = breaks().realWorldClock().getClock(BreakManager::kClockName);
        if (!clock) return std::nullopt;
        return clock->endTime - driver().state().time;
    }

    /// A park with the wheel on the left plot, on a held clock, a minute in: the first find has come. Answers
    /// the wheel's unique id.
    int aFindBesideTheWheel() {
        tune(1e9, 60);
        const int ride = saveBuilding("lollipop_wheel", kLeftPlot);
        driver().holdClock();
        park();
        // One second past the 60 set above, so the countdown has run out.
        jump(61);
        return ride;
    }

    /// The figure of that kind on the map, once it has walked in.
    template <class Figure>
    std::shared_ptr<Figure> figure() {
        std::shared_ptr<Figure> found;
        driver().waitUntil(
            [&] {
                for (const auto& builder : park().scrollableGrid().model().builders()) {
                    // The cast's result is stored for every builder looked at, so a search that
                    // finds nothing leaves the pointer empty. A wait that runs out therefore
                    // returns null, and callers assert on it before they use the figure.
                    if ((found = std::dynamic_pointer_cast<Figure>(builder))) return true;
                }
                return false;
            },
            12'000);
        driver().wait(1000);
        return found;
    }
    void tapFigure(const Pickable& figure) {
        // The camera jumps to the figure in no time, and the wait lets the move take effect before
        // onScreen() turns the position into a point to tap. Without it the point could belong to
        // the view as it was before.
        park().scrollableGrid().controller().transitionContentTo(
            park().scrollableGrid().model().getBuilderWorldPosition(figure), {.time = 0});
        driver().wait(1);
        driver().tap(onScreen(figure.position()) + engine::Vec2{0, -12});
    }
    bool hasFigure() {
        for (const auto& builder : park().scrollableGrid().model().builders()) {
            // Asks for GameEventFigure and not for one kind of event, unlike figure(), and does
            // not wait: it tells what is on the map now.
            if (std::dynamic_pointer_cast<GameEventFigure>(builder)) return true;
        }
        return false;
    }
    engine::Vec2 newsButton() {
        const playtest::State state = driver().state();
        const auto* button = state.button(kMessages);
        return button ? engine::Vec2{button->x, button->y} : engine::Vec2{};
    }
    // A missing button comes back from newsButton() as x = 0, which fails the first bound, and one
    // that stands beyond the right edge fails the second. Only a button within the screen's width
    // counts as an offer.
    bool offersNews() { return newsButton().x > 0 && newsButton().x < driver().state().screen.right; }

    /// Starts the universe over through its popup, as a player does, and waits for the new park.
    void rebootByTouch() {
        game().navigator.showStartOver();
        // The popup has to stand still before its button is chosen; the second button is then
        // tapped by its name.
        settle();
        choose("Let's Go!");
        driver().tapButton("bt_restarticecream_notpressed");
        waitFor(
            "the new park", [this] { return game().castle.world() == 3 && !inMotion(); }, 12'000);
    }
};

// Breakdowns.

TEST_F(Events, ABreakdownIsRepairedForItsRewardAndTheNextIsDueAFullCountdownLater) {
    tune(1);
    const int ride = saveBuilding("lollipop_wheel", kLeftPlot);
    driver().holdClock();
    park();
    // The countdown lasts 3600 seconds: after 3590 the wheel must still be whole, and ten more
    // bring the breakdown.
    jump(3590);
    EXPECT_NE(stateOf(ride), "broken");
    jump(10);
    EXPECT_EQ(stateOf(ride), "broken");
    EXPECT_EQ(balloonOf(ride), "icon_fix");
    EXPECT_EQ(breakDueIn(), std::nullopt);

    const double coins = balance();
    tapBalloon(ride);
    waitFor("the collection", [&] { return stateOf(ride) == "idle"; });
    EXPECT_EQ(balance(), coins + 150);
    // The next countdown starts at the repair, not at the breakdown. The tolerance of 2 seconds
    // covers the time that the taps and waits take.
    EXPECT_NEAR(breakDueIn().value_or(0), 3600, 2);
    EXPECT_EQ(breaks().buildingToBreak().get(), &building(ride));
}

TEST_F(Events, ABreakdownThatFellDueWhileTheGameWasClosedHappensAtTheFirstTick) {
    tune(1);
    const int ride = saveBuilding("lollipop_wheel", kLeftPlot);
    driver().holdClock();
    // Besides checking the countdown, this call opens the park and so sets it running before the
    // game is suspended.
    EXPECT_NEAR(breakDueIn().value_or(0), 3600, 2);
    driver().suspend();
    EXPECT_THAT(driver().state().notifications,
                Contains(testing::Field(&playtest::State::Notification::alert,
                                        testing::HasSubstr("Lollipop Wheel has broken"))));
    driver().resume();

    // Two hours pass against a countdown of one, so the breakdown falls due between the two runs.
    // The second restart adds no time and shows that the broken state itself was saved.
    restart(2 * 3600);
    EXPECT_EQ(stateOf(ride), "broken");
    restart();
    EXPECT_EQ(stateOf(ride), "broken") << "and it waits for its repair";
    EXPECT_EQ(breakDueIn(), std::nullopt);
}

TEST_F(Events, AfterARestartABuildingThatMustNeverBreakIsNotTheVictim) {
    tune(1);
    const int wheel = saveBuilding("lollipop_wheel", kLeftPlot);
    driver().holdClock();
    park();
    // The wheel has to be the scheduled victim before its record is changed, or the restart would
    // have no stale choice to reject.
    ASSERT_EQ(context().settings.read<std::string>(BreakManager::kScheduledKey), "lollipop_wheel");
    // As if the wheel had been bought in the tutorial, and a stand built since.
    SavedBuilding record = *game().savedBuildings.find(wheel);
    record.cannotBreak = true;
    game().savedBuildings.assign(wheel, record);
    const int stand = saveBuilding("stand_hotdog", kRightPlot);

    // The old countdown is long over by now, so a wheel still accepted as the victim would break
    // at once. Instead the choice is dropped, and a new one is made a little later from what may
    // break.
    restart(2 * 3600);
    EXPECT_NE(stateOf(wheel), "broken");
    EXPECT_EQ(breaks().buildingToBreak(), nullptr);
    waitFor(
        "a building to break", [this] { return breaks().buildingToBreak() != nullptr; }, 15'000);
    EXPECT_EQ(breaks().buildingToBreak().get(), &building(stand));
    // The stand gets a full hour of its own, counted from when it was chosen.
    jump(3600);
    EXPECT_EQ(stateOf(stand), "broken");
    EXPECT_NE(stateOf(wheel), "broken");
}

TEST_F(Events, ARebootForgetsTheOldParksBreakdownAndSchedulesOneInTheNewPark) {
    tune(1);
    // The ride is saved as already broken and the setting names the same building, so the reboot
    // has both a broken building and a scheduled one to forget.
    const int ride = saveBuilding("swing_pie", kLeftPlot, BuildingState::Broken);
    context().settings.write(BreakManager::kScheduledKey, std::string("swing_pie"));
    context().settings.write(kCentralBuildingIndex, 2);
    setBalance({kCentralBuildingLevel, kMaxCastleLevel});
    driver().holdClock();
    EXPECT_EQ(stateOf(ride), "broken");
    rebootByTouch();
    EXPECT_EQ(breaks().buildingToBreak(), nullptr);

    setBalance(coins(5000));
    buy("gingerbread_house", kLeftPlot);
    const int stand = buy("stand_hotdog", kRightPlot);
    // This hour is for the building work. The breakdown's own hour is the later jump of 3601, one
    // second more than the countdown needs.
    jump(3600);
    waitFor("the stand to be built", [&] { return stateOf(stand) != "building"; });
    EXPECT_EQ(breaks().buildingToBreak().get(), &building(stand));
    jump(3601);
    EXPECT_EQ(stateOf(stand), "broken");
}

// Finds.

TEST_F(Events, AFindAnsweredRightlyPaysAndOneAnsweredWronglyEndsWithNothing) {
    const int ride = aFindBesideTheWheel();
    auto child = figure<GameEventFind>();
    ASSERT_TRUE(child);
    // The first find offers coins. With miniEventHCCounter at 2, the second one below offers the 6
    // gems instead, and the saved counter is back at 0.
    EXPECT_EQ(events().finds().currentEvents().at(0).rewardData, coins(200));
    tapFigure(*child);
    settle();
    EXPECT_TRUE(shows("Please, help me find the"));
    EXPECT_TRUE(shows("Lollipop Wheel"));
    tapFigure(*child);
    EXPECT_TRUE(shows("Please, help me find the")) << "the child is no answer";

    const double coinsBefore = balance();
    tap(ride);
    settle();
    EXPECT_EQ(balance(), coinsBefore + 200);
    EXPECT_FALSE(shows("Please, help me find the"));
    EXPECT_THAT(events().finds().currentEvents(), IsEmpty());
    jump(0);
    EXPECT_EQ(stateOf(ride), "watingForStart") << "the child filled it";
    waitFor("the child to leave", [this] { return !hasFigure(); });

    // The next countdown began when the first find was answered, so 61 seconds bring the second
    // child.
    jump(61);
    child = figure<GameEventFind>();
    ASSERT_TRUE(child);
    EXPECT_EQ(events().finds().currentEvents().at(0).rewardData, gems(6));
    EXPECT_EQ(context().settings.read<double>(FindManager::kCounterKey), 0);
    tapFigure(*child);
    settle();
    const double gemsBefore = balance(kCreditHardCurrency);
    // The castle is a wrong answer: the find ends all the same, pays no gems, reports no gems paid
    // to analytics, and a new countdown of 60 seconds starts.
    tap(kCastle);
    settle();
    EXPECT_EQ(balance(kCreditHardCurrency), gemsBefore);
    EXPECT_FALSE(shows("Please, help me find the"));
    EXPECT_THAT(events().finds().currentEvents(), IsEmpty());
    EXPECT_THAT(analytics->hits, Not(Contains(testing::StartsWith("HC Distribution/Find Events"))));
    EXPECT_NEAR(events().finds().clock().getClock(FindManager::kClockName)->endTime - driver().state().time,
                60, 2);
}

TEST_F(Events, AFindWaitingAtARebootGoesWithTheOldParkAndTheNewParkGetsFindsOfItsOwn) {
    aFindBesideTheWheel();
    ASSERT_TRUE(figure<GameEventFind>());
    rebootByTouch();
    EXPECT_FALSE(hasFigure());
    EXPECT_THAT(events().finds().currentEvents(), IsEmpty());

    setBalance(coins(5000));
    buy("gingerbread_house", kLeftPlot);
    const int stand = buy("stand_hotdog", kRightPlot);
    jump(3600);
    waitFor("the stand to be built", [&] { return stateOf(stand) != "building"; });
    jump(61);
    // More than an hour has passed with a countdown of 60 seconds, yet exactly one find waits:
    // they do not pile up.
    EXPECT_THAT(events().finds().currentEvents(), testing::SizeIs(1)) << "the find's countdown ran again";
    EXPECT_TRUE(figure<GameEventFind>());
}

// Decisions.

TEST_F(Events, AFindIsJudgedOnlyOnceItsPanelIsInPlace) {
    const int ride = aFindBesideTheWheel();
    const auto child = figure<GameEventFind>();
    ASSERT_TRUE(child);
    tapFigure(*child);
    // A touch pressed before the panel came keeps its focus past the panel's lock, and its release reaches
    // the park while the panel slides in.
    const double coinsBefore = balance();
    // The building sent is the right answer, so an unchanged balance alone could not mean a wrong
    // guess: the panel must also still be open. The same answer by touch then pays the 200 coins,
    // which shows that the find was left unjudged.
    context().bus.notify(kFindProcess, building(ride));
    settle();
    EXPECT_EQ(balance(), coinsBefore) << "judged while sliding in";
    EXPECT_TRUE(shows("Please, help me find the"));

    tap(ride);
    settle();
    EXPECT_EQ(balance(), coinsBefore + 200);
    EXPECT_FALSE(shows("Please, help me find the"));
}

TEST_F(Events, ADecisionPaysGemsForOneAnswerAndCostsCoinsForTheOther) {
    // The file is the queue of waiting decisions, written before figure() opens the park. They
    // come in its order: 2 is answered first, which leaves 3.
    documents.write(DecisionManager::kFileName, "[2, 3]");
    tapFigure(*figure<GameEventDecision>());
    settle();
    ASSERT_THAT(openPopups(), IsEmpty());
    ASSERT_TRUE(shows("The lollipops came early!"));
    choose("Stack!");
    EXPECT_TRUE(shows("The lolly tower is a hit!"));
    // A new game holds 25 gems, as the unanswered decision below shows, and this answer adds 5.
    // The decision leaves the queue at the answer, before the result is closed with OK.
    EXPECT_EQ(balance(kCreditHardCurrency), 30);
    EXPECT_THAT(events().decisions().currentEvents(), ElementsAre(3));
    choose("OK");
    EXPECT_FALSE(shows("The lolly tower is a hit!"));

    // A loss takes the coins down to nothing, not below.
    setBalance(coins(60));
    tapFigure(*figure<GameEventDecision>());
    settle();
    ASSERT_TRUE(shows("Someone stuck bubble gum on the swings."));
    choose("Paint");
    // The full cost of 100 is shown although only 60 coins are there; the balance stops at 0 and
    // not at -40.
    EXPECT_TRUE(shows("-100"));
    EXPECT_EQ(balance(), 0);
    choose("OK");
    EXPECT_THAT(events().decisions().currentEvents(), IsEmpty());
    EXPECT_THAT(readSave(DecisionManager::kFileName), "[]");
    EXPECT_THAT(analytics->hits, IsSupersetOf({"Decision Events/Decision World1 Level2/Received",
                                               "Decision Events/Decision World1 Level2/Opened",
                                               "Decision Events/Decision World1 Level2/Won/1",
                                               "HC Distribution/Decision Events/5/5",
                                               "Decision Events/Decision World1 Level3/Lost/0"}));
    EXPECT_THAT(analytics->hits, Not(Contains(testing::HasSubstr("/Quit"))));
}

TEST_F(Events, ADecisionClosedUnansweredIsDroppedWithoutAReward) {
    documents.write(DecisionManager::kFileName, "[2]");
    tapFigure(*figure<GameEventDecision>());
    driver().wait(100);
    // Pressed while the dialog is still opening, the back key must do nothing. Once the dialog has
    // settled, goBack() closes it and the decision counts as quit.
    driver().back();
    driver().wait(100);
    EXPECT_TRUE(shows("The lollipops came early!")) << "the back key waits for the dialog to open";
    settle();
    goBack();
    EXPECT_FALSE(shows("The lollipops came early!"));
    EXPECT_THAT(events().decisions().currentEvents(), IsEmpty());
    EXPECT_EQ(balance(kCreditHardCurrency), 25);
    EXPECT_THAT(analytics->hits, Contains("Decision Events/Decision World1 Level2/Quit"));
    waitFor(
        "the figure to leave", [this] { return !hasFigure(); }, 15'000);
}

// News.

TEST_F(Events, NewsOfACastleUpgradeIsReadFromTheMessagesButton) {
    park();
    settle();
    EXPECT_FALSE(offersNews());
    // The signal is sent by hand with level 2, so the news comes without an upgrade being paid for
    // or built.
    context().bus.notify(kCastleUpgraded, 2);
    waitFor("the news", [this] { return offersNews(); });
    driver().tap(newsButton());
    settle();
    EXPECT_TRUE(shows("A Taller Castle"));
    choose("OK");
    EXPECT_FALSE(shows("A Taller Castle"));
    EXPECT_FALSE(offersNews());
    EXPECT_EQ(readSave(NewsManager::kFileName), "[]");
    EXPECT_THAT(analytics->hits,
                IsSupersetOf({"News/News World1 Level2/Received", "News/News World1 Level2/Opened"}));
}

TEST_F(Events, TheClosingNewsOpenedAtTheTopLevelLeavesTheQueuedNewsForLater) {
    // One news item, 7, is queued beside the flag for the closing news. Reading the item removes
    // it and keeps the flag, so the file ends as the flag alone.
    documents.write(NewsManager::kFileName, R"({"1": 7, "final": true})");
    park();
    game().navigator.showMaxLevelReached();
    settle();
    choose("Wow!");
    ASSERT_TRUE(shows("The End"));
    goBack();
    // The navigator opened the closing news directly, so closing it must not use up the queued
    // item.
    EXPECT_THAT(events().news().currentEvents(), ElementsAre(7));

    ASSERT_TRUE(offersNews());
    driver().tap(newsButton());
    settle();
    ASSERT_TRUE(shows("Crown of Candy"));
    choose("OK");
    EXPECT_THAT(events().news().currentEvents(), IsEmpty());
    EXPECT_EQ(readSave(NewsManager::kFileName), R"({"final":true})");

    // The closing news then comes back each time it is closed, and offers the next park.
    waitFor("the closing news", [this] { return offersNews(); });
    driver().tap(newsButton());
    settle();
    ASSERT_TRUE(shows("The End"));
    choose("Check\nBonus!");
    EXPECT_THAT(openPopups(), ElementsAre("RebootUniversePopup"));
    // Declining the new park leaves the closing news on offer, so the player can still come back
    // to it.
    choose("Not now!");
    EXPECT_TRUE(offersNews());
}

}  // namespace
}  // namespace taffyton::test
