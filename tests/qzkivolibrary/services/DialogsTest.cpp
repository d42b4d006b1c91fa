/*
 * Drives the feedback, rating and blocked-version screens by taps, drags and keys, then checks the
 * labels shown, the analytics sent, the pages opened and what the rating record says. The feedback
 * screen asks for stars; depending on the vote it leads to the rating screen, to a thank-you alert
 * or straight to the store. Local and remote configuration is put in place before the dialog
 * opens. Coordinates are those of the content on screen, so taps go through the same touch
 * handling as a player's.
 */
#include "ServicesFixture.hpp"
#include "qzkivolibrary/services/contents/QZContentBlockedVersion.hpp"
#include "qzkivolibrary/services/contents/QZContentRating.hpp"
#include "qzkivolibrary/services/contents/QZContentScreening.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "support/FakeContainer.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct DialogsTest : ServicesFixture {
    void openFeedback(FeedbackParams params = {}) {
        library().feedback.pushAndStart(stack(), std::move(params));
        // Forgets the hits sent by opening, so tests see just those of their own actions. Events
        // are not cleared.
        analytics.hits.clear();
        settle();
    }

    auto screening() { return stack().peekContent<QZContentScreening>(); }
    // Stars are numbered from 1 as a player counts them, and at() throws if there is no such star.
    engine::Vec2 star(std::size_t number) {
        return screening()->starImages().at(number - 1)->localToContent();
    }

    void vote(std::size_t stars) {
        tap(star(stars));
        choose("Vote");
    }

    void serve(std::string_view values) { serveRemotely(*this, decodeJson(values)); }
};

TEST_F(DialogsTest, AHighVoteLeadsThroughTheRatingScreenToTheStore) {
    installBrowser();
    openFeedback();
    tap({305, 213});  // Vote does nothing yet
    EXPECT_TRUE(screening()->isActive());

    // A drag selects the star where it ends, so the fourth is lit and the fifth is not.
    drag(star(1), star(4));
    EXPECT_TRUE(shows("I like it"));
    EXPECT_TRUE(screening()->starImages()[3]->imageState());
    EXPECT_FALSE(screening()->starImages()[4]->imageState());
    choose("Vote");
    EXPECT_THAT(labels(), ElementsAre("Not now", "Never", "Rate"));
    EXPECT_FALSE(shows("Title"));

    choose("Rate");
    EXPECT_THAT(log, ElementsAre(kStorePage));
    EXPECT_TRUE(library().rating.didRate());
    EXPECT_TRUE(stack().isEmpty());
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-General/Feedback/Confirm/4", "QZ-General/Rating/Ok"));
    EXPECT_THAT(analytics.events,
                ElementsAre(R"(qz_feedback_vote {"qz_feedback_action":"review","qz_feedback_stars":4})"));
}

TEST_F(DialogsTest, ALowVoteIsThankedAndCountsAsDeclining) {
    openFeedback();
    // Three stars lead to an alert, where the four above led to the rating screen.
    vote(3);
    EXPECT_THAT(engine().alerts.current(), Pointee(Field(&engine::Alert::message, HasSubstr("of Fudge."))));
    pressKey();
    settle();
    EXPECT_TRUE(library().rating.didCancel());
}

TEST_F(DialogsTest, ARatingThatOpensNothingIsNotRecorded) {
    openFeedback();
    vote(5);
    // No browser is installed in this test, so the store page cannot open. The dialog closes all
    // the same, but no rating is recorded.
    choose("Rate");
    EXPECT_FALSE(library().rating.didRate());
    EXPECT_TRUE(stack().isEmpty());
}

TEST_F(DialogsTest, TakesNoTouchWhileItMovesAndLeavesNoLockHoweverItEnds) {
    addBackdrop();
    library().feedback.pushAndStart(stack());
    // Stops partway through the opening movement, when a tap on a star must not select it.
    advance(450);
    tap(star(3));
    EXPECT_EQ(screening()->selectedIndex(), 0U);
    // The back key does work during the movement. The second press arrives while the dialog is
    // closing and must not send a second cancel event.
    pressKey();
    pressKey();
    EXPECT_THAT(analytics.events, ElementsAre(R"(qz_feedback_vote {"qz_feedback_action":"cancel"})"));
    EXPECT_NE(QZTouchLocker::touchLock(stack()), nullptr);
    advance(400);
    EXPECT_TRUE(stack().isEmpty());

    stack().pushContentAndStart<QZContentRating>(library().services);
    EXPECT_TRUE(library().backKey.isLocked());
    // The other way to end: the screen is removed from outside before its opening has finished,
    // and its lock on the back key has to go with it.
    stack().popContent();
    EXPECT_FALSE(library().backKey.isLocked());
    // No touch has reached the backdrop so far. The tap that follows does, which shows that no
    // touch lock was left behind.
    EXPECT_THAT(log, IsEmpty());
    tap({240, 160});
    EXPECT_THAT(log, ElementsAre("backdrop"));
}

TEST_F(DialogsTest, AButtonThatIsHeldWhileTheDialogClosesDoesNothing) {
    stack().pushContentAndStart<QZContentRating>(library().services);
    settle();
    // Remembered now, because the button cannot be looked up once the dialog has closed.
    const engine::Vec2 never = findButtons(ui()).at(1).point;
    // A separate touch holds "Never" while the tap below closes the dialog with "Not now". Lifting
    // it afterwards must not count as a press.
    press(never, 1);
    tap(findButtons(ui()).at(0).point);
    lift(never, 1);
    EXPECT_EQ(analytics.hits.back(), "QZ-General/Rating/Later");
    EXPECT_FALSE(library().rating.didCancel());
}

TEST_F(DialogsTest, RemoteConfigurationRearrangesTheRatingScreen) {
    // Bad entries are skipped one by one: "other" and 3 name no button, and 5 is not a text, so
    // the local label "Rate" stays. The back key is told to act as the cancel button, hence the
    // "Never" hit.
    serve(R"({"QZFeedbackConfig": {"targetContent": "QZContentRating"}, "QZContentRatingConfig": {
        "buttonsOrder": ["rateButton", "other", 3], "backKeyClosure": "rateCancelButton",
        "texts": {"message": "Remote", "rateButton": 5}}})");
    openFeedback();
    EXPECT_TRUE(shows("Remote"));
    ASSERT_THAT(labels(), ElementsAre("Rate"));
    EXPECT_NEAR(findButtons(ui())[0].point.x, 240, 0.01);
    EXPECT_NEAR(findButtons(ui())[0].point.y, 188, 0.01);
    pressKey();
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-General/Rating/Never"));
}

TEST_F(DialogsTest, EmptyTextsAreShownAsNothing) {
    serve(
        R"({"QZContentScreeningConfig": {"message": "", "starsConfig": [{"label": "", "action": "rateAction"}]}})");
    // Gives a text to the rate button alone, so no other label may appear.
    config.rating.texts = {.rateButton = "Rate"};
    openFeedback();
    vote(1);
    EXPECT_THAT(labels(), ElementsAre("Rate"));
}

TEST_F(DialogsTest, AnyOtherTargetIsTheScreeningScreen) {
    // The screen's own name, an unknown name and a value that is not a text.
    for (const Json& target : {Json("QZContentFeedback"), Json("Elsewhere"), Json(3)}) {
        serveRemotely(*this, {{"QZFeedbackConfig", {{"targetContent", target}}}});
        // The library has to start again to work with the newly served target.
        restart();
        stack().pushContentAndStart(QZContentFeedback::kPath);
        EXPECT_NE(screening(), nullptr) << target;
    }
}

TEST_F(DialogsTest, RemoteStarsAreFilledInFromTheCallersOrLeftOut) {
    // The first two entries take what they lack from the caller's stars "One" and "Two". The next
    // two have no third or fourth caller star to draw on and are left out. "Extra" is complete by
    // itself, which makes three stars.
    serve(R"({"QZContentScreeningConfig": {"message": "Remote", "starsConfig": [{}, {"action": "now"},
        {"label": "no action"}, {"action": "thankAction"}, {"label": "Extra", "action": "rateAction"}]}})");
    installBrowser();
    const auto column = std::make_shared<QZContentRatingStylesheet>();
    column->buttonsOffset = {0, 20};
    const FeedbackParams params{
        .title = "Own", .stars = {{{"One", RateAction{{.stylesheet = column}}}, {"Two", ThankAction{}}}}};

    openFeedback(params);
    EXPECT_TRUE(shows("Remote"));
    ASSERT_THAT(screening()->starImages(), SizeIs(3));
    EXPECT_EQ(star(2).x, 240);
    tap(star(2));
    EXPECT_TRUE(shows("Two"));
    choose("Vote");
    // The remote action replaces the caller's thank-you: this vote opens the store at once,
    // without the rating screen.
    EXPECT_THAT(log, ElementsAre(kStorePage));
    EXPECT_TRUE(library().rating.didRate());

    openFeedback(params);
    vote(3);
    const auto buttons = findButtons(ui());
    // The third star's action is remote, yet its rating screen uses the caller's stylesheet, which
    // sets the buttons 20 apart vertically.
    EXPECT_NEAR(buttons.at(1).point.y - buttons.at(0).point.y, 20, 0.01);
}

TEST_F(DialogsTest, AnOldBuildStartsBlockedInFrontOfTheGame) {
    config.tags.overrides = R"({"MinimumVersionCode": 41, "VersionBlockerPopupDoesntClose": true})";
    installBrowser();
    // Starting the library is enough to open the blocker; the test never asks for it.
    library();
    addBackdrop();
    engine().display.stage().children().front()->toFront();
    settle();
    EXPECT_THAT(labels(), ElementsAre("Update"));

    choose("Update");
    pressKey();
    settle();
    // Neither the back key nor this tap closes the screen, and the backdrop's entry is absent from
    // the log, so the tap did not pass through either.
    tap({5, 5});
    EXPECT_THAT(log, ElementsAre(kStorePage));
    EXPECT_THAT(startedScreenPaths(ui()), ElementsAre(QZContentBlockedVersion::kPath));
}

TEST_F(DialogsTest, AClosableBlockTakesItsStackWithIt) {
    config.tags.overrides = R"({"MinimumVersionCode": 40})";
    std::vector<BlockedVersionAnswer> answers;
    for (const auto* label : {"Later", "Update"}) {
        library().showBlockedVersionPopup([&](BlockedVersionAnswer answer) { answers.push_back(answer); });
        settle();
        choose(label);
        // The popup is shown on a stack of its own. Nothing may stay on the stage after an answer,
        // or the second round would start on top of the leftovers.
        EXPECT_EQ(engine().display.stage().numChildren(), 0U);
    }
    EXPECT_THAT(answers, ElementsAre(BlockedVersionAnswer::Later, BlockedVersionAnswer::Update));
}

}  // namespace
}  // namespace qz::test
