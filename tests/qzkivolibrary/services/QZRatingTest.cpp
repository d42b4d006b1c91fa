/*
 * Checks the library's rating record, the conditions that prompt for a rating, the way to the
 * store and the mail dialogue. Tests change the configuration or the stored status, restart the
 * game and look at what survived. Opening a page counts as success only with a browser installed,
 * and the URLs are then found in the log.
 */
#include <nlohmann/json.hpp>

#include "ServicesFixture.hpp"
#include "qzkivolibrary/services/rating/QZMail.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZRatingTest : ServicesFixture {
    // Looked up at each call instead of being kept, so tests can restart in between.
    QZRating& rating() { return library().rating; }
};

TEST_F(QZRatingTest, RecordsARatingOnlyWhenTheStoreOpenedAndForgetsItOnAnUpdate) {
    // No browser is installed yet, so the store can't open and the rating isn't recorded.
    rating().rate();
    EXPECT_FALSE(rating().didRate());
    installBrowser();
    rating().rate();
    rating().logEvent("kept");

    restart();
    EXPECT_TRUE(rating().didRate());
    // The fixture starts at version 40. Moving to 41 clears the rating but keeps the event counts,
    // as "kept" shows.
    setVersionCode(41);
    restart();
    EXPECT_FALSE(rating().didRate());
    EXPECT_EQ(
        *library().settings.read("kQZRatingStatus"),
        decodeJson(
            R"({"kApplicationRated": false, "kRatingCanceled": false, "kRatingVersion": 41, "kept": 1})"));
}

TEST_F(QZRatingTest, PromptsOnItsDateItsUseAndItsEventsUntilThePlayerAnswers) {
    config.rating.daysToPrompt = 35;
    config.rating.usesToPrompt = 2;
    // The event prompts at its 1st and 5th count, so the first "show" fires and the second
    // doesn't.
    config.rating.customEvents = {{"show", {1, 5}}};
    EXPECT_EQ(rating().logEvent("show"), "show");
    EXPECT_THAT(startedScreenPaths(ui()), ElementsAre(QZContentFeedback::kPath));
    EXPECT_EQ(rating().logEvent("show"), std::nullopt);

    std::vector<std::optional<std::string>> fired;
    // Days passed before each start. The second start meets the two uses; 34.9 days fall short of
    // 35, and 0.2 more make 35.1. Each condition fires once, so the last start is quiet.
    for (const double days : {0.0, 0.0, 34.9, 0.2, 0.0}) {
        restart(days * 86'400);
        // Called for its effect: the library has to be there before Start is announced.
        library();
        engine().notify(engine::ApplicationEvent::Start);
        fired.push_back(rating().checkConditionsAndDisplay());
    }
    EXPECT_THAT(fired, ElementsAre(std::nullopt, "kEventUses", std::nullopt, "kEventDays", std::nullopt));

    rating().cancelRate();
    // The event still had a prompt ahead at 5, but the player's refusal silences it.
    EXPECT_EQ(rating().logEvent("show", 5), std::nullopt);
}

TEST_F(QZRatingTest, AResetEventCountsAgainFromNothing) {
    config.rating.customEvents = {{"show", {2}}};
    EXPECT_EQ(rating().logEvent("show"), std::nullopt);
    rating().resetEvent("show");
    // Resetting an event that was never logged does nothing.
    rating().resetEvent("missing");
    EXPECT_EQ(rating().logEvent("show"), std::nullopt);
    EXPECT_EQ(rating().logEvent("show"), "show");
    EXPECT_THAT(startedScreenPaths(ui()), ElementsAre(QZContentFeedback::kPath));
}

TEST_F(QZRatingTest, StartsAfreshFromADamagedStatus) {
    // Text stands where a number belongs. The game must start without a prompt and report the
    // setting by name.
    library().settings.write("kQZRatingStatus", decodeJson(R"({"kEventDays": "soon"})"));
    restart();
    EXPECT_EQ(rating().checkConditionsAndDisplay(), std::nullopt);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("kQZRatingStatus")));
}

struct FakePopup final : StorePopup {
    bool canShowRatePopup() const override { return true; }
    bool show(const StoreIds& /*ids*/, Store /*store*/) override { return works; }

    // False plays a popup that can be shown but fails, which sends the caller on to the web page.
    bool works = false;
};

TEST_F(QZRatingTest, FallsBackFromTheStoresPopupToItsWebPage) {
    const auto popup = std::make_shared<FakePopup>();
    plugins.add<StorePopup>(popup);
    // This replaces the whole redirector, the fixture's storePage included, leaving a site for
    // Amazon alone.
    config.storeRedirector = {.amazonSite = "https://shop.example"};
    const auto ratesIn = [&](QZStore store) {
        config.store = store;
        // The new store takes effect with the restart, which also removes the browser, so that is
        // installed afterwards.
        restart();
        installBrowser();
        return library().rate.rate();
    };

    EXPECT_FALSE(ratesIn({.google = true}));
    EXPECT_TRUE(ratesIn({.amazon = true}));
    popup->works = true;
    EXPECT_TRUE(ratesIn({.amazon = true}));
    EXPECT_FALSE(ratesIn({}));
    // One URL only: from the Amazon run whose popup failed. The space in the bundle id "com.x y"
    // is escaped.
    EXPECT_THAT(log, ElementsAre("https://shop.example/gp/mas/dl/android?p=com.x%20y"));
}

TEST_F(QZRatingTest, TheMailPromptOpensTheMailProgram) {
    const MailDialogueConfig prompt{
        {.mailCancelButton = "No",
         .mail = {
             .to = "us@example.com", .subject = "A&B", .body = "<p>Hi<BR/>you</p>", .isBodyHtml = true}}};
    EXPECT_FALSE(QZMailDialogue::show(library().services, prompt));
    EXPECT_EQ(engine().alerts.current(), nullptr);

    installBrowser();
    analytics.hits.clear();
    EXPECT_TRUE(QZMailDialogue::show(library().services, prompt));
    // Leaving by the key is counted as "Later" and doesn't stop further rating prompts.
    pressKey();
    settle();
    EXPECT_FALSE(rating().didCancel());

    QZMailDialogue::show(library().services, prompt);
    settle();
    choose("Let's do it!");
    // The subject's "&" is escaped so it can't start a new field; the HTML body loses its tags,
    // and its break becomes a CR LF pair.
    EXPECT_THAT(log, ElementsAre("mailto:us@example.com?subject=A%26B&body=Hi%0D%0Ayou"));
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-General/Mail A&B/Later", "QZ-General/Mail A&B/Ok"));
    // Agreeing to write a mail also ends the rating prompts.
    EXPECT_TRUE(rating().didCancel());
}

}  // namespace
}  // namespace qz::test
