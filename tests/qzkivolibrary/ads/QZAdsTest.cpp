/*
 * Runs the ads service against fake networks and a local web server, from the ads document to what
 * is drawn, logged and counted. Tests either fetch a document with download or hand networks
 * straight to start. Requests to the fakes, opened addresses and bus notices share one log, which
 * takeLog empties, so a later check sees just what happened since. Much of the work happens on a
 * later frame, which is why step or advance stands between a cause and its check.
 */
#include "qzkivolibrary/ads/QZAds.hpp"

#include <algorithm>
#include <future>
#include <thread>

#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "qzkivolibrary/ui/screens/Inspection.hpp"
#include "support/AdsFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The bannerWeight of 0 takes x out of the banner draw while its weight of 1 still counts for
// interstitials, so dummyBanner gets the banners and x is asked first for Shop. dummyInterstitial
// has no weight and steps in once x fails.
constexpr auto kDocument = R"({
    "networks": [
        {"name": "x", "enabled": true, "type": ["interstitial", "banner"], "weight": 1, "bannerWeight": 0},
        {"name": "dummyInterstitial", "enabled": true, "type": ["interstitial"]},
        {"name": "dummyBanner", "enabled": true, "type": ["banner"], "weight": 1},
        {"name": "dummyIncentivizedInterstitial-2", "enabled": true, "type": ["incentivizedInterstitial"],
         "networkParams": {"downloadDelay": 100}}],
    "types": {"interstitials": {"Shop": {}}}})";

class QZAdsTest : public AdsFixture {
protected:
    QZAdsTest() {
        config.ads->homePage = "https://home.invalid/";
        engine().urls.setHandler([this](const std::string& url) { return log.push_back(url), true; });
    }

    void download(const std::string& url) {
        config.ads->urls["urlAndroid"] = url;
        // Steps before it looks at isBusy, since the request starts on a frame; the step after the
        // loop gives the service a frame to act on the reply.
        do {
            step();
            std::this_thread::yield();
        } while (engine().http.isBusy());
        step();
    }

    /// What the ads on the stage say.
    std::vector<std::string> texts() {
        std::vector<std::string> found;
        for (const auto& ad : engine().display.stage().children()) {
            for (const auto& node : ad->asGroup()->children()) {
                if (const auto* text = node->asText()) found.push_back(text->text());
            }
        }
        return found;
    }

    void tapClose() { tap(findButtons(ui()).at(0).point); }

    // Declared before the server, whose initializer takes a future from it; the other way round it
    // would use a promise not yet constructed.
    std::promise<void> release;
    support::LoopbackServer server{[released = release.get_future().share()](httplib::Server& routes) {
        const auto serve = [&](const char* path, int status, const char* body) {
            // Captures by value, as the handler runs long after serve has returned. The body is a
            // bare pointer, so pass string literals.
            routes.Get(path, [=](const auto&, httplib::Response& response) {
                response.status = status;
                response.set_content(body, "application/json");
            });
        };
        serve("/ads", 200, kDocument);
        serve("/error", 503, kDocument);
        serve("/empty", 200, "");
        serve("/page", 200, "<html>");
        serve("/number", 200, "7");
        serve("/mistyped", 200, R"({"types": {"interstitials": {"Shop": {"prob": "often"}}}})");
        routes.Get("/slow", [released](const auto&, httplib::Response& response) {
            // Holds the reply until a test sets the promise. The future is shared so that several
            // requests can wait on it.
            released.wait();
            response.set_content(kDocument, "application/json");
        });
    }};
};

TEST_F(QZAdsTest, ServesAnInterstitialFromTheBackfillOfADownloadedDocument) {
    download(server.url("/ads"));
    const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
    EXPECT_THAT(takeLog(), ElementsAre("x prepare Shop"));
    fake("x").prepared(false, nullptr);
    advance(2600);
    ASSERT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
    EXPECT_THAT(texts(), IsEmpty());

    EXPECT_TRUE(ads().showInterstitialIfNoCredits("Shop"));
    EXPECT_THAT(texts(), ElementsAre("Dummy Interstitial Ad\nShop"));
    EXPECT_THAT(analytics.events,
                Contains(R"(qz_ads_impression {"qz_ad_location":"Shop","qz_ad_network":"dummyInterstitial",)"
                         R"("qz_ad_session_location_order":1,"qz_ad_session_order":1,)"
                         R"("qz_ad_type":"interstitial","qz_ad_user_order":1,"view_complete":""})"));
    advance(100);
    EXPECT_THAT(log, IsEmpty()) << "nothing is prepared behind an ad";

    tap({100, 100});
    step(3);
    EXPECT_THAT(texts(), IsEmpty());
    EXPECT_THAT(takeLog(), ElementsAre("https://home.invalid/", "closed", "x prepare Shop"));
}

TEST_F(QZAdsTest, PlacesABannerByItsAnchorAndHidesItOnSuspension) {
    download(server.url("/ads"));
    takeLog();
    ads().setBannerAnchorPoint(QZAds::kBottomCenter);
    ads().showBannerIfNoCredits();
    ads().showBanner();
    ads().setBannerPosition({240, 320});
    ASSERT_THAT(texts(), ElementsAre("Dummy Banner Ad"));
    // The anchor is the banner's bottom centre, so a banner of 320 by 50 placed at (240, 320)
    // starts at 240 - 160 = 80 and 320 - 50 = 270. The tap at (240, 300) therefore lands inside
    // it.
    EXPECT_EQ(engine().display.stage().children().back()->position(), (engine::Vec2{80, 270}));
    tap({240, 300});
    EXPECT_THAT(takeLog(), ElementsAre("https://home.invalid/"));

    stayAway(1);
    EXPECT_THAT(texts(), IsEmpty());
}

TEST_F(QZAdsTest, RewardsAVideoThatWasWatchedAndNotOneThatWasSkipped) {
    download(server.url("/ads"));
    // Answers x's open request for Shop, so that the refusal of showInterstitial below comes from
    // the running video and not from a missing ad.
    fake("x").deliver();
    const auto started = bus().registerListener(kQZAdsWillStartVideo, note("mute"));
    const auto stopped = bus().registerListener(kQZAdsDidStopVideo, note("unmute"));
    addBackdrop();
    const auto backdrop = engine().display.stage().children().front();
    advance(200);
    takeLog();

    ASSERT_TRUE(ads().hasIncentivizedOfferAvailable());
    requestVideo({.reward = "Coins"});
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    EXPECT_FALSE(ads().showInterstitial("Shop"));
    // At 4.1 seconds the countdown shows 1 second, and a second later it has run out. Neither the
    // tap nor the removal of the backdrop in between may end the video.
    advance(4100);
    tap({100, 100});
    backdrop->removeSelf();
    EXPECT_THAT(texts(), Contains("1 seconds left for reward"));
    advance(1000);
    EXPECT_THAT(texts(), Contains("Thanks for \"watching\"."));
    tapClose();
    advance(200);
    EXPECT_THAT(takeLog(), ElementsAre("mute", "unmute", "reward"));

    requestVideo();
    advance(4500);
    // A key press 4.5 seconds in, before the countdown ends, skips the video: the sound signals
    // still come as a pair, but the answer is no reward.
    pressKey();
    advance(200);
    EXPECT_THAT(takeLog(), ElementsAre("mute", "unmute", "no reward"));
    EXPECT_THAT(texts(), IsEmpty());
    EXPECT_THAT(analytics.hits, testing::IsSupersetOf({"QZ-Ads/Accepted and Watched Ad/Reward : Coins",
                                                       "QZ-Ads/Accepted and Skipped Ad/Reward : Unknown"}));
    EXPECT_EQ(
        analytics.events.back(),
        R"(qz_ads_impression {"qz_ad_network":"dummyIncentivizedInterstitial-2","qz_ad_session_order":2,)"
        R"("qz_ad_type":"incentivizedInterstitial","view_complete":false})");
}

TEST_F(QZAdsTest, ABadDocumentLeavesTheAppWithoutAds) {
    const std::string failed = "QZAds :: Error ::  Download of ads information failed";
    const std::string invalid = "QZAds :: Error :: Ad info response contained invalid json";
    // The unnamed server is destroyed at the end of this declaration, so nothing listens at its
    // address when the loop gets there. An empty body counts as a failed download, while a page, a
    // bare number and a wrongly typed field count as invalid JSON.
    const std::vector<std::pair<std::string, std::string>> cases{
        {server.url("/missing"), failed}, {server.url("/error"), failed},
        {server.url("/empty"), failed},   {support::LoopbackServer([](auto&) {}).url("/"), failed},
        {"ads/Missing.json", failed},     {server.url("/page"), invalid},
        {server.url("/number"), invalid}, {server.url("/mistyped"), invalid}};
    for (const auto& [url, message] : cases) {
        SCOPED_TRACE(url);
        restart();
        EXPECT_THAT(printedBy([&] { download(url); }), HasSubstr(message));
        EXPECT_FALSE(ads().showInterstitial("Shop"));
        EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    }
}

TEST_F(QZAdsTest, NoFrameWaitsForASlowDocumentAndALateOneIsDropped) {
    config.ads->urls["urlAndroid"] = server.url("/slow");
    // The request must be answered within half a second although the document is held back. If a
    // frame waited for the download, the test would hang, since the promise is set further down.
    requestVideo();
    EXPECT_THAT(log, IsEmpty());
    advance(500);
    EXPECT_THAT(takeLog(), ElementsAre("no reward"));

    {
        // This service gets one frame and is destroyed while the server still holds back the
        // document. The single preparation logged at the end shows that a late reply to it has no
        // effect.
        const QZAds shortLived(ui(), library().tableToDisk, library().credits, config.ads);
        step();
    }
    release.set_value();
    download(server.url("/slow"));
    EXPECT_THAT(takeLog(), ElementsAre("x prepare Shop"));
}

TEST_F(QZAdsTest, ReportsAStoreWithoutAnAddress) {
    config.store = {.amazon = true};
    step();
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Missing ads url for store 'amazon'.")));
}

TEST_F(QZAdsTest, ABadNetworkCostsOnlyItself) {
    const std::string output = printedBy([&] {
        // Of these entries z alone is usable. The others have text for a weight, are no object,
        // throw, refuse, have a suffix that is no number, name a dummy of another type or lack the
        // enabled flag. Some carry weight 9, so one kept by mistake could be drawn before z.
        start({network("x", "banner", R"("weight": "heavy")"), "3",
               network("x-2", "banner", R"("weight": 9, "networkParams": {"throws": true})"),
               network("y", "banner", R"("weight": 9, "networkParams": {"refuses": true})"),
               network("y-", "banner"), network("y-two", "banner"), network("dummyInterstitial", "banner"),
               R"({"name": "x", "type": ["banner"], "weight": 9})", network("z", "banner")});
    });
    for (const auto* name : {"x", "x-2", "y"}) {
        EXPECT_THAT(output, HasSubstr(fmt::format("Network '{}': Couldn't load module or failed", name)));
    }
    // The opening quote makes this match both y- and y-two, which are passed over without a
    // message.
    EXPECT_THAT(output, testing::Not(HasSubstr("'y-")));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("no application id")));
    ads().showBanner();
    fake("z").answers.back()(false);
    step(2);
    EXPECT_THAT(takeLog(), ElementsAre("z banner", "z hide"));
}

TEST_F(QZAdsTest, AnAdapterFindsTheRegistrysNetworksByNameOrInstanceName) {
    std::vector<std::pair<std::string, bool>> found;
    config.ads->adapters.push_back({"asks", {AdType::Banner}, [&](const AdsContext& context) {
                                        // The document lists just asks, so the answers come from
                                        // the registered adapters. A bare name is found, and so is
                                        // one with a number after the hyphen, as in z-2, but x-
                                        // and y-two are not.
                                        for (const auto* name : {"x", "z-2", "x-", "y-two", "w", "asks"}) {
                                            found.emplace_back(name, context.networks.networkExists(name));
                                        }
                                        return std::make_shared<FakeAdNetwork>(context.engine.display, log);
                                    }});
    start({network("asks", "banner")});
    EXPECT_THAT(found,
                ElementsAre(std::pair{"x", true}, std::pair{"z-2", true}, std::pair{"x-", false},
                            std::pair{"y-two", false}, std::pair{"w", false}, std::pair{"asks", true}));
}

TEST_F(QZAdsTest, TheNoAdsCreditStopsAllButVideosAndMoreGames) {
    const std::vector networks{network("x", "banner"), network("x", "interstitial"),
                               network("y", "incentivizedInterstitial"), network("z", "moreGames")};
    start(networks, R"({"interstitials": {"Shop": {}}})");
    fake("x").deliver();
    takeLog();
    library().credits.addCredits("noAds");
    EXPECT_FALSE(ads().showInterstitialIfNoCredits("Shop"));
    ads().showBannerIfNoCredits();
    EXPECT_THAT(log, IsEmpty());

    // The credit outlasts the restart, and x is no longer even asked to prepare.
    restart();
    step(2);
    ads().showBanner();
    EXPECT_THAT(takeLog(), ElementsAre("y prepare video"));
    EXPECT_TRUE(ads().hasMoreGamesNetwork());
}

TEST_F(QZAdsTest, TheDebugSwitchReplacesTheNetworksInADebugBuildOnly) {
    const std::vector networks{network("x", "banner"), network("x", "interstitial"),
                               network("x", "incentivizedInterstitial")};
    // The document's debug switch has no effect by itself, so x is still asked. After the restart
    // the build is a debug one too, and the dummies serve even Shop, which lists x alone.
    start(networks, R"({"interstitials": {"Shop": {"networks": ["x"]}}})", R"({"debug": true})");
    EXPECT_THAT(takeLog(), ElementsAre("x prepare Shop", "x prepare video"));

    restart();
    config.configQZ.debug = true;
    advance(2600);
    ads().showBanner();
    EXPECT_THAT(texts(), ElementsAre("Dummy Banner Ad"));
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_THAT(texts(), ElementsAre("Dummy Interstitial Ad\nShop"));
    EXPECT_THAT(log, IsEmpty());
}

TEST_F(QZAdsTest, ANetworkSuppliesTheMoreGamesPage) {
    // More games go to x although its general weight is 0.
    start({network("x", "moreGames", R"("weight": 0)"), network("y", "moreGames", R"("moreGamesWeight": 0)")},
          "{}", R"({"moreGames": {"cache": true}})");
    const auto closed = bus().registerListener(kMoreGamesClosedNotification, note("closed"));
    library().moreGames.open();
    fake("x").callbacks.moreGames->fail();
    EXPECT_THAT(takeLog(), ElementsAre("x preload", "x more games", "closed"));
    ASSERT_TRUE(engine().alerts.current());
    EXPECT_EQ(engine().alerts.current()->title, "More Games");
}

TEST_F(QZAdsTest, ANativeAdIsUsedOnceAndTheNextPrepared) {
    start({network("x", "native")}, R"({"native": {"Menu": {"networks": ["x"]}, "Bare": {}}})");
    // Nothing is ready before the first frame, which then asks x for Menu alone, as Bare names no
    // network.
    EXPECT_FALSE(ads().createNative("Menu"));
    step();
    EXPECT_THAT(takeLog(), ElementsAre("x prepare Menu"));
    fake("x").deliver();
    EXPECT_FALSE(ads().createNative("Bare"));
    EXPECT_FALSE(ads().createNative("Unknown"));
    EXPECT_TRUE(ads().createNativeIfNoCredits("Menu"));
    EXPECT_FALSE(ads().createNative("Menu"));
    step();
    EXPECT_THAT(takeLog(), ElementsAre("x prepare Menu"));
}

}  // namespace
}  // namespace qz::test
