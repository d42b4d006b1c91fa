/*
 * Plays the host of a Windows Phone and checks the JSON calls and notices that the ad bridges
 * exchange with it, then turns to the HTML interstitial. A test names the calls the host serves,
 * drives a bridge and compares the host's record of calls; in the other direction it sends notices
 * by name and watches the registered callbacks. A call that is not served leaves no entry in that
 * record, so serving has to come before the call. For the HTML tests a loopback server counts page
 * requests, which shows when a stored page was used instead.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/ads/modules/WPAdBridges.hpp"
#include "qzkivolibrary/ads/modules/WPHtmlInterstitial.hpp"
#include "support/AdsFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RecordingSinks.hpp"
#include "support/ScriptedHost.hpp"

namespace qz::test {
namespace {

using namespace testing;

/// A Windows Phone, whose host the test plays.
struct WPAdBridgesTest : AdsFixture {
    WPAdBridgesTest() { device = *engine::DeviceInfo::preset("winphone"); }

    ScriptedHost& host() {
        // Built on first use, so a test that never calls host() runs without one.
        if (!host_) host_.emplace(engine().runtime);
        return *host_;
    }

    static std::string entry(std::string_view name, std::string_view params) {
        // Gives each network both ad types and the same weight of 1, so the tests cannot know
        // which of them gets the banner. The params are pasted in as raw JSON.
        return fmt::format(R"({{"name": "{}", "enabled": true, "type": ["banner", "interstitial"], )"
                           R"("networkParams": {}, "weight": 1}})",
                           name, params);
    }

private:
    std::optional<ScriptedHost> host_;
};

TEST_F(WPAdBridgesTest, TheAdaptersTalkToTheHostInPlaceOfTheirPlugins) {
    for (const char* name : {"WP8AdxFactory-new", "WPAdx-1-callInit", "WPAdx-2-callInit", "WP8Vmax-callInit",
                             "WP8Vmax-callShowBanner", "WPAdx-1-callShowBanner", "WPAdx-2-callShowBanner",
                             "WP8Vmax-callCacheInterstitial", "WPAdx-1-callCacheInterstitial",
                             "WPAdx-2-callCacheInterstitial"}) {
        host().serve(name);
    }
    start({entry("adx", R"({"bannerId": "one"})"),
           entry("adx-2", R"({"bannerId": "two", "interstitialId": "i"})"),
           entry("vmax", R"({"bannerId": "vb", "interstitialId": "vi"})")},
          R"({"interstitials": {"Shop": {}}})");
    ads().showBanner();
    advance(100);
    const auto calls = host().take();
    EXPECT_THAT(calls, Contains(R"(WP8AdxFactory-new {"instanceName":"WPAdx-1"})"));
    EXPECT_THAT(calls, Contains(R"(WP8AdxFactory-new {"instanceName":"WPAdx-2"})"));
    // This entry has no interstitialId, and the adapter sends an empty string for it rather than
    // null.
    EXPECT_THAT(calls, Contains(R"(WPAdx-1-callInit {"bannerId":"one","interstitialId":""})"));
    EXPECT_THAT(calls, Contains(R"(WPAdx-2-callInit {"bannerId":"two","interstitialId":"i"})"));
    EXPECT_THAT(calls, Contains(R"(WP8Vmax-callInit {"bannerId":"vb","interstitialId":"vi"})"));
    // The banner goes to one of them: AdX names its size, Vmax names none.
    const auto banner = std::ranges::find_if(
        calls, [](const std::string& call) { return call.find("callShowBanner") != std::string::npos; });
    ASSERT_NE(banner, calls.end());
    // Both sides are true for Vmax and both false for AdX, so either may have won the banner, but
    // a Vmax call with a size or an AdX call without one fails.
    EXPECT_EQ(banner->find("WP8Vmax") == 0, banner->find("onPhone") == std::string::npos) << *banner;
    EXPECT_THAT(*banner, AnyOf(HasSubstr(R"("onPhone":"phone")"), StartsWith("WP8Vmax")));
}

TEST_F(WPAdBridgesTest, EachInstanceHearsOnlyItsOwnNotices) {
    WPAdxFactory factory(engine().runtime);
    host().serve("WP8AdxFactory-new");
    const auto first = factory.create();
    EXPECT_EQ(factory.lastName(), "WPAdx-1");
    const auto second = factory.create();
    EXPECT_EQ(factory.lastName(), "WPAdx-2");
    const auto inMobi = makeWPInMobi(engine().runtime);
    const auto vmax = makeWPVmax(engine().runtime);

    std::vector<std::string> heard;
    const auto hear = [&](std::string who) {
        // The name is captured by value because it is a parameter of hear and gone by the time the
        // callback runs.
        return [&heard, who](bool flag) { heard.push_back(who + (flag ? " yes" : " no")); };
    };
    first->registerBannerLoadedCallback(hear("adx1"));
    second->registerBannerLoadedCallback(hear("adx2"));
    inMobi->registerBannerLoadedCallback(hear("inmobi"));
    vmax->registerBannerLoadedCallback(hear("vmax"));
    for (AdPlugin* plugin : std::vector<AdPlugin*>{first.get(), second.get(), inMobi.get(), vmax.get()}) {
        plugin->registerInterstitialClosedCallback([&heard] { heard.emplace_back("closed"); });
    }
    // The success and type fields disagree to show which one a bridge reads. AdX takes success,
    // giving adx2 yes, while InMobi takes type, giving inmobi yes although success is false.
    host().notify("WPAdx-2-bannerLoadedEvent", {{"success", true}, {"type", false}});
    host().notify("WP8InMobi-bannerLoadedEvent", {{"success", false}, {"type", true}});
    host().notify("WP8Vmax-bannerLoadedEvent", {{"success", false}});
    host().notify("WPAdx-1-interstitialClosed");
    host().notify("WPAdx-1-didCloseEvent");  // not AdX's name
    host().notify("WP8InMobi-didCloseEvent");
    host().notify("WP8Vmax-didCloseEvent");
    // Four closing notices give three closes, since AdX listens for interstitialClosed and ignores
    // didCloseEvent.
    EXPECT_THAT(heard, ElementsAre("adx2 yes", "inmobi yes", "vmax no", "closed", "closed", "closed"));
    EXPECT_THAT(host().take(), ElementsAre(R"(WP8AdxFactory-new {"instanceName":"WPAdx-1"})",
                                           R"(WP8AdxFactory-new {"instanceName":"WPAdx-2"})"));
}

TEST_F(WPAdBridgesTest, AnIdThatTheConfigurationLeavesOutIsSentAsNull) {
    const auto vmax = makeWPVmax(engine().runtime);
    const auto inMobi = makeWPInMobi(engine().runtime);
    host().serve("WP8Vmax-callInit");
    host().serve("WP8InMobi-callInit");
    // Ids are matched by position: the one given is the bannerId, and the missing interstitialId
    // still appears as a key, with null.
    vmax->init({"banner"});
    inMobi->init({});
    EXPECT_THAT(host().take(), ElementsAre(R"(WP8Vmax-callInit {"bannerId":"banner","interstitialId":null})",
                                           R"(WP8InMobi-callInit {"appId":null})"));
}

TEST_F(WPAdBridgesTest, ReadinessIsTheHostsAnswerAndNoAnswerIsNo) {
    const auto vmax = makeWPVmax(engine().runtime);
    const auto inMobi = makeWPInMobi(engine().runtime);
    // Nothing serves this call yet, so the answer is no and the host's record gets no entry; the
    // vmax entry checked at the end is from the second call.
    EXPECT_FALSE(vmax->hasInterstitialReady(""));
    host().serve("WP8Vmax-callHasInterstitialReady", true);
    host().serve("WP8InMobi-callHasInterstitialReady", false);
    host().serve("WP8InMobi-callInit");
    host().serve("WP8InMobi-callSetInterstitialEnabled");
    EXPECT_TRUE(vmax->hasInterstitialReady(""));
    EXPECT_FALSE(inMobi->hasInterstitialReady(""));
    inMobi->init({"app"});
    inMobi->interstitialEnabled(false);
    int clicks = 0;
    // Adds the n of each notice, or 0 where there is none, so one notice with n = 2 brings clicks
    // to 2.
    inMobi->registerDidClickCallback([&](const HostEvent& event) { clicks += event.fields.value("n", 0); });
    host().notify("WP8InMobi-didClickEvent", {{"n", 2}});
    EXPECT_EQ(clicks, 2);
    EXPECT_THAT(host().take(),
                ElementsAre("WP8Vmax-callHasInterstitialReady {}", "WP8InMobi-callHasInterstitialReady {}",
                            R"(WP8InMobi-callInit {"appId":"app"})",
                            R"(WP8InMobi-callSetInterstitialEnabled {"enabled":false})"));
}

/// The HTML interstitial, whose page comes from a server on loopback.
struct WPHtmlInterstitialTest : WPAdBridgesTest {
    // Finds or creates the instance of that name and initialises it on each call. A known name
    // gives the same object with new callbacks, which the closing test relies on.
    std::shared_ptr<WPHtmlInterstitial> network(const std::string& name, const std::string& path,
                                                AdCallbacks callbacks = {}) {
        if (!interstitials_) interstitials_.emplace(engine(), core().errors);
        auto instance = interstitials_->getInstance(name);
        // True even for a name that cannot be a file name; the refusal comes with
        // prepareInterstitial.
        EXPECT_TRUE(instance->init({{"url", server.url(path)}}, callbacks));
        return instance;
    }
    /// Prepares and answers with what the callback got.
    std::pair<bool, AdObjectPtr> prepare(WPHtmlInterstitial& instance) {
        // Empty until the callback runs, which tells a missing answer from an answer of false.
        std::optional<std::pair<bool, AdObjectPtr>> got;
        instance.prepareInterstitial("Shop",
                                     [&](bool loaded, const AdObjectPtr& ad) { got.emplace(loaded, ad); });
        awaitAnswers();
        EXPECT_TRUE(got) << "no answer";
        return got.value_or(std::pair{false, nullptr});
    }
    int served() {
        // The handlers raise the counter on the server's threads, so reading it needs the same
        // lock.
        const std::scoped_lock lock(mutex);
        return requests;
    }

    std::mutex mutex;
    int requests = 0;
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Get("/page", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            ++requests;
            response.set_content("<html>Candy</html>", "text/html");
        });
        routes.Get("/missing", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            // Failed requests count as well, so served() tells how many arrived and not how many
            // gave a page.
            ++requests;
            response.status = 404;
            response.set_content("<html>Not here</html>", "text/html");
        });
    }};

private:
    std::optional<WPHtmlInterstitials> interstitials_;
};

TEST_F(WPHtmlInterstitialTest, APageStaysPreparedAndTheHostShowsItsFile) {
    const auto instance = network("promo", "/page");
    EXPECT_EQ(network("promo", "/page"), instance) << "one instance for each name";
    const auto [loaded, ad] = prepare(*instance);
    ASSERT_TRUE(loaded);
    ASSERT_NE(ad, nullptr);
    // The file is named after the instance with .html added, which is why the instance's name has
    // to be a plain one.
    const std::filesystem::path file = engine().files.pathFor("promo.html", engine::Directory::Temporary);
    std::ifstream in(file);
    std::stringstream contents;
    contents << in.rdbuf();
    EXPECT_EQ(contents.str(), "<html>Candy</html>");

    EXPECT_EQ(prepare(*instance).second, ad) << "again at once, with the same object";
    EXPECT_EQ(served(), 1);
    EXPECT_EQ(instance->getPreparedInterstitial("Shop"), ad);
    EXPECT_TRUE(instance->validateCache(ad));

    host().serve("WPShowWebView");
    instance->displayInterstitial(ad, "Shop");
    // Passing no ad sends the same call, since the file, id and address come from the instance and
    // not from the ad.
    instance->displayInterstitial(nullptr, "Shop");
    const Json expected = {
        {"file", file.string()}, {"moduleId", "promo"}, {"targetUrl", server.url("/page")}};
    EXPECT_THAT(host().take(),
                ElementsAre("WPShowWebView " + expected.dump(), "WPShowWebView " + expected.dump()));
}

TEST_F(WPHtmlInterstitialTest, AnErrorPageOrANameOutsideTheFolderPreparesNothing) {
    const auto missing = network("gone", "/missing");
    EXPECT_EQ(prepare(*missing), std::pair(false, AdObjectPtr()));
    EXPECT_EQ(missing->getPreparedInterstitial("Shop"), nullptr);
    // The body of the error page must not be stored, or it could later pass for a prepared ad.
    EXPECT_FALSE(engine().files.exists("gone.html", engine::Directory::Temporary));

    for (const char* name : {"../escape", "a/b", "..", ""}) {
        const auto refused = network(name, "/page");
        // Starts as true so that the false checked below can only come from prepare.
        std::pair<bool, AdObjectPtr> answer{true, nullptr};
        EXPECT_THAT(printedBy([&] { answer = prepare(*refused); }), HasSubstr("no plain file name")) << name;
        EXPECT_FALSE(answer.first) << name;
    }
    // The one request is the one for /missing; the four refused names never got as far as the
    // server.
    EXPECT_EQ(served(), 1);
    EXPECT_TRUE(isPlainFileName("promo-2.html"));
}

TEST_F(WPHtmlInterstitialTest, TheFirstCloseAfterInitClosesAndTheNextIsIgnored) {
    int closes = 0;
    AdCallbacks callbacks{.interstitial = AdCallbacks::Interstitial{.close = [&] { ++closes; }}};
    const auto instance = network("promo", "/page", callbacks);
    // Each init arms one close. The first notice uses it up, so the second leaves closes at 1
    // until init runs again.
    host().notify("WP8-ClosedWebView-promo");
    host().notify("WP8-ClosedWebView-promo");
    EXPECT_EQ(closes, 1);
    (void)network("promo", "/page", callbacks);  // armed again
    host().notify("WP8-ClosedWebView-promo");
    EXPECT_EQ(closes, 2);

    // A close that fails is reported, and goes no further.
    (void)network(
        "promo", "/page",
        {.interstitial = AdCallbacks::Interstitial{.close = [] { throw std::runtime_error("gone"); }}});
    host().notify("WP8-ClosedWebView-promo");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("gone")));
}

}  // namespace
}  // namespace qz::test
