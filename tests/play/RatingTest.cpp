/*
 * Walks the player through rating the game, both from the options and from the automatic prompt,
 * and checks when the store page opens. The fixture catches each URL the engine is asked to open,
 * so the tests can tell a vote from the visit to the store that may follow it.
 */
#include "engine/Engine.hpp"
#include "qzkivolibrary/services/contents/QZContentScreening.hpp"
#include "qzkivolibrary/services/interaction/QZInteractionManager.hpp"
#include "qzkivolibrary/services/rating/QZRating.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/config/QZInteractionConfig.hpp"

namespace taffyton {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kStorePage = "https://store.example/taffyton";

class Rating : public test::ParkFixture {
protected:
    Rating() {
        options.game.storePage = kStorePage;
        options.prepare = [this](engine::Engine& engine) {
            // Through the comma the URL is recorded first and true is then returned as the
            // handler's answer, so no browser is involved.
            engine.urls.setHandler([this](const std::string& url) { return opened.push_back(url), true; });
        };
    }

    /// Waits out the dialog's entrance, which takes no touches.
    void tapWhenOffered(std::string_view button) {
        // A failed ASSERT leaves only this helper, not the test, which is why its callers wrap it
        // in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(driver().waitUntil([&] { return driver().state().button(button) != nullptr; }, 3000))
            << "no button " << button;
        driver().tapButton(button);
    }
    void openFeedbackFromTheOptions() {
        park();
        driver().tapButton("bt_options_notpressed");
        ASSERT_NO_FATAL_FAILURE(tapWhenOffered("Rate us!"));
        ASSERT_TRUE(driver().waitUntil([&] { return driver().state().button("Later") != nullptr; }, 3000))
            << "the feedback dialog did not come";
    }
    // Counts from one, as a player would: tapStar(5) takes the image at index 4. The star's own
    // position is converted to content coordinates for the tap.
    void tapStar(std::size_t number) {
        const auto screening = game().stacks.popups->peekContent<qz::QZContentScreening>();
        ASSERT_NE(screening, nullptr);
        driver().tap(screening->starImages().at(number - 1)->localToContent());
    }
    bool rated() { return game().library.rating.didRate(); }

    std::vector<std::string> opened;
};

TEST_F(Rating, FiveStarsFromTheOptionsLeadToTheStorePage) {
    ASSERT_NO_FATAL_FAILURE(openFeedbackFromTheOptions());
    EXPECT_TRUE(driver().state().shows("How do you like the game so far?"));
    tapStar(5);
    EXPECT_TRUE(driver().state().shows("I love it!"));
    driver().tapButton("Vote");
    ASSERT_TRUE(driver().waitUntil([&] { return driver().state().button("Let's do it!") != nullptr; }, 3000))
        << "the store page was not offered";
    EXPECT_TRUE(driver().state().shows("If you enjoy playing Taffyton please support us"));
    // The vote alone must not open the store; that waits for the player's consent to the second
    // dialog.
    EXPECT_THAT(opened, IsEmpty());

    driver().tapButton("Let's do it!");
    EXPECT_TRUE(driver().waitUntil([&] { return !opened.empty(); }, 3000)) << "the store did not open";
    EXPECT_THAT(opened, ElementsAre(kStorePage));
    EXPECT_TRUE(rated());
    // A fresh start shows that the rating was saved and not merely remembered.
    driver().restart();
    park();
    EXPECT_TRUE(rated());
}

TEST_F(Rating, TwoStarsAreThankedAndOpenNothing) {
    ASSERT_NO_FATAL_FAILURE(openFeedbackFromTheOptions());
    tapStar(2);
    driver().tapButton("Vote");
    ASSERT_TRUE(driver().waitUntil([this] { return driver().state().alert.has_value(); }, 3000))
        << "no alert thanks for the vote";
    EXPECT_THAT(driver().state().alert->message, testing::HasSubstr("Taffyton"));
    // The alert's button is taken by position, so its label may change without breaking the test.
    driver().tapButton(driver().state().buttons.front().name);
    EXPECT_TRUE(driver().waitUntil([this] { return !driver().state().alert; }, 3000)) << "the alert stayed";
    EXPECT_THAT(opened, IsEmpty());
    EXPECT_FALSE(rated());
}

TEST_F(Rating, WithAStorePageTheAutomaticPromptAsks) {
    park();
    // Performs the interaction directly, without playing up to the conditions that would bring it
    // about.
    EXPECT_TRUE(context().interactions.perform(std::string(kRateInteraction)));
    EXPECT_TRUE(driver().waitUntil(
        [this] { return driver().state().shows("Rate us so we can keep updates coming!"); }, 3000))
        << "the rating popup did not open";
    ASSERT_NO_FATAL_FAILURE(tapWhenOffered("Lets do it!"));
    EXPECT_TRUE(driver().waitUntil([&] { return !opened.empty(); }, 3000)) << "the store did not open";
    EXPECT_THAT(opened, ElementsAre(kStorePage));
}

}  // namespace
}  // namespace taffyton
