/*
 * Drives the library's ad adapters against scripted plugins that write each request to a shared
 * log and hold the callbacks an adapter installs. A test registers its plugin, starts the library
 * with JSON network entries, plays the plugin's part by calling those callbacks, moves time on,
 * and compares the log with an exact sequence. Taking the log also empties it, so an expectation
 * covers what happened since the last take. Two tests go beneath the controllers by wrapping an
 * adapter's factory, and the last group does the same work for native ads with a scripted client.
 */
#include "qzkivolibrary/ads/modules/LeadboltShim.hpp"
#include "qzkivolibrary/ads/modules/NativeAdsClient.hpp"
#include "qzkivolibrary/ads/modules/PluginNetworks.hpp"
#include "qzkivolibrary/ads/modules/QZPubNative.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/media/AdVideoSignals.hpp"
#include "qzkivolibrary/services/web/QZMoreGames.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "support/AdsFixture.hpp"
#include "support/RecordingSinks.hpp"
#include "support/ScriptedAdPlugin.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

/// The native side that knows the device's advertising id.
class IdentifiedDevice final : public QZNNativeInfo {
public:
    std::string getUserAgent() override { return "test"; }
    // The value comes back in the Supersonic test as the first part of "ss init ad-id,k", which
    // proves that the adapter asked the device for it.
    std::optional<std::string> getAdvertisingId() override { return "ad-id"; }
};

class PluginAdaptersTest : public AdsFixture {
protected:
    /// The plugin that the build carries under that name, logging as `name`.
    ScriptedAdPlugin& carry(const std::string& plugin, const std::string& name,
                            AdPluginCapabilities capabilities = {}) {
        // The local pointer ends with this call, so the reference handed back is good for as long
        // as the registration below keeps the plugin alive. Tests call this before start(), since
        // a network looks for its plugin while it starts.
        auto scripted = std::make_shared<ScriptedAdPlugin>(name, log, capabilities);
        plugins.add<AdPlugin>(scripted, plugin);
        return *scripted;
    }

    /// An enabled network of those types, asked first.
    static std::string entry(std::string_view name, std::string_view types, std::string_view params = "{}",
                             std::string_view fields = R"("weight": 1)") {
        // Doubled braces are literal ones to fmt. For vmax with a banner the result is {"name":
        // "vmax", "enabled": true, "type": ["banner"], "networkParams": {}, "weight": 1}. The last
        // argument is pasted in as bare JSON members after a comma, so it must hold at least one
        // member and no braces around them.
        return fmt::format(R"({{"name": "{}", "enabled": true, "type": [{}], "networkParams": {}, {}}})",
                           name, types, params, fields);
    }

    // Drops the result on purpose, for tests in which the request may be refused and the log alone
    // decides.
    void requestShop() { ads().showInterstitial("Shop"); }
    auto listenToVideos() {
        // The caller holds the pair for the length of the test, just as other tests hold their
        // single registration in a local that is otherwise not read.
        return std::pair{bus().registerListener(kQZAdsWillStartVideo, note("will start")),
                         bus().registerListener(kQZAdsDidStopVideo, note("did stop"))};
    }

    static constexpr auto kShop = R"({"interstitials": {"Shop": {}}})";
    // Holds the inside of a JSON array without its brackets, because entry() puts them around
    // whatever types it gets.
    static constexpr auto kBoth = R"("interstitial", "incentivizedInterstitial")";
};

TEST_F(PluginAdaptersTest, WithoutItsPluginANetworkSaysSoAndIsLeftOut) {
    struct Case {
        std::string name, types, params, notice;
    };
    // The params give each network the ids or keys its row needs, so that the absent plugin is
    // what stops it rather than an absent setting, which the next test covers.
    const std::vector<Case> cases{
        {"chartboost", kBoth, R"({"appId": "a", "appSignature": "s"})", "QZNChartboost missing."},
        {"adcolony", kBoth, "{}", "QZNAdcolony missing."},
        {"applovin", kBoth, "{}", "QZNAppLovin missing."},
        {"mobilecore", R"("interstitial")", "{}", "QZNMobileCore missing."},
        {"supersonic", kBoth, R"({"appKey": "k"})", ""},
        {"vungle", kBoth, R"({"appId": "a"})", "QZNVungle missing."},
        {"adx", R"("banner", "interstitial")", R"({"bannerId": "b"})", "QZNAdXFactory missing."},
        {"amazon", R"("banner")", "{}", "QZNAmazonAds missing."},
        {"inmobi", R"("banner", "interstitial")", "{}", "QZNInMobi missing."},
        {"mopub", R"("banner", "incentivizedInterstitial")", R"({"phoneBannerId": "b"})",
         "QZNMoPub missing."},
        {"startapp", R"("banner")", "{}", "QZNStartApp missing."},
        {"vmax", R"("banner", "interstitial")", "{}", "QZNVmax missing."},
        {"leadbolt", R"("interstitial")", R"({"apiKey": "k"})", "plugin.leadbolt missing."},
    };
    for (const Case& network : cases) {
        SCOPED_TRACE(network.name);
        // Each row needs a library of its own, otherwise networks and output of the row before
        // would mix into this one.
        restart();
        const std::string output =
            printedBy([&] { start({entry(network.name, network.types, network.params)}, kShop); });
        EXPECT_THAT(output, HasSubstr(network.notice));
        EXPECT_THAT(output,
                    HasSubstr(fmt::format("Network '{}': Couldn't load module or failed", network.name)));
        // All three kinds of ad are requested although no network is left. The banner and the
        // interstitial leave no trace, while the video request still has to be answered, so "no
        // reward" is the whole log even for rows that list no video type.
        ads().showBanner();
        requestShop();
        requestVideo();
        advance(100);
        EXPECT_THAT(takeLog(), ElementsAre("no reward"));
    }
}

TEST_F(PluginAdaptersTest, ANetworkMissingWhatItNeedsFailsToStart) {
    struct Case {
        std::string name, types, params, error;
        bool tablet = false;
    };
    // InMobi appears twice because it has two checks in a row: without an appId it stops at the
    // first, and with one it goes on to the banner size. The MoPub row does carry an id, but one
    // for videos, which doesn't count as a banner or interstitial id.
    const std::vector<Case> cases{
        {"chartboost", kBoth, R"({"appId": "a"})", "QZChartboost - missing app info"},
        {"vungle", kBoth, "{}", "QZVungle - missing app info"},
        {"adx", R"("banner")", "{}",
         "QZAds :: Error :: QZAdX requires at least a bannerId or an interstitialId"},
        {"mopub", R"("banner")", R"({"phoneIncentivizedInterstitialId": "v"})",
         "QZAds :: Error :: QZMoPub requires at least one bannerId or one interstitialId"},
        {"inmobi", R"("banner")", "{}", "QZAds :: Error :: QZInMobi requires appId"},
        {"inmobi", R"("banner")", R"({"appId": "a", "tabletBannerSize": "huge"})",
         "QZAds :: Error :: QZInMobi received unknown bannerSize: huge (tablet: true, info.tabletBannerSize: "
         "huge)",
         true},
        {"startapp", R"("banner")", R"({"appId": "a"})",
         "QZAds :: Error :: QZStartApp requires devId and appId"},
    };
    for (const Case& network : cases) {
        // Traced by error and not by name, as the name inmobi would fit two rows.
        SCOPED_TRACE(network.error);
        restart();
        // Set anew in each round, after restart() and before start(), so the tablet of one row
        // doesn't carry over to the next. The 6 by 8 inch Android device is what makes the
        // expected message say "tablet: true".
        device = network.tablet
                     ? engine::DeviceInfo{.platformName = "Android", .widthInInches = 6, .heightInInches = 8}
                     : engine::DeviceInfo{};
        // A plugin is needed for some of them to check at all.
        for (const char* plugin : {"QZNInMobi", "QZNStartApp"}) carry(plugin, "plugin");
        start({entry(network.name, network.types, network.params)});
        // Once for each type.
        const auto errors = takeErrors();
        // Needed beside the next check, because Each() also accepts an empty list and would pass
        // if no error had been reported at all.
        EXPECT_THAT(errors, Not(IsEmpty()));
        EXPECT_THAT(errors, testing::Each(HasSubstr(network.error)));
        takeLog();
    }
}

// Both types share one adapter and one plugin, so "cb init" must appear once, followed by one
// cache request for each type.
TEST_F(PluginAdaptersTest, ANetworkOfTwoTypesStartsItsPluginOnce) {
    ScriptedAdPlugin& plugin = carry("QZNChartboost", "cb");
    start({entry("chartboost", kBoth, R"({"appId": "a", "appSignature": "s"})")}, kShop);
    EXPECT_THAT(takeLog(), ElementsAre("cb init a,s", "cb cache Shop", "cb cache video"));
    // The callbacks convert to true once something is installed in them. Both kinds must be hooked
    // up by the single start.
    EXPECT_TRUE(plugin.interstitialClosed && plugin.videoClosed);
}

// Chartboost caches by screen name, so a report must reach the preparation of the screen it names.
// The log shows preparations going one after the other: Shop is requested after Paint has been
// answered.
TEST_F(PluginAdaptersTest, ChartboostKeepsEachScreensInterstitialAndPreparationApart) {
    ScriptedAdPlugin& plugin = carry("QZNChartboost", "cb");
    // Paint is listed second but has a load priority, and it is cached first. Shop has none and
    // waits.
    start({entry("chartboost", R"("interstitial")", R"({"appId": "a", "appSignature": "s"})")},
          R"({"interstitials": {"Shop": {}, "Paint": {"initialLoadPriority": 1}}})");
    EXPECT_THAT(takeLog(), ElementsAre("cb init a,s", "cb cache Paint"));
    // Paint is the one being prepared here. If this report for Shop were taken as its answer, the
    // controller would move on and the log would show another cache request.
    ScriptedAdPlugin::report(plugin.interstitialLoaded, false, "Shop");
    advance(100);
    EXPECT_THAT(log, IsEmpty()) << "a failure for another screen leaves the preparation running";
    ScriptedAdPlugin::report(plugin.interstitialLoaded, true, "Paint");
    advance(100);
    EXPECT_THAT(takeLog(), ElementsAre("cb cache Shop"));
    ScriptedAdPlugin::report(plugin.interstitialLoaded, true, "Shop");
    step();

    EXPECT_TRUE(ads().showInterstitial("Paint"));
    ScriptedAdPlugin::report(plugin.interstitialClosed);
    // Showing and closing Paint must not use up what was loaded for Shop.
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_THAT(takeLog(), ElementsAre("cb show Paint", "cb show Shop"));
}

TEST_F(PluginAdaptersTest, AnAnswerBeforeTheCallReturnsOrTwiceCountsOnce) {
    for (const auto answer : {ScriptedAdPlugin::Answer::AtOnce, ScriptedAdPlugin::Answer::Twice}) {
        restart();
        ScriptedAdPlugin& plugin = carry("QZNAppLovin", "al");
        // Must be set before start(), because the first cache request can go out during it, as the
        // Chartboost log shows right after its start. With AtOnce the answer arrives while the
        // adapter is still inside its own cache call.
        plugin.cacheAnswer = answer;
        const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
        start({entry("applovin", R"("interstitial")")}, kShop);
        advance(100);
        EXPECT_TRUE(ads().showInterstitial("Shop"));
        // Closing is reported twice as well, and the listener must hear of it once. A second
        // "closed" would tell the game that a screen had ended which it never opened.
        ScriptedAdPlugin::report(plugin.interstitialClosed);
        ScriptedAdPlugin::report(plugin.interstitialClosed);
        // Nothing follows the verb in these entries, since AppLovin is asked for an interstitial
        // without a screen name, unlike "cb cache Shop".
        EXPECT_THAT(takeLog(), ElementsAre("al init ", "al cache ", "al show ", "closed"));
    }
}

TEST_F(PluginAdaptersTest, AnInterstitialThatComesTooLateIsShownAllTheSame) {
    ScriptedAdPlugin& plugin = carry("QZNAppLovin", "al");
    start({entry("applovin", R"("interstitial")")}, kShop);
    advance(120'000);  // far past every limit of the controller
    // The preparation that asked for this ad has long been given up. The adapter still has to pass
    // the ad on, so that it is offered later and not lost.
    ScriptedAdPlugin::report(plugin.interstitialLoaded, true, "");
    takeLog();
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_THAT(takeLog(), ElementsAre("al show "));
}

TEST_F(PluginAdaptersTest, AReplacedInterstitialIsWithdrawnAndTheNewOneShows) {
    ScriptedAdPlugin& plugin = carry("QZNMobileCore", "mc");
    const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
    start({entry("mobilecore", R"("interstitial")")}, R"({"interstitials": {"Shop": {}, "Paint": {}}})");
    advance(100);
    ScriptedAdPlugin::report(plugin.interstitialLoaded, true, "");
    ScriptedAdPlugin::report(plugin.interstitialLoaded, true,
                             "");  // replaces the one that the controller holds
    advance(100);
    // How many cache requests the two reports caused is of no interest here, so those entries are
    // dropped before the part that counts.
    takeLog();
    // The show must reach the plugin. Had the controller kept the replaced ad, the sign would be a
    // "closed" without "mc show", the way a stale object ends in the AppLovin test further down.
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    ScriptedAdPlugin::report(plugin.interstitialClosed);
    EXPECT_THAT(takeLog(), ElementsAre("mc show ", "closed"));
}

TEST_F(PluginAdaptersTest, AReplacedVideoIsWithdrawnAndTheNewOnePlays) {
    // With the back key capability the adapter can pass key presses on to the plugin while its
    // video plays. The "cb back" entry depends on it.
    ScriptedAdPlugin& plugin = carry("QZNChartboost", "cb", {.backKey = true});
    const auto signals = listenToVideos();
    start({entry("chartboost", R"("incentivizedInterstitial")", R"({"appId": "a", "appSignature": "s"})")});
    ScriptedAdPlugin::report(plugin.videoLoaded, true);
    ScriptedAdPlugin::report(plugin.videoLoaded, true);
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
    takeLog();

    requestVideo();
    EXPECT_THAT(takeLog(), ElementsAre("cb play"));
    // Reported twice, yet "will start" must come once, so that listeners which mute the game on it
    // stay in balance with "did stop".
    ScriptedAdPlugin::report(plugin.videoStarted);
    ScriptedAdPlugin::report(plugin.videoStarted);
    // True means that the press was taken. It has to end at the plugin as "cb back" while the
    // video is up.
    EXPECT_TRUE(pressKey());
    // The plugin never said that the video stopped, so the adapter has to supply "did stop"
    // itself, and before the reward. The second report must bring neither again.
    ScriptedAdPlugin::report(plugin.videoClosed, true);  // without a stop report
    ScriptedAdPlugin::report(plugin.videoClosed, true);
    step();
    EXPECT_THAT(takeLog(), ElementsAre("will start", "cb back", "did stop", "reward"));
    pressKey();
    // Checks for the absence of this one entry and not for an empty log, so whatever the game
    // itself does with the key is left open.
    EXPECT_THAT(log, Not(testing::Contains("cb back"))) << "the back key is the game's again";
}

TEST_F(PluginAdaptersTest, AStaleInterstitialClosesAtOnceAndAStaleVideoIsRefusedSoonAfter) {
    // The library's own adapter, made as the loader makes it and kept to be asked directly.
    std::shared_ptr<AdNetwork> adapter;
    // Works on a copy of each row, so the library's own table stays as it is while the copy gets a
    // wrapped factory.
    for (AdAdapter row : pluginAdapters()) {
        if (row.name != "applovin") continue;
        // The init capture copies the old factory before the assignment replaces it. Reading
        // row.create inside the lambda instead would make the wrapper call itself.
        row.create = [&adapter, create = row.create](const AdsContext& context) {
            // Assigns and returns in one go: the library gets its adapter as usual and the test
            // keeps a share in the same object.
            return adapter = create(context);
        };
        // Put at the front so that a search by name meets this row before another one called
        // applovin. It has to happen before start(), and the null check below proves that the
        // wrapper was used.
        config.ads->adapters.insert(config.ads->adapters.begin(), row);
    }
    carry("QZNAppLovin", "al");
    const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
    start({entry("applovin", kBoth)}, kShop);
    advance(100);
    ASSERT_NE(adapter, nullptr);
    takeLog();

    // An object that the adapter didn't hand out stands for one that was replaced in the meantime.
    const auto stale = std::make_shared<AdObject>();
    // The close is announced before the call returns, with no step in between, and without "al
    // show". A caller waiting for the interstitial to end is thus released at once.
    adapter->displayInterstitial(stale, "Shop");
    EXPECT_THAT(takeLog(), ElementsAre("closed"));

    std::vector<bool> answers;
    adapter->showIncentivizedInterstitial(stale, [&answers](bool shown) { answers.push_back(shown); });
    // The refusal must not arrive inside the call itself. It comes with the next step, so a caller
    // can finish its own work before the answer runs.
    EXPECT_THAT(answers, IsEmpty());
    step();
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_THAT(takeLog(), IsEmpty()) << "the plugin is asked to show nothing";
}

TEST_F(PluginAdaptersTest, SupersonicNeedsTheAdvertisingIdAndAnnouncesEachVideoOnce) {
    // Wrapped in a lambda so that the registration happens after restart(), with the bus in use by
    // then.
    const auto loaded = [this] {
        return bus().registerListener(kQZAdsIncentivizedInterstitialLoaded, note("loaded"));
    };
    {
        ScriptedAdPlugin& plugin = carry("plugin.supersonic", "ss");
        const std::string output =
            printedBy([&] { start({entry("supersonic", kBoth, R"({"appKey": "k"})")}); });
        EXPECT_THAT(output,
                    HasSubstr("QZAds :: Warning :: Failed to get Advertising Id - Skipping Supersonic Init"));
        // A ready video changes nothing, since the skipped init leaves the network out. The empty
        // log shows that not even "ss init" was sent.
        plugin.videoReady = true;
        advance(100);
        EXPECT_THAT(takeLog(), IsEmpty());
    }
    restart();
    plugins.add<QZNNativeInfo>(std::make_shared<IdentifiedDevice>());
    ScriptedAdPlugin& plugin = carry("plugin.supersonic", "ss", {.availabilityReports = true});
    const auto listener = loaded();
    start({entry("supersonic", kBoth, R"({"appKey": "k"})")});
    EXPECT_THAT(takeLog(), ElementsAre("ss init ad-id,k"));
    // The plugin makes the video known in two ways, first as a state that can be read during the
    // steps and then as a report. Together they must give one "loaded".
    plugin.videoReady = true;
    step(2);
    ScriptedAdPlugin::report(plugin.availability, true);
    EXPECT_THAT(takeLog(), ElementsAre("loaded"));
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());

    requestVideo();
    // Closed with false, meaning the video wasn't earned, so the request ends in "no reward".
    ScriptedAdPlugin::report(plugin.videoClosed, false);
    step();
    EXPECT_THAT(takeLog(), ElementsAre("ss play", "no reward"));
}

TEST_F(PluginAdaptersTest, AdColonyOffersAVideoOnlyOnItsPluginsReport) {
    ScriptedAdPlugin& plugin = carry("QZNAdcolony", "ac");
    start({entry("adcolony", R"("incentivizedInterstitial")", R"({"appId": "a", "rewardedZoneID": "r"})")});
    // Fields are joined by commas, and the gap in "a,,r" is a zone that the entry doesn't
    // configure. The rewarded zone must still land in the last place.
    EXPECT_THAT(takeLog(), ElementsAre("ac init version:1.0.0,store:google,a,,r"));
    // Waiting alone must not make a video available, however long the plugin stays silent.
    advance(1000);
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    ScriptedAdPlugin::report(plugin.videoLoaded, true);
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
}

TEST_F(PluginAdaptersTest, BannersGoWhereAndHowEachNetworkWantsThem) {
    struct Case {
        std::string name, plugin, params;
        bool tablet;
        BannerAnchor anchor;
        std::string request;  // at (160, 480)
    };
    // In the expected request "{}" is filled with the converted point. Amazon's row has none, as
    // it must get 160,480 just as it was set, and fmt ignores the spare argument. "largeBanner"
    // and "smallPortrait" are the sizes passed on, and "-" marks a value that wasn't given.
    const std::vector<Case> cases{
        {"mopub", "QZNMoPub", R"({"phoneBannerId": "b"})", false, QZAds::kBottomCenter, "{} - b true"},
        {"amazon", "QZNAmazonAds", R"({"appId": "a", "tabletBannerSize": "largeBanner"})", true,
         QZAds::kTopLeft, "160,480 largeBanner - false"},
        {"startapp", "QZNStartApp", R"({"devId": "d", "appId": "a"})", false, QZAds::kTopLeft,
         "{} smallPortrait - -"},
        {"vmax", "QZNVmax", "{}", false, QZAds::kTopLeft, "{} - - -"},
    };
    for (const Case& network : cases) {
        SCOPED_TRACE(network.name);
        restart();
        device = network.tablet
                     ? engine::DeviceInfo{.platformName = "Android", .widthInInches = 6, .heightInInches = 8}
                     : engine::DeviceInfo{};
        ScriptedAdPlugin& plugin = carry(network.plugin, "p");
        start({entry(network.name, R"("banner")", network.params)});
        // Clears what the start logged, so that the banner request is the single entry expected
        // below.
        takeLog();
        ads().setBannerPosition({160, 480});
        ads().setBannerAnchorPoint(network.anchor);
        ads().showBanner();

        const engine::Size size = library().nativeInfo.convertKivoSizeToNative({320, 50});
        // The anchor says which part of the banner lies on the position, so its share of the size
        // is taken off to reach the corner. With an anchor of (0.5, 1) and a size that stays 320
        // by 50, (160, 480) would become (0, 430). The size is converted before this sum and the
        // point after it.
        const engine::Vec2 moved{160 - network.anchor.dx * size.width, 480 - network.anchor.dy * size.height};
        const engine::Vec2 point = library().nativeInfo.convertKivoPointToNative(moved);
        EXPECT_THAT(takeLog(),
                    ElementsAre("p banner " + fmt::format(fmt::runtime(network.request),
                                                          fmt::format("{},{}", point.x, point.y))));
        ScriptedAdPlugin::report(plugin.bannerLoaded, true);
        // Tells the adapter that the banner has been opened. Without it, a wait as long as the
        // next one could bring a refresh or a change of network into the log.
        ScriptedAdPlugin::report(plugin.blockInterface);
        advance(40'000);
        EXPECT_THAT(log, IsEmpty()) << "an opened banner stops cycling";
    }
}

TEST_F(PluginAdaptersTest, MoPubWithoutIdsForTheDeviceStartsButServesNothing) {
    // An iPad, while the entry has phone ids alone, so neither the banner nor the interstitial has
    // an id that fits.
    device = {.model = "iPad"};
    ScriptedAdPlugin& plugin = carry("QZNMoPub", "mp");
    start({entry("mopub", R"("banner", "interstitial")",
                 R"({"phoneBannerId": "b", "phoneInterstitialId": "i"})")},
          kShop);
    // Having no fitting id must not count as a failed start, in contrast to an entry that has no
    // usable id for any device.
    EXPECT_THAT(printedBy([&] { advance(100); }), Not(HasSubstr("Couldn't load")));
    ads().showBanner();
    advance(100);
    // The plugin is set up and hidden, but there is neither an "mp init" nor an "mp banner", as
    // there is no id to send with them.
    EXPECT_THAT(takeLog(), ElementsAre("mp autorefresh false", "mp hide"))
        << "no init without an interstitial id";
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop"));
    // An installed callback shows that the adapter did take hold of the plugin.
    EXPECT_TRUE(plugin.bannerLoaded);
}

// AdX gets its plugins from a factory, because two networks sharing one plugin would overwrite
// each other's ids and callbacks. The factory numbers what it makes, which gives adx1 and adx2 in
// the log.
TEST_F(PluginAdaptersTest, EachAdXNetworkHasAPluginOfItsOwn) {
    const auto factory = std::make_shared<ScriptedAdPluginFactory>("adx", log);
    plugins.add<AdPluginFactory>(factory, "QZNAdXFactory");
    // The first entry has weight 0 and backfill priority 2, the second weight 1 and priority 1.
    // The banner is therefore asked of adx-2 first, although it was made last.
    start(
        {entry("adx", R"("banner")", R"({"bannerId": "one"})", R"("weight": 0, "bannerBackfillPriority": 2)"),
         entry("adx-2", R"("banner")", R"({"bannerId": "two"})",
               R"("weight": 1, "bannerBackfillPriority": 1)")});
    // Asserted and not just expected, since made[1] is read further down.
    ASSERT_EQ(factory->made.size(), 2U);
    EXPECT_THAT(takeLog(), ElementsAre("adx1 init one,", "adx1 autorefresh false", "adx2 init two,",
                                       "adx2 autorefresh false"));
    ads().showBanner();
    // A failed load must hide the banner of adx2 before adx1 is asked, so that two banners don't
    // stand at the same place.
    ScriptedAdPlugin::report(factory->made[1]->bannerLoaded, false);
    advance(100);
    EXPECT_THAT(takeLog(), ElementsAre(HasSubstr("adx2 banner"), "adx2 hide", HasSubstr("adx1 banner")));
}

// Vungle has a single video that serves as interstitial and as rewarded video. Whichever
// controller uses it, the other one must learn that its copy is gone. The test goes through both
// directions.
TEST_F(PluginAdaptersTest, VungleTellsBothControllersWhenItsOneVideoIsUsed) {
    ScriptedAdPlugin& plugin = carry("QZNVungle", "vu");
    const auto gone = bus().registerListener(kQZAdsIncentivizedInterstitialUnavailable, note("no video"));
    start({entry("vungle", kBoth, R"({"appId": "a"})")}, kShop);
    step();
    // No load report was sent. For this network both kinds become available through the steps
    // alone.
    EXPECT_TRUE(ads().hasIncentivizedOfferAvailable());
    EXPECT_TRUE(ads().hasInterstitialReadyForScreen("Shop"));
    takeLog();

    requestVideo();
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop")) << "its copy is gone with the video";
    ScriptedAdPlugin::report(plugin.videoClosed, true);
    step(2);
    // The loss of the video is announced before the reward, so a listener that updates an offer
    // button hears of it while the request is still open.
    EXPECT_THAT(takeLog(), ElementsAre("vu play", "no video", "reward"));

    restart();
    // Registered anew after restart(), which here is enough to bring the same network back without
    // another start(). The one "no video" expected at the end also means that the earlier
    // registration stays silent.
    const auto goneAgain =
        bus().registerListener(kQZAdsIncentivizedInterstitialUnavailable, note("no video"));
    step(3);
    ASSERT_TRUE(ads().hasIncentivizedOfferAvailable());
    takeLog();
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    EXPECT_FALSE(ads().hasIncentivizedOfferAvailable());
    EXPECT_THAT(takeLog(), ElementsAre("vu show Shop", "no video"));
}

/// The one network that reports in phases.
class ScriptedLeadbolt final : public LeadboltPlugin {
public:
    // Keeps a reference to the log of the test, which therefore has to outlive this plugin.
    explicit ScriptedLeadbolt(std::vector<std::string>& log) : log_(log) {}

    void startSession(const std::string& apiKey) override { log_.push_back("session " + apiKey); }
    // Stores the adapter's listener so that a test can play the plugin by calling phase("..."). It
    // may be called only after the library has started and init() has run.
    void init(Listener listener) override { phase = std::move(listener); }
    // "cache" marks a preparation and "load" a display, which is how the log tells the two
    // requests apart.
    void loadModuleToCache(const std::string& module) override { log_.push_back("cache " + module); }
    void loadModule(const std::string& module) override { log_.push_back("load " + module); }

    Listener phase;

private:
    std::vector<std::string>& log_;
};

// The same phase words serve for preparing and for displaying, so what "onModuleFailed" means
// depends on whether a show is under way. The first half covers both meanings, the second the back
// key.
TEST_F(PluginAdaptersTest, LeadboltMutesTheBackKeyWhileItsViewIsUp) {
    const auto leadbolt = std::make_shared<ScriptedLeadbolt>(log);
    plugins.add<LeadboltPlugin>(leadbolt, "plugin.leadbolt");
    const auto closed = bus().registerListener(kQZInterstitialClosedEvent, note("closed"));
    start({entry("leadbolt", R"("interstitial")", R"({"apiKey": "k"})")}, kShop);
    advance(100);
    EXPECT_THAT(takeLog(), ElementsAre("session k", "cache inapp"));
    leadbolt->phase("onModuleFailed");
    EXPECT_FALSE(ads().hasInterstitialReadyForScreen("Shop")) << "a failed cache fails the preparation";
    // A cached report after a failure makes the interstitial available after all, which the show
    // below relies on.
    leadbolt->phase("onModuleCached");

    const auto back = ui().backKey.addBackKeyListener(note("back"));
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    // This failure arrives during a display, so it must end as "closed". Otherwise the game would
    // wait for a view that never came up.
    leadbolt->phase("onModuleFailed");
    EXPECT_THAT(takeLog(), ElementsAre("load inapp", "closed")) << "a failed display frees the screen";

    advance(100);
    leadbolt->phase("onModuleCached");
    EXPECT_TRUE(ads().showInterstitial("Shop"));
    leadbolt->phase("onModuleLoaded");
    // Three presses follow and one "back" is expected. This one falls while the view is up, the
    // second right after the close, when the key is still muted, and the third after time has
    // moved on and the game has its key again.
    pressKey();
    leadbolt->phase("onModuleClosed");
    pressKey();
    advance(20);
    pressKey();
    EXPECT_THAT(takeLog(), ElementsAre("load inapp", "closed", "cache inapp", "back"));
}

TEST_F(PluginAdaptersTest, LeadboltAnswersTheLatestPreparationWithEveryLaterReport) {
    const auto leadbolt = std::make_shared<ScriptedLeadbolt>(log);
    plugins.add<LeadboltPlugin>(leadbolt, "plugin.leadbolt");
    // A plain pointer is enough, as the library owns the adapter and stays up for the rest of the
    // test. The factory is wrapped in the same way as in the stale ad test.
    AdNetwork* network = nullptr;
    for (AdAdapter adapter : pluginAdapters()) {
        if (adapter.name != "leadbolt") continue;
        adapter.create = [&network, create = adapter.create](const AdsContext& context) {
            auto made = create(context);
            network = made.get();
            return made;
        };
        config.ads->adapters.insert(config.ads->adapters.begin(), adapter);
    }
    start({entry("leadbolt", R"("interstitial")", R"({"apiKey": "k"})")}, kShop);
    advance(100);
    ASSERT_NE(network, nullptr);
    std::vector<std::string> answers;
    // Asks the adapter directly, past the controller. This call comes after the controller's own
    // preparation for Shop, so the reports below belong to it. The lambda holds answers by
    // reference, which is why that list lives until the end of the test.
    network->prepareInterstitial("Menu", [&](bool loaded, const AdObjectPtr& ad) {
        answers.push_back(fmt::format("{} {}", loaded, ad != nullptr));
    });
    leadbolt->phase("onModuleFailed");
    leadbolt->phase("onModuleCached");
    leadbolt->phase("onModuleCached");
    // A failure comes with no ad object, and a success with one. The repeated "true true" shows
    // that the adapter passes on each report, unlike a callback that is spent after its first
    // answer.
    EXPECT_THAT(answers, ElementsAre("false false", "true true", "true true"));
}

TEST_F(PluginAdaptersTest, MobileCoreLetsTheFirstBackPressOverItsInterstitialGo) {
    device = {.platformName = "Android"};
    ScriptedAdPlugin& plugin = carry("QZNMobileCore", "mc", {.removeBackKeyListener = true});
    // Each cache request is answered at once, so a new interstitial is ready for the second round
    // without a report from the test.
    plugin.cacheAnswer = ScriptedAdPlugin::Answer::AtOnce;
    start({entry("mobilecore", R"("interstitial")")}, kShop);
    advance(100);
    // Stands for the game. A "back" in the log means that a press got past the interstitial.
    const auto back = ui().backKey.addBackKeyListener(note("back"));
    // In the first round the key is pressed while the interstitial still holds it, and the press
    // is swallowed. In the second the plugin gives the key up beforehand, so the press reaches the
    // game.
    for (const bool pressedOver : {true, false}) {
        takeLog();
        EXPECT_TRUE(ads().showInterstitial("Shop"));
        if (!pressedOver) ScriptedAdPlugin::report(plugin.removeBackKeyListener);
        pressKey();
        ScriptedAdPlugin::report(plugin.interstitialClosed);
        if (pressedOver) {
            EXPECT_THAT(takeLog(), ElementsAre("mc show "));
        } else {
            EXPECT_THAT(takeLog(), ElementsAre("mc show ", "back"));
        }
        // Leaves time for the next interstitial to be prepared. Its entries are dropped by
        // takeLog() at the top of the loop.
        advance(100);
    }
}

TEST_F(PluginAdaptersTest, ChartboostReportsAMoreGamesFailureOncePerShow) {
    ScriptedAdPlugin& plugin = carry("QZNChartboost", "cb", {.moreGamesCache = true});
    // The third argument holds the settings for more games. Its cache flag is what leads to "cb
    // preload" before any show.
    start({entry("chartboost", R"("moreGames")", R"({"appId": "a", "appSignature": "s"})")}, "{}",
          R"({"moreGames": {"cache": true}})");
    const auto closed = bus().registerListener(kMoreGamesClosedNotification, note("closed"));
    advance(100);
    EXPECT_TRUE(ads().hasMoreGamesNetwork());
    // Two rounds are needed to show that the guard against a second failure report is renewed with
    // each show: four reports have to give two "closed" entries, one after each request.
    for (int show = 0; show < 2; ++show) {
        ads().showMoreGames();
        ScriptedAdPlugin::report(plugin.moreGamesFailed);
        ScriptedAdPlugin::report(plugin.moreGamesFailed);
    }
    EXPECT_THAT(takeLog(), ElementsAre("cb init a,s", "cb preload", "cb more games", "closed",
                                       "cb more games", "closed"));
}

}  // namespace
}  // namespace qz::test

namespace qz::test {
namespace {

/// A native-ads client that logs each request and answers as told.
class ScriptedNativeAds final : public NativeAdsClient {
public:
    class ScriptedAd final : public Ad {
    public:
        explicit ScriptedAd(std::vector<std::string>& log) : log_(log) {}
        // A bare file name, which the drawing test backs with a real image in the caches
        // directory.
        [[nodiscard]] std::string iconFile() const override { return "icon.png"; }
        void openClickTarget() override { log_.emplace_back("open"); }
        void confirmImpression() override { log_.emplace_back("impression"); }

    private:
        std::vector<std::string>& log_;
    };

    class ScriptedRequest final : public Request {
    public:
        explicit ScriptedRequest(ScriptedNativeAds& client) : client_(client) {}
        void setParameter(const std::string& name, const std::string& value) override {
            // Kept in the order of the calls, so the logged request also pins down the order in
            // which the adapter sets its parameters.
            parameters_.push_back(name + "=" + value);
        }
        void start(Completion completion) override {
            // A nested class may use the private members of the class around it, which lets the
            // request write to the client's log.
            client_.log_.push_back(fmt::format("request {}", fmt::join(parameters_, "&")));
            // Answers before start() returns, so the adapter has to cope with a completion that
            // runs inside its own call. An error comes with an empty list, a success with exactly
            // one ad.
            completion(client_.error, client_.error.empty()
                                          ? std::vector<AdPtr>{std::make_shared<ScriptedAd>(client_.log_)}
                                          : std::vector<AdPtr>{});
        }

    private:
        ScriptedNativeAds& client_;
        std::vector<std::string> parameters_;
    };

    explicit ScriptedNativeAds(std::vector<std::string>& log) : log_(log) {}
    [[nodiscard]] std::shared_ptr<Request> createRequest() override {
        // The request refers back to this client without owning it, so the client must outlive the
        // requests it makes.
        return std::make_shared<ScriptedRequest>(*this);
    }

    std::string error;

private:
    std::vector<std::string>& log_;
};

// "Unlisted" has a native screen here but no entry in the network's own parameters, and that gap
// is what the null check in the next test is about.
constexpr auto kNativeScreens =
    R"({"native": {"Menu": {"networks": ["pubnative"]}, "Shop": {"networks": ["pubnative"]}, "Unlisted": {"networks": ["pubnative"]}}})";
// Menu leaves the banner size to the adapter, which sends 1200x627. Shop replaces it with 10x10
// and adds a zone, written as a number and sent as the text "zone=3".
constexpr auto kPubNativeParams = R"({"app_token": "t", "screens": {
    "Menu": {"icon_size": {"width": 40, "height": 30}},
    "Shop": {"icon_size": {"width": 20, "height": 20}, "parameters": {"banner_size": "10x10", "zone": 3}}}})";

TEST_F(PluginAdaptersTest, PubNativeAsksForEachScreensIconAndDrawsIt) {
    const auto client = std::make_shared<ScriptedNativeAds>(log);
    plugins.add<NativeAdsClient>(client);
    start({entry("pubnative", R"("native")", kPubNativeParams)}, kNativeScreens);
    step();
    // The order of the screens is left open, but there must be exactly two requests, so none for
    // Unlisted. Icons are asked for at twice the configured size: 40 by 30 becomes 80x60, and 20
    // by 20 becomes 40x40.
    EXPECT_THAT(
        takeLog(),
        testing::UnorderedElementsAre(
            "request "
            "app_token=t&bundle_id=org.taffyton.Taffyton&ad_count=1&banner_size=1200x627&icon_size=80x60",
            "request app_token=t&bundle_id=org.taffyton.Taffyton&ad_count=1&banner_size=10x10&zone=3&"
            "icon_size=40x40"));
    EXPECT_EQ(ads().createNative("Unlisted"), nullptr);

    // The client has downloaded the icon.
    const auto caches = engine().files.root(engine::Directory::Caches);
    // copy_file() doesn't create missing directories and by default fails if the target exists, so
    // the directory has to be there and must not hold an icon.png yet.
    std::filesystem::create_directories(caches);
    std::filesystem::copy_file(resources() / "qzkivolibrary/QZAssets/QZClose_button.png",
                               caches / "icon.png");
    const auto node = std::dynamic_pointer_cast<engine::Group>(ads().createNative("Menu"));
    ASSERT_NE(node, nullptr);
    ASSERT_EQ(node->children().size(), 1U);
    // Drawn at the configured 40 by 30, not at the doubled size of the request nor at the size of
    // the copied image.
    EXPECT_EQ(node->children().front()->size(), (engine::Size{40, 30}));
    // Creating the node is enough to confirm the impression, and it must be confirmed once.
    EXPECT_THAT(takeLog(), ElementsAre("impression"));
    // Casts the same node to its second role, through which a tap can be passed on to the ad.
    const auto view = std::dynamic_pointer_cast<NativeAdView>(node);
    ASSERT_NE(view, nullptr) << "the caller can open the ad it was handed";
    view->open();
    EXPECT_THAT(takeLog(), ElementsAre("open"));
}

TEST_F(PluginAdaptersTest, PubNativeWithoutItsClientOrItsTokenServesNothing) {
    // No client is registered, so although the entry is complete there is nobody to ask, and
    // createNative() must give null.
    start({entry("pubnative", R"("native")", kPubNativeParams)}, kNativeScreens);
    step(2);
    EXPECT_EQ(ads().createNative("Menu"), nullptr);
    restart();
    // Without a token the network has to report exactly one error, even though no client is
    // registered in this half either.
    start({entry("pubnative", R"("native")", "{}")}, kNativeScreens);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("PubNative: app_token missing")));
}

}  // namespace
}  // namespace qz::test
