/*
 * Spends video offers and moves the clock to see them return, then starts a park on each device
 * preset without the debug ad networks. An offer is a credit, kCreditVideoOffer, which
 * updateVideoOfferTrials() refills from the time passed.
 */
#include "taffyton/progression/VideoOfferManager.hpp"

#include "support/DebugAds.hpp"
#include "support/ParkFixture.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;

class VideoOfferManagerTest : public ParkFixture {
protected:
    double budget() {
        // The refill is worked out on request, so it has to run before the credits are read.
        game().videoOffers.updateVideoOfferTrials();
        return game().library.credits.getCredits(kCreditVideoOffer);
    }

    void startVideo() {
        waitForVideo(driver());
        // A failed ASSERT leaves only this helper, and the test goes on after it.
        ASSERT_TRUE(game().videoOffers.hasVideoOffer());
        game().videoOffers.showVideoOffer([this](bool completed) { answers.push_back(completed); },
                                          {"Coins"});
    }

    std::vector<bool> answers;
};

TEST_F(VideoOfferManagerTest, EveryVideoSpendsAnOfferAndOffersComeBackByTheHour) {
    options.game.adsUrl = kDebugAdNetworks;
    park();
    startVideo();
    watchVideo(driver());
    for (int video = 0; video < 2; ++video) {
        startVideo();
        skipVideo(driver());
    }
    EXPECT_THAT(answers, ElementsAre(true, false, false));
    // A video is ready again, so a missing offer can only come from the spent budget.
    waitForVideo(driver());
    EXPECT_FALSE(game().videoOffers.hasVideoOffer());

    driver().restart(5400);
    EXPECT_EQ(budget(), 1);
    // The 5400 seconds gave one offer and left 1800 over. Were those kept, these 1800 would fill a
    // second hour and give 2.
    driver().jumpClock(1800);
    EXPECT_EQ(budget(), 1) << "what was left of the period is dropped";
    // Ten hours bring the budget to 3 and no further.
    driver().jumpClock(36'000);
    EXPECT_EQ(budget(), 3);
}

TEST(ShippedAds, OfferNoVideoAndReportNoErrorOnAnyDevice) {
    for (const auto& name : engine::DeviceInfo::presetNames()) {
        SCOPED_TRACE(name);
        // Declared before the driver, so the folder outlives the game that writes in it, and each
        // preset begins without a save.
        const support::TempDirectory documents;
        playtest::Driver driver(
            {.dataDirectory = documents.path(), .device = engine::DeviceInfo::preset(name).value()});
        driver.wait(400);
        EXPECT_FALSE(driver.game().videoOffers.hasVideoOffer());
        EXPECT_FALSE(driver.game().library.ads.showInterstitialIfNoCredits("ShopScreen"));
        EXPECT_THAT(driver.state().errors, testing::IsEmpty());
    }
}

}  // namespace
}  // namespace taffyton::test
