/*
 * Plays the scripted tutorial and the How to play popup as a player would, with taps and keys sent
 * through the driver, and reads the outcome from the game's state, the overlay, the analytics hits
 * and the progress file. tapWhatIsLit carries the tutorial tests: it taps on up to a given number
 * or to the end, and its count tells how far it got. A test that starts midway writes
 * currenttutorial.json, and any buildings it needs, before its first call into the game. Several
 * tests disturb the script once, then play on to check that the park is left playable.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "support/TutorialFixture.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/screens/popups/NotEnoughWorkersPopup.hpp"
#include "taffyton/screens/shop/ContentPreShop.hpp"
#include "taffyton/screens/shop/ContentShopHub.hpp"
#include "taffyton/screens/shop/Signals.hpp"
#include "taffyton/screens/tutorial/ContentTutorial.hpp"
#include "taffyton/tutorial/TutorialOverlay.hpp"
#include "taffyton/tutorial/TutorialRoot.hpp"
#include "taffyton/tutorial/TutorialTargets.hpp"

namespace taffyton {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

using test::TutorialPlay;

class TutorialOnScreen : public TutorialPlay, public testing::WithParamInterface<engine::PixelSize> {
protected:
    // Set in the constructor, so that the size is in place before the test body first reaches the
    // game.
    TutorialOnScreen() { options.size = GetParam(); }
};

TEST_P(TutorialOnScreen, IsFinishedByTappingWhatIsLit) {
    overlay();
    // Read before any tap: the sequence is on record already, but there is no stepName until a
    // save point is reached.
    EXPECT_EQ(progress(), R"({"sequenceName":"introSequence"})");
    // Until its first line shows, the tutorial waits for nothing, and a tap on the shop reaches nothing.
    const playtest::State state = driver().state();
    ASSERT_TRUE(state.tutorial);
    driver().tap({state.screen.right - 20, state.screen.bottom - 20});
    settle();
    EXPECT_THAT(driver().state().screens, Not(Contains(std::string(ContentShopHub::kPath))));

    // The same count bounds the range of TutorialInterrupted below, so a line added to the script
    // or taken from it changes both.
    EXPECT_EQ(tapWhatIsLit(), 32);
    EXPECT_EQ(savePointsReached().size(), 14);
    EXPECT_EQ(savePointsReached().back(), "Done");
    EXPECT_THAT(buildingIds(),
                testing::IsSupersetOf({"gingerbread_house", "stand_cottoncandy", "lollipop_wheel"}));
    // What the tutorial had bought never breaks down.
    for (const Building* building : context().park.all()) {
        // The castle has no config and is passed over; the bought buildings have one.
        if (building->config()) {
            EXPECT_TRUE(building->cannotBreak()) << building->id();
        }
    }
    expectPlayable();
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialOnScreen,
                         testing::Values(engine::PixelSize{960, 640}, engine::PixelSize{1136, 640},
                                         engine::PixelSize{1024, 768}),
                         [](const auto& test) {
                             // Gives names such as 960x640. GoogleTest takes only letters, digits
                             // and underscores in the name of a case.
                             return std::to_string(test.param.width) + "x" +
                                    std::to_string(test.param.height);
                         });

// The parameter is the number of taps made before the game ends.
class TutorialInterrupted : public TutorialPlay, public testing::WithParamInterface<int> {};

// How many taps remain depends on where the restarted game resumes, so at least one is asked for
// and no exact count. That holds for 32 as well: a game that ends right after the last tap must
// still have something to tap when it comes back.
TEST_P(TutorialInterrupted, CanBeFinishedAfterTheGameEndsAtAnyTap) {
    ASSERT_EQ(tapWhatIsLit(GetParam()), GetParam());
    driver().restart();
    EXPECT_GT(tapWhatIsLit(), 0);
    expectPlayable();
}

// Range leaves out its end, so this runs 1 to 32: one game ended after each tap of an
// uninterrupted tutorial.
INSTANTIATE_TEST_SUITE_P(AfterTap, TutorialInterrupted, testing::Range(1, 33));

TEST_F(TutorialPlay, BackKeyOnlyAsksWhetherToLeave) {
    tapWhatIsLit(5);  // into the shop's menu
    // Pressed more than once, so that presses made while the question is already up are covered
    // too: they may neither close the shop underneath nor end the tutorial.
    for (int press = 0; press < 3; ++press) driver().back();
    const playtest::State state = driver().state();
    ASSERT_TRUE(state.alert);
    EXPECT_THAT(state.screens, Contains(std::string(ContentShopHub::kPath)));
    EXPECT_TRUE(isRunning());
}

// The stepName on file is a save point already passed, and play goes on with the lesson that
// follows it. Reporting that point again would count it twice in the analytics, so after one tap,
// still short of the next point, there must be no hit at all.
TEST_F(TutorialPlay, ResumesAfterTheLastSavePointWithoutReachingItAgain) {
    documents.write("currenttutorial.json",
                    R"({"sequenceName": "introSequence", "stepName": "Teaching how to build Stands"})");
    EXPECT_TRUE(driver().waitUntil([this] { return driver().state().shows("Hooray, a builder!"); }, 8000))
        << "the lesson after the save point did not begin";
    EXPECT_EQ(tapWhatIsLit(1), 1);
    EXPECT_THAT(savePointsReached(), testing::IsEmpty());
}

/// What the progress file holds, and whether the tutorial then plays from its beginning.
struct SavedProgress {
    // Becomes the name of the test case, so it may hold only letters, digits and underscores.
    const char* name;
    // Written to the file as it stands, and so need not be valid JSON.
    std::string contents;
    bool playsFromTheBeginning;
};

// GoogleTest finds this by argument-dependent lookup and prints the file's text for a failed case,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const SavedProgress& saved, std::ostream* out) {
    *out << saved.contents;
}

class TutorialProgress : public TutorialPlay, public testing::WithParamInterface<SavedProgress> {};

// A file that cannot be used is reported as an error and replaced: by the time the first line
// shows, it holds the first save point. A file that can be read but names nothing to play leaves
// the player without a tutorial.
TEST_P(TutorialProgress, EitherPlaysFromTheBeginningOrLeavesThePark) {
    documents.write("currenttutorial.json", GetParam().contents);
    park();
    if (GetParam().playsFromTheBeginning) {
        EXPECT_TRUE(driver().waitUntil([this] { return driver().state().shows("Welcome to"); }, 8000))
            << "the tutorial did not start from its beginning";
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("currenttutorial.json")));
        EXPECT_EQ(progress(), R"({"sequenceName":"introSequence","stepName":"Intro texts"})");
    } else {
        EXPECT_FALSE(driver().state().tutorial);
        // A finished one is not made at all.
        const TutorialOverlay* shown = game().tutorial.overlay();
        // For the other files an overlay may exist, but its spotlight must not dim the park.
        EXPECT_TRUE(shown == nullptr || shown->spotlight().alpha() == 0);
        expectPlayable();
    }
}

// What divides the cases is the form of the file, not whether its names are known. An object whose
// sequenceName is a string, or absent, counts as read, even with an unknown step. A number for the
// name, a list or a bare word does not. An empty record therefore differs from no file at all,
// with which the tutorial plays from its beginning.
INSTANTIATE_TEST_SUITE_P(
    Files, TutorialProgress,
    testing::Values(
        SavedProgress{"Finished", R"({"sequenceName": "introSequence", "stepName": "Done"})", false},
        SavedProgress{"UnknownStep", R"({"sequenceName": "introSequence", "stepName": "Juggling"})", false},
        SavedProgress{"OtherSequence", R"({"sequenceName": "outroSequence"})", false},
        SavedProgress{"EmptyRecord", R"({})", false},
        SavedProgress{"NumberForASequence", R"({"sequenceName": 7})", true},
        SavedProgress{"List", "[7]", true}, SavedProgress{"BareWord", "introSequence", true}),
    [](const auto& test) { return std::string(test.param.name); });

// The record says that a ride is being built, but no building is saved with it, so the lessons
// about the wheel find nothing to light. They are passed one after another, and their save points
// are still reached in order, down to Done. The list begins with the point after the recorded one,
// which is not reported again.
TEST_F(TutorialPlay, LessonWhoseTargetIsGoneGivesWayToTheNext) {
    documents.write(
        "currenttutorial.json",
        R"({"sequenceName": "introSequence", "stepName": "Teaching how to hurry build process"})");
    tapWhatIsLit();
    EXPECT_THAT(
        savePointsReached(),
        testing::ElementsAre(
            "Teaching how to inaugurate rides", "Teaching how to fill and start the ride",
            "Teaching how to upgrade the central building", "Teaching how to upgrade the central building 3",
            "Teaching how to upgrade and hurry the central building 4", "Finishing the tutorial", "Done"));
    expectPlayable();
}

TEST_F(TutorialPlay, WhileItWaitsForABuildingTheCameraStaysAndOtherBuildingsIgnoreTaps) {
    ASSERT_EQ(tapWhatIsLit(19), 19);  // on to "Tap the wheel"
    driver().waitUntil([this] { return overlay().focusedBuilding() != nullptr; }, 5000);
    // Kept to compare with later: the tap on the castle must not move the focus, and the wheel is
    // looked at again once the tutorial has ended.
    const auto wheel = overlay().focusedBuilding();
    ASSERT_TRUE(wheel);
    ASSERT_EQ(wheel->id(), "lollipop_wheel");
    const engine::Vec2 view = park().scrollableGrid().controller().viewCenter();
    pan({60, 40});
    // Compared exactly, since a drag that got through would shift the centre.
    EXPECT_EQ(park().scrollableGrid().controller().viewCenter(), view);
    for (const auto& building : driver().state().buildings) {
        if (building.id == "central") driver().tap({building.x, building.y});
    }
    settle();
    // Tapped where it is drawn, the castle would normally be selected; here the tap must not reach
    // it.
    EXPECT_FALSE(park().centralBuilding()->selectedMode());
    EXPECT_EQ(overlay().focusedBuilding(), wheel);

    EXPECT_GT(tapWhatIsLit(), 0);
    EXPECT_TRUE(wheel->cannotBreak());
    expectPlayable();
}

TEST_F(TutorialPlay, TargetThatLeavesWhileAwaitedGivesWayToTheNextLesson) {
    ASSERT_EQ(tapWhatIsLit(5), 5);  // the shop's menu is open, and its Rides button lit
    // Looks the button up afresh at each call and gives null once the shop or its menu is gone.
    // The pointer serves only for comparison, as the node goes with the menu.
    const auto ridesButton = [this]() -> const engine::Node* {
        const auto hub = game().stacks.shop->peekContent<ContentShopHub>();
        const auto menu = hub ? hub->localStack().peekContent<ContentPreShop>() : nullptr;
        return menu ? &menu->buildingsButton().qzbutton.touchArea() : nullptr;
    };
    // An open menu is not enough: the signal below must come while the tutorial is already waiting
    // on this button, or it would test a target that never appeared.
    ASSERT_TRUE(driver().waitUntil(
        [&] { return ridesButton() != nullptr && overlay().focusedTarget().get() == ridesButton(); }, 3000))
        << "the Rides button is not lit";
    // Takes the shop away from outside the tutorial, and the lit button with it.
    context().bus.notify(kShopExit, {});
    EXPECT_TRUE(driver().waitUntil(
        [this] { return std::ranges::count(savePointsReached(), "Teaching how to build Stands") > 0; }, 3000))
        << "the next lesson did not begin";
    tapWhatIsLit();
    expectPlayable();
}

// A Mayor who has walked off is gone for good, not left animating off the screen.
TEST_F(TutorialPlay, AMayorWhoLeavesIsGone) {
    ASSERT_TRUE(driver().waitUntil([this] { return overlay().character() != nullptr; }, 8000));
    // A weak reference, so that the test does not itself keep him alive: it expires when the last
    // owner lets go of him.
    const auto mayor = engine::weakFrom(*overlay().character());
    ASSERT_EQ(tapWhatIsLit(3), 3);  // the greeting's three replies: he leaves as the castle is shown
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().shows("This is our castle!"); }, 5000));
    EXPECT_TRUE(mayor.expired());
}

// The Mayor walks in as his entrance has it though a line shows as he comes, when the line leaves him where
// he is: he waits out the entrance's delay, and overshoots his place before he stands on it.
TEST_F(TutorialPlay, ALineThatLeavesTheMayorWhereHeIsLetsHimWalkIn) {
    // The greeting's three replies, then the four taps of the builders' lesson up to the house's tick.
    ASSERT_EQ(tapWhatIsLit(7), 7);
    ASSERT_TRUE(driver().waitUntil([this] { return awaitsTap(); }, 5000));
    ASSERT_THAT(line(), testing::StartsWith("Looks cozy!"));
    // Whoever is on the screen before the tap, or null. The wait below compares with it, so as to
    // begin at the first frame of the Mayor who comes with the next line.
    const engine::Node* before = overlay().character();
    const auto tick = driver().state().tutorial->target.value();
    driver().tap({tick.x, tick.y});
    ASSERT_TRUE(driver().waitUntil(
        [&] { return overlay().character() != nullptr && overlay().character() != before; }, 5000));
    const engine::Node& mayor = *overlay().character();
    // The sample at index n is his height n frames after he appeared, 46 in all. He must stay the
    // same node throughout, or the samples would mix two entrances.
    std::vector<double> ys{mayor.y()};
    for (int frame = 0; frame < 45; ++frame) {
        driver().wait(1);
        ASSERT_EQ(overlay().character(), &mayor);
        ys.push_back(mayor.y());
    }
    ASSERT_THAT(line(), testing::StartsWith("Hooray, a builder!"));
    const double stands = game().library.screen.screenBottom - 120;
    EXPECT_EQ(ys[10], ys[0]) << "he waits out the entrance's delay";
    // y grows downwards, so the smallest sample is the highest point he reaches. With a
    // screenBottom of 640, say, he stands at 520 and must at some frame be above 519.
    EXPECT_LT(*std::ranges::min_element(ys), stands - 1) << "he overshoots";
    EXPECT_DOUBLE_EQ(ys.back(), stands);
}

// A line grows in from nothing, faded in, to the size that it keeps.
TEST_F(TutorialPlay, ALineGrowsIn) {
    ASSERT_TRUE(driver().waitUntil([this] { return overlay().textBox() != nullptr; }, 8000));
    const engine::Node& box = *overlay().textBox();
    // The wait ends as soon as the box exists, so this catches it early in its growth.
    EXPECT_LT(box.xScale(), 0.5);
    EXPECT_LT(box.alpha(), 1);
    driver().wait(400);
    ASSERT_EQ(overlay().textBox(), &box);
    EXPECT_DOUBLE_EQ(box.xScale(), 1);
    EXPECT_DOUBLE_EQ(box.alpha(), 1);
}

// The castle is lit as soon as the greeting ends; a park that is being replaced then has none to light, and
// the spotlight stays shut over the castle's line.
TEST_F(TutorialPlay, ACastleThatIsGoneIsNotLit) {
    ASSERT_EQ(tapWhatIsLit(3,
                           [this](int taps) {
                               // The callback gets the number of taps already made, so 2 means
                               // just before the third, the one that ends the greeting. The park
                               // is thus on its way out when the castle's turn comes.
                               if (taps == 2) context().bus.notify(kWillReboot);
                           }),
              3);
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().shows("This is our castle!"); }, 5000));
    EXPECT_LT(overlay().spotlight().holeSize().width, 1);
}

TEST_F(TutorialPlay, CellThatBuysNothingEndsItsLessonAndClosesWhatItOpened) {
    documents.write(
        "currenttutorial.json",
        R"({"sequenceName": "introSequence", "stepName": "Teaching how to build Worker Houses"})");
    saveBuilding("gingerbread_house", {-6, -6});  // as many as the castle allows, and not the tutorial's
    ASSERT_EQ(tapWhatIsLit(3), 3);                // the shop, its Rides page and the house's cell
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().shows("Hooray, a builder!"); }, 4000));
    EXPECT_THAT(openScreens(), testing::IsEmpty());
    // Still dimmed, because the next lesson has begun; it would be 0 with no tutorial.
    EXPECT_EQ(overlay().spotlight().alpha(), 0.5);
    EXPECT_THAT(savePointsReached(), testing::ElementsAre("Teaching how to build Stands"));
    tapWhatIsLit();
    expectPlayable();
}

// A popup that the lesson opened leaves as the player's own would: it plays its exit first.
TEST_F(TutorialPlay, APopupThatALessonOpenedPlaysItsExitWhenTheLessonGivesWay) {
    documents.write("currenttutorial.json",
                    R"({"sequenceName": "introSequence", "stepName": "Teaching how to build Stands"})");
    ASSERT_EQ(tapWhatIsLit(1), 1);
    // Resolved anew at each call, through the same lookup that the tutorial's targets use, so it
    // follows the button if the park or the stacks change.
    const auto shopButton = [this] {
        return targets::shopButton().touchArea(
            tutorialLookup(context(), context().park, context().stacks, context().castle));
    };
    ASSERT_TRUE(driver().waitUntil([&] { return overlay().focusedTarget() == shopButton(); }, 5000));
    game().navigator.showNotEnoughWorkers();
    ASSERT_TRUE(driver().waitUntil([&] { return overlay().focusedTarget() != shopButton(); }, 2000));
    // Checked at the moment the focus moves on: the popup must still be on its stack, leaving, and
    // be gone only after the wait.
    EXPECT_FALSE(game().stacks.popups->isEmpty());
    driver().wait(2000);
    EXPECT_TRUE(game().stacks.popups->isEmpty());
}

TEST_F(TutorialPlay, TargetUnderAnotherScreenGivesWayToTheNextLesson) {
    documents.write("currenttutorial.json",
                    R"({"sequenceName": "introSequence", "stepName": "Teaching how to build Stands"})");
    ASSERT_EQ(tapWhatIsLit(1), 1);  // the shop's button is lit next
    const auto shopButton = [this] {
        return targets::shopButton().touchArea(
            tutorialLookup(context(), context().park, context().stacks, context().castle));
    };
    ASSERT_TRUE(driver().waitUntil([&] { return overlay().focusedTarget() == shopButton(); }, 5000));
    game().navigator.showNotEnoughWorkers();
    // Waits for both: the save point alone could come while the popup is still on its way out.
    EXPECT_TRUE(
        driver().waitUntil([this] { return !savePointsReached().empty() && openScreens().empty(); }, 3000))
        << "the next lesson did not begin";
    EXPECT_THAT(savePointsReached(), testing::ElementsAre("Teaching how XP works"));
    EXPECT_THAT(openScreens(), testing::IsEmpty());
    tapWhatIsLit();
    expectPlayable();
}

TEST_F(TutorialPlay, RefusedPurchasesLeaveAPlayablePark) {
    overlay();
    // Both currencies are emptied, so that neither can pay for the wheel or for hurrying it. The
    // lessons must then pass without their purchase and still reach Done.
    context().credits.setCredits(kCreditSoftCurrency, 0);
    context().credits.setCredits(kCreditHardCurrency, 0);
    tapWhatIsLit();
    EXPECT_EQ(savePointsReached().back(), "Done");
    EXPECT_THAT(buildingIds(), Not(Contains("lollipop_wheel")));
    expectPlayable();
}

TEST_F(TutorialPlay, ClockThatItStoppedRunsAgainWhenItEnds) {
    documents.write(
        "currenttutorial.json",
        R"({"sequenceName": "introSequence", "stepName": "Teaching how to fill and start the ride"})");
    saveBuilding("lollipop_wheel", {-6, -6}, BuildingState::Building);
    overlay();
    Building& wheel = *context().park.allOfKind("lollipop_wheel").at(0);
    // Stands in for a stop that the tutorial made before the game ended: play resumes at a later
    // lesson, which did not stop the clock itself.
    wheel.pauseClock();
    const auto clock = [&] { return wheel.buildingClocks().getClock(wheel.clockKey()); };
    // Without this the last check would prove nothing, as a clock that never stood still would
    // pass it.
    ASSERT_TRUE(clock() && clock()->pauseTime);
    tapWhatIsLit();
    ASSERT_FALSE(isRunning());
    EXPECT_FALSE(clock()->pauseTime);
}

class HowToPlay : public test::ParkFixture {
protected:
    HowToPlay() {
        // Member initialisers run before the constructor's body, so the sink exists by the time
        // this is called, although it is declared further down.
        options.prepare = [this](engine::Engine& engine) {
            engine.plugins.add<qz::AnalyticsSink>(analytics);
        };
    }

    // Throws where a test would use ASSERT_, which returns without a value and so cannot stand in
    // a function that returns a reference. The reference does not keep the popup alive: it must
    // not be used once the popup has closed.
    ContentTutorial& open() {
        park();
        driver().tapButton("bt_tutorial_notpressed");
        settle();
        auto popup = game().stacks.popups->peekContent<ContentTutorial>();
        if (!popup) throw std::runtime_error("How to play did not open");
        return *popup;
    }
    /// Taps the middle of the picture.
    void tapBox() {
        driver().tap({context().screen.centerX, context().screen.centerY + 10});
        settle();
    }
    bool isOpen() { return game().stacks.popups->peekContent<ContentTutorial>() != nullptr; }

    const std::shared_ptr<qz::test::RecordingAnalytics> analytics =
        std::make_shared<qz::test::RecordingAnalytics>();
};

TEST_F(HowToPlay, LeafsThroughSixPagesAndReportsTheFurthest) {
    ContentTutorial& popup = open();
    EXPECT_THAT(analytics->hits, Contains("Extra Features/How to Play/Tapped How to Play Button"));
    EXPECT_TRUE(driver().state().shows("How to play"));
    EXPECT_EQ(popup.page(), 1);
    driver().tap({context().screen.centerX - 142.5, context().screen.centerY});
    settle();
    EXPECT_EQ(popup.page(), 1) << "there is no page before the first";

    for (int page = 2; page <= 4; ++page) {
        tapBox();
        EXPECT_EQ(popup.page(), page);
    }
    // Two taps with no settling in between must both count: from page 4 back to page 2.
    driver().tap({context().screen.centerX - 142.5, context().screen.centerY});
    driver().tap({context().screen.centerX - 142.5, context().screen.centerY});
    settle();
    EXPECT_EQ(popup.page(), 2);
    // From page 2, four taps reach page 6; the other two must change nothing.
    for (int tap = 0; tap < 6; ++tap)
        driver().tap({context().screen.centerX + 142.5, context().screen.centerY});
    settle();
    EXPECT_EQ(popup.page(), 6) << "there is no page after the last";

    driver().tapButton("bt_close_notpressed");
    EXPECT_TRUE(driver().waitUntil([this] { return !isOpen(); }, 3000)) << "How to play stayed open";
    EXPECT_THAT(analytics->hits, Contains("Extra Features/How to Play/Reached Page 06/6"));
}

// Three taps lead to page 4 and one leads back to page 3, yet the report says 04/4: it keeps the
// furthest page, not the one shown at the end. The test above cannot tell these apart, as it
// closes on the last page.
TEST_F(HowToPlay, BackKeyClosesItAndTellsHowFarThePlayerGot) {
    open();
    tapBox();
    tapBox();
    tapBox();
    driver().tap({context().screen.centerX - 142.5, context().screen.centerY});
    settle();
    driver().back();
    EXPECT_TRUE(driver().waitUntil([this] { return !isOpen(); }, 3000)) << "How to play stayed open";
    EXPECT_THAT(analytics->hits, Contains("Extra Features/How to Play/Reached Page 04/4"));
}

}  // namespace
}  // namespace taffyton
