/*
 * Checks how interstitial networks are ordered, prepared, shared between screens and shown, with
 * fake networks in place of real ones. The tests configure screens, let time pass, have a fake
 * deliver or close an ad, and read the shared log of prepare and display calls. Many of the waits
 * are chosen to fall just before or just after a limit, so changing one can move a test to the
 * other side of it.
 */
#include <nlohmann/json.hpp>

#include "qzkivolibrary/ads/NetworkOrdering.hpp"
#include "support/AdsFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class QZInterstitialTest : public AdsFixture {
protected:
    /// "x" is drawn, and "y" is its backfill.
    void startWith(std::string_view screens, std::string_view settings = "{}") {
        start({network("x", "interstitial"), network("y", "interstitial", R"("weight": 0)")},
              fmt::format(R"({{"interstitials": {}}})", screens),
              fmt::format(R"({{"interstitial": {}}})", settings));
    }

    bool showHeldAd(const std::string& screen) {
        // Gives x an ad to show at once, so the result depends on the rules for showing and not on
        // preparation.
        fake("x").held = std::make_shared<AdObject>();
        return ads().showInterstitial(screen);
    }
    void close() { fake("x").callbacks.interstitial->close(); }
};

TEST_F(QZInterstitialTest, OrdersNetworksByADrawAndThenByBackfillPriority) {
    constexpr AdType kType = AdType::Interstitial;
    FakeAdNetwork x(engine().display, log), y(engine().display, log), z(engine().display, log);
    x.addConfiguration(kType, {3, 1000});
    y.addConfiguration(kType, {1, 1});
    z.addConfiguration(kType, {0, 500});
    x.addExtraConfiguration(kType, "Own", {.weight = 0});
    y.addExtraConfiguration(kType, "Own", {.backfillPriority = 0});
    z.addExtraConfiguration(kType, "Own", {.backfillPriority = 0});

    NetworkOrdering ordering(engine().random, kType, "Any", {&x, &y, &z, &x});
    std::map<NetworkList, int> counts;
    for (int draw = 0; draw < 1000; ++draw) ++counts[ordering.generateNewOrderedNetworkList()];
    // Weights 3, 1 and 0 put x first in about 3/4 of 1000 draws, y in the rest and z never. The
    // others follow by rising backfill priority: y (1) and z (500) after x, or z (500) and x
    // (1000) after y.
    EXPECT_NEAR((counts[{&x, &y, &z}]), 750, 50);
    EXPECT_EQ((counts[{&x, &y, &z}] + counts[{&y, &z, &x}]), 1000);

    // Here x has weight 0 and can only follow as backfill, while z has neither a weight nor a
    // backfill priority above 0 and is left out.
    EXPECT_THAT(NetworkOrdering(engine().random, kType, "Own", {&x, &y, &z}).getOrderedNetworkList(),
                ElementsAre(&y, &x));
}

TEST_F(QZInterstitialTest, PreparesScreensOneAtATimeByPriority) {
    // Lower numbers go first and a screen without one goes last, which gives Q, P, R. A priority
    // of -1 or a prob of 0 keeps a screen from being prepared.
    startWith(R"({"P": {"initialLoadPriority": 2}, "Q": {"initialLoadPriority": 0}, "R": {},
                  "S": {"initialLoadPriority": -1}, "Never": {"prob": 0, "initialLoadPriority": 1}})");
    for (const std::string screen : {"Q", "P", "R"}) {
        advance(100);
        EXPECT_THAT(takeLog(), ElementsAre("x prepare " + screen));
        fake("x").deliver(screen);
    }
    advance(100);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("S"));
}

TEST_F(QZInterstitialTest, ASlowNetworkIsJoinedByTheNextAndMayAnswerUntilItsLimit) {
    startWith(R"({"P": {}})");
    // An ad for another screen does not answer the request for P, so y still joins, between 4900
    // and 5100 ms.
    fake("x").deliver("Another");
    advance(4900);
    EXPECT_THAT(takeLog(), ElementsAre("x prepare P"));
    advance(200);
    EXPECT_THAT(takeLog(), ElementsAre("y prepare P"));

    // By now x was asked about 15.1 seconds ago and is too late, while y, asked some 5 seconds
    // later, has a limit of its own.
    advance(10'000);
    fake("x").deliver();
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("P"));
    const auto inTime = fake("y").deliver();
    EXPECT_EQ(ads().hasInterstitialReadyForScreen("P"), inTime);
}

TEST_F(QZInterstitialTest, AnAdWithoutAScreenIsSharedUntilItIsInvalidated) {
    startWith(R"({"P": {}, "Q": {"initialLoadPriority": -1},
                  "OnlyY": {"initialLoadPriority": -1, "networks": [{"name": "y", "interstitialWeight": 5}]}})");
    const auto ad = fake("x").deliver();
    step();
    // The ad was requested for P, yet it names no screen and so serves Q too. OnlyY lists y alone
    // and cannot use an ad from x.
    EXPECT_EQ(ads().hasInterstitialReadyForScreen("Q"), ad);
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("OnlyY"));

    takeLog();
    fake("x").callbacks.interstitial->invalidate(ad);
    step();
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("P"));
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Q"));
    EXPECT_THAT(takeLog(), ElementsAre("y prepare OnlyY"));
}

TEST_F(QZInterstitialTest, PrintsEachScreensPreparedAds) {
    startWith(R"({"P": {"initialLoadPriority": 0}, "Q": {"initialLoadPriority": 1}})");
    const auto own = fake("x").deliver("P");
    advance(100);
    const auto shared = fake("x").deliver();
    step();
    const auto line = [](const AdObjectPtr& ad, std::string_view screen) {
        return fmt::format("{}\tx\t{}\n", fmt::ptr(ad.get()), screen);
    };
    EXPECT_EQ(printedBy([&] { ads().printInterstitialDebugInformation(); }),
              "screensCache\nP: \n" + line(own, "P") + line(shared, "nil") + "Q: \n" + line(shared, "nil"));
}

TEST_F(QZInterstitialTest, APendingRequestShowsOncePreparedUnlessItWasWithdrawn) {
    startWith(R"({"defaultScreen": {}})");
    // True although nothing is prepared: the request stays pending, under defaultScreen because
    // Any is not configured.
    EXPECT_TRUE(ads().showInterstitial("Any"));
    fake("x").deliver();
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("x prepare defaultScreen", "x display defaultScreen"));

    close();
    step(2);
    EXPECT_TRUE(ads().showInterstitial("Any"));
    ads().ignorePendingInterstitial();
    fake("x").deliver();
    advance(100);
    EXPECT_THAT(takeLog(), ElementsAre("x prepare defaultScreen"));
}

TEST_F(QZInterstitialTest, SkipsTheInstallsFirstCallsAndKeepsTheCutOff) {
    startWith(R"({"P": {"prob": 0}, "Eager": {"prob": 0, "ignoreCutOff": true}})",
              R"({"showAfterCalls": 2, "cutOffTimer": 6})");
    EXPECT_FALSE(showHeldAd("P"));
    restart();
    step();
    // The count of calls outlives the restart, so this is the second of the two skipped calls and
    // the next one shows.
    EXPECT_FALSE(showHeldAd("P"));
    EXPECT_TRUE(showHeldAd("P"));
    EXPECT_FALSE(showHeldAd("Eager")) << "one is on screen";
    close();
    EXPECT_TRUE(showHeldAd("Eager"));
    close();
    advance(5900);
    EXPECT_FALSE(showHeldAd("P"));
    advance(200);
    EXPECT_TRUE(showHeldAd("P"));
    // Seven calls were made, counting the refused ones and the one before the restart, and three
    // ads were shown: P, Eager and P.
    EXPECT_EQ(encodeJson(*library().tableToDisk.read({"QZInterstitialInfo.json"})),
              R"({"impressionTotal":3,"showCount":7})");
}

TEST_F(QZInterstitialTest, ANetworkThatNeverClosesBlocksForAWhileOnly) {
    startWith(R"({"P": {"prob": 0}})");
    const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
    EXPECT_TRUE(showHeldAd("P"));
    advance(15'100);
    // After 15.1 seconds a new ad may show although x never closed the first; no closed event goes
    // out for that.
    EXPECT_TRUE(showHeldAd("P"));
    stayAway(20);
    EXPECT_THAT(takeLog(), ElementsAre("x display P", "x display P"));
    stayAway(40);
    EXPECT_THAT(takeLog(), ElementsAre("closed"));
}

TEST_F(QZInterstitialTest, ALongAbsenceStartsASessionAndALongerOneRevalidates) {
    startWith(R"({"P": {}})");
    showHeldAd("P");
    stayAway(1900);
    showHeldAd("P");
    // The session's count began anew after the absence, while the user's count went on to 2.
    EXPECT_THAT(analytics.events.back(),
                HasSubstr(R"("qz_ad_session_order":1,"qz_ad_type":"interstitial","qz_ad_user_order":2)"));
    close();

    fake("x").deliver();
    advance(100);
    takeLog();
    stayAway(28'000);
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("P"));
    stayAway(29'000);
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("P"));
    step();
    EXPECT_THAT(takeLog(), ElementsAre("x prepare P"));
}

}  // namespace
}  // namespace qz::test
