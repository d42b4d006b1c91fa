/*
 * Checks how rewarded videos are loaded, offered, played and answered. A network's answer to a
 * load and its announcement of a video are separate events: the first ends the load, the second
 * makes the offer. The end of a video can start a new load, but not while one is still running. A
 * request that can't be served is answered with no reward on a later frame, so tests step before
 * they look for it.
 */
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "support/AdsFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr auto kType = "incentivizedInterstitial";

using QZIncentivizedInterstitialTest = AdsFixture;

TEST_F(QZIncentivizedInterstitialTest, AnnouncesTheFirstVideoAndTheLossOfTheLast) {
    start({network("x", kType), network("y", kType, R"("weight": 0)")});
    const auto loaded = bus().registerListener(kQZAdsIncentivizedInterstitialLoaded, note("loaded"));
    const auto gone = bus().registerListener(kQZAdsIncentivizedInterstitialUnavailable, note("gone"));
    fake("x").deliver();
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable()) << "only an announced video counts";

    const auto first = fake("x").announceVideo();
    EXPECT_THAT(takeLog(), ElementsAre("x prepare video", "loaded"));
    const auto second = fake("y").announceVideo();
    // y's video remains, so the loss of x's is not announced. The loss of the last one is, and it
    // starts a new load.
    fake("x").callbacks.incentivizedInterstitial->invalidate(first);
    EXPECT_THAT(log, IsEmpty());
    fake("y").callbacks.incentivizedInterstitial->invalidate(second);
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("gone", "x prepare video"));

    fake("x").announceVideo();
    EXPECT_THAT(takeLog(), ElementsAre("loaded"));
}

TEST_F(QZIncentivizedInterstitialTest, ALoadAsksTheNextNetworkAfterHalfAMinuteAndGivesUpAfterFour) {
    start({network("x", kType), network("y", kType, R"("weight": 0)")});
    FakeAdNetwork& x = fake("x");
    EXPECT_THAT(takeLog(), ElementsAre("x prepare video"));
    advance(29'900);
    EXPECT_THAT(log, IsEmpty());
    advance(200);
    EXPECT_THAT(takeLog(), ElementsAre("y prepare video"));

    // The end of a video refills only once the load is over, which is when y's four minutes have passed.
    const auto watch = [&] {
        x.announceVideo();
        requestVideo();
        x.answers.back()(true);
        step(2);
    };
    // y was asked at about 30 seconds, so its load ends near 270. This stops at 30.1 + 239.7 =
    // 269.8, where the end of a video brings no refill; 300 ms more make 270.1, and the next end
    // does.
    advance(239'700);
    watch();
    EXPECT_THAT(takeLog(), ElementsAre("x play", "reward"));
    advance(300);
    watch();
    EXPECT_THAT(takeLog(), ElementsAre("x play", "reward", "x prepare video"));
}

TEST_F(QZIncentivizedInterstitialTest, AVideoThatCannotBeChosenIsNoOffer) {
    start({network("x", kType, R"("incentivizedInterstitialBackfillPriority": 0)")});
    fake("x").announceVideo();
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    requestVideo();
    // The refusal is not given inside the request but on the next frame. The empty log also shows
    // that x was not asked to load.
    EXPECT_THAT(log, IsEmpty());
    step();
    EXPECT_THAT(takeLog(), ElementsAre("no reward"));
}

TEST_F(QZIncentivizedInterstitialTest, EveryRequestGetsExactlyOneAnswer) {
    start({network("x", kType)});
    FakeAdNetwork& x = fake("x");
    // One of the three is played, one is dropped when the player breaks, and one is left for the
    // last request.
    for (int video = 0; video < 3; ++video) x.announceVideo();
    takeLog();

    requestVideo();
    requestVideo();
    step();
    x.answers.back()(true);
    // A second answer to the same video must not reward twice. The "no reward" logged before the
    // reward belongs to the request made while the video was up.
    x.answers.back()(true);
    EXPECT_THAT(takeLog(), ElementsAre("x play", "no reward", "reward"));

    x.isBroken = true;
    requestVideo();
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no player")));
    x.isBroken = false;
    requestVideo();
    EXPECT_THAT(takeLog(), ElementsAre("no reward", "x play"));
}

TEST_F(QZIncentivizedInterstitialTest, AVideoThatFailedToPlayIsDroppedAndAnotherLoaded) {
    start({network("x", kType)});
    FakeAdNetwork& x = fake("x");
    // Ends the first load; while that was open, the failed video could not have started another.
    x.deliver();
    x.announceVideo();
    takeLog();
    x.isBroken = true;
    requestVideo();
    step(2);
    takeErrors();
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    EXPECT_THAT(takeLog(), ElementsAre("no reward", "x prepare video"));
}

// A load ends with its answer or its time limit, and the end of a video must not start another meanwhile.
TEST_F(QZIncentivizedInterstitialTest, OnlyOneLoadRunsAtATime) {
    start({network("x", kType)});
    FakeAdNetwork& x = fake("x");
    x.announceVideo();  // unasked, while the first load waits
    takeLog();
    requestVideo();
    x.answers.back()(true);
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("x play", "reward"));
    x.deliver();
    x.announceVideo();
    requestVideo();
    x.answers.back()(true);
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("x play", "reward", "x prepare video"));
}

// The network drops its video as it starts playing, so the refill waits for the end of the video.
TEST_F(QZIncentivizedInterstitialTest, TheLastVideoIsReplacedWhenItEnds) {
    start({network("x", kType)});
    FakeAdNetwork& x = fake("x");
    x.deliver();
    x.announceVideo();
    takeLog();
    requestVideo();
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("x play"));
    x.answers.back()(false);
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("no reward", "x prepare video"));
}

TEST_F(QZIncentivizedInterstitialTest, InDebugModeOnlyTheDummyNetworkServes) {
    config.configQZ.debug = true;
    // Such a weight would win nearly any draw, so the dummy's video shows that x was left out and
    // not just outdrawn.
    start({network("x", kType, R"("weight": 1000000)")}, "{}", R"({"debug": true})");
    const auto plays = bus().registerListener(kQZAdsWillStartVideo, note("dummy plays"));
    advance(2100);
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
    requestVideo();
    step();
    EXPECT_THAT(takeLog(), ElementsAre("dummy plays")) << "x is never asked";
}

TEST_F(QZIncentivizedInterstitialTest, AVideoAndAnInterstitialNeverShareTheScreen) {
    start({network("x", kType), network("y", "interstitial")}, R"({"interstitials": {"P": {}}})");
    // With a second video in stock, the refusal at the end comes from the interstitial on the
    // screen and not from a lack of videos.
    fake("x").announceVideo();
    fake("x").announceVideo();
    takeLog();

    EXPECT_TRUE(ads().showInterstitial("P"));
    requestVideo();
    // The interstitial was accepted before y had an ad, and the video has taken the screen since,
    // so y's delivery must not display it.
    fake("y").deliver();
    advance(59'000);
    EXPECT_FALSE(ads().showInterstitial("P"));
    EXPECT_THAT(takeLog(), ElementsAre("x play"));

    advance(1100);  // the network never reported the end
    // At 59 + 1.1 = 60.1 seconds the video counts as over, so a silent network blocks the screen
    // for a minute at most.
    EXPECT_TRUE(ads().showInterstitial("P"));
    requestVideo();
    step();
    EXPECT_THAT(takeLog(), ElementsAre("y display P", "no reward"));
}

}  // namespace
}  // namespace qz::test
