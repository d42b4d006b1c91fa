/*
 * Follows analytics events, loads, push tokens and channel data between the library and the
 * Omniata plugin. Most tests put a recording plugin in its place and compare the calls as text;
 * the last one uses the HTTP implementation against a local server. The object under test is built
 * on first use, so keys, ids and plugins have to be set before that. Channel data takes a longer
 * way: it is requested, merged and saved in one run, and can be read from the next start on.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/native/LocalNotifications.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/services/analytics/QZOmniata.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;

// Writes each call down as one line of text, so that a test can compare both content and order.
struct RecordingOmniata final : QZNOmniata {
    void initialize(std::string_view apiKey, std::string_view userId,
                    std::string_view organization) override {
        calls.push_back(fmt::format("initialize {} {} {}", apiKey, userId, organization));
    }
    void track(std::string_view eventName, std::string_view parameters) override {
        calls.push_back(fmt::format("track {} {}", eventName, parameters));
    }
    void trackLoad(std::string_view parameters) override {
        calls.push_back(fmt::format("load {}", parameters));
    }
    void requestChannel(double channelId) override { calls.push_back(fmt::format("channel {}", channelId)); }
    // Keeps the callback without calling it: the test plays the service and hands over the
    // channel's answer itself.
    void setChannelCallback(ChannelCallback callback) override { channel = std::move(callback); }
    void enablePushNotifications(std::string_view token) override {
        calls.push_back(fmt::format("push {}", token));
    }

    std::vector<std::string> calls;
    ChannelCallback channel;
};

struct PhoneIds final : QZNNativeInfo {
    std::string getUserAgent() override { return {}; }
    std::optional<std::string> getDeviceId() override { return "android-1"; }
    std::optional<std::string> getAdvertisingId() override { return advertisingId; }
    // Empty until a test sets it, which is how the late arrival of the advertising id is played.
    std::optional<std::string> advertisingId;
};

/// An Android phone of the Google store, whose build has a production key.
struct QZOmniataTest : LibraryFixture {
    QZOmniataTest() {
        device.platformName = "Android";
        config.store = {.google = true};
        plugins.add<QZNNativeInfo>(ids);
        plugins.add<QZNOmniata>(plugin, QZNOmniata::kName);
        // Keys are looked up by environment and then by store; here "production" and "google" lead
        // to prod-key.
        omniataConfig.apiKey = {{{"production", {{"google", "prod-key"}}}}};
        omniataConfig.channelId = {{"google", 42}};
    }

    // Builds the object at the first call, and building it already initializes the plugin. A later
    // change to omniataConfig takes effect only after restartGame().
    QZOmniata& omniata() {
        if (!omniata_) {
            omniata_.emplace(core(), library().pluginLoader, library().nativeInfo, library().tableToDisk,
                             library().analytics, omniataConfig);
        }
        return *omniata_;
    }
    // The object holds on to parts of the library, so it has to go before the library is
    // restarted. The next omniata() builds a new one, which finds what the old one saved.
    void restartGame() { restartWithout(omniata_); }

    std::shared_ptr<RecordingOmniata> plugin = std::make_shared<RecordingOmniata>();
    std::shared_ptr<PhoneIds> ids = std::make_shared<PhoneIds>();
    QZOmniataConfig omniataConfig;

private:
    // Declared last and therefore destroyed first, ahead of the base fixture whose library it was
    // built on.
    std::optional<QZOmniata> omniata_;
};

TEST_F(QZOmniataTest, WithoutAKeyItIsOffAndSaysNothing) {
    // Having no key at all means switched off. The next test has a key table that lacks this
    // store, and that is an error.
    omniataConfig.apiKey.reset();
    omniata().initGTM();
    omniata().track("qz_event", {{"a", 1}});
    library().analytics.logEvent("qz_other");
    engine().notify(engine::ApplicationEvent::Resume);
    EXPECT_FALSE(omniata().isOn());
    EXPECT_FALSE(omniata().hasLoadedData());
    EXPECT_THAT(plugin->calls, IsEmpty());
}

TEST_F(QZOmniataTest, AKeyMissingForThisStoreIsReported) {
    omniataConfig.apiKey = {{{"production", {{"apple", "ios-key"}}}}};
    EXPECT_FALSE(omniata().isOn());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Omniata: Missing ApiKey for environment 'production' in "
                                                    "store 'google'.")));
}

TEST_F(QZOmniataTest, EveryLoggedEventLoadAndTokenReachesTheChannel) {
    // Needed for its effect: the object must exist before the first event, or there would be
    // nothing to pass the event on.
    omniata();
    library().analytics.logEvent("qz_cross", {{"qz_cross_has_app", true}});
    engine().notify(engine::ApplicationEvent::Suspend);
    engine().notify(engine::ApplicationEvent::Resume);
    omniata().trackLoad({{"om_bundle_version", "mine"}, {"level", 3}});
    engine().notifications.received.dispatch(
        {.type = engine::NotificationEvent::Type::RemoteRegistration, .token = "tok-9"});

    // The list is complete and in order, so it also shows that suspending sends nothing and that
    // resuming sends a load. The version is filled in as 1.0.0 where the caller gives none, and
    // the caller's "mine" is kept.
    EXPECT_THAT(plugin->calls, ElementsAre("initialize prod-key android-1 quillmarkgames",
                                           R"(track qz_cross {"qz_cross_has_app":true})",
                                           R"(load {"om_bundle_version":"1.0.0"})",
                                           R"(load {"level":3,"om_bundle_version":"mine"})", "push tok-9"));
    EXPECT_THAT(
        [&] {
            // Parameters are flat: a table as a value is refused by an assertion that names the
            // offending type.
            omniata().track("bad", {{"nested", {{"x", 1}}}});
        },
        Throws<AssertionError>(
            Property(&AssertionError::what, HasSubstr("parameters contents must be {number,string,boolean}, "
                                                      "not table"))));
}

TEST_F(QZOmniataTest, TheAliasWaitsForTheAdvertisingIdAndIsSentOnce) {
    omniata().trackLoad({});
    EXPECT_THAT(plugin->calls, Not(Contains(HasSubstr("om_alias"))));
    // Nothing may be noted on disk yet, or the alias would count as sent and never go out.
    EXPECT_EQ(library().tableToDisk.read({std::string(QZOmniata::kAliasFile)}), std::nullopt);

    ids->advertisingId = "ad-7";
    omniata().trackLoad({});
    // The repeated load must not bring a second alias.
    omniata().trackLoad({});
    EXPECT_THAT(plugin->calls,
                Contains(R"(track om_alias {"om_android_id":"android-1","om_google_aid":"ad-7"})").Times(1));
}

TEST_F(QZOmniataTest, ChannelDataIsMergedSavedAndReadAtTheNextStart) {
    omniata().initGTM();
    EXPECT_FALSE(omniata().hasLoadedData());
    EXPECT_THAT(plugin->calls, Contains("channel 42"));
    // In the merge the earlier entry wins, so "a" stays 1 and not 2, while tables are joined: "b"
    // ends up with both x and y.
    plugin->channel(R"([{"a": 1, "b": {"x": 1}, "s": "5"}, {"a": 2, "b": {"y": 2}, "c": 3}])");
    // Neither unreadable text nor a missing answer may harm the data saved just before.
    plugin->channel("not json");
    plugin->channel(std::nullopt);
    EXPECT_FALSE(omniata().hasLoadedData()) << "new data waits for the next start";

    restartGame();
    omniata().initGTM();
    // An ASSERT, because the lines below dereference the channel data.
    ASSERT_TRUE(omniata().hasLoadedData());
    EXPECT_EQ(*omniata().getCurrentChannelData(),
              Json({{"a", 1}, {"b", {{"x", 1}, {"y", 2}}}, {"c", 3}, {"s", "5"}}));
    EXPECT_EQ(omniata().getNumber("a"), 1);
    // The getters do not convert: "s" holds the text "5", which is no number, just as the number
    // in "a" is no boolean.
    EXPECT_EQ(omniata().getNumber("s"), std::nullopt);
    EXPECT_EQ(omniata().getString("s"), "5");
    EXPECT_EQ(*omniata().getTable("b"), Json({{"x", 1}, {"y", 2}}));
    EXPECT_EQ(omniata().getBoolean("a"), std::nullopt);
}

TEST_F(QZOmniataTest, WithoutThePluginTheKeyAndTokensStayOutOfTheLog) {
    // Drops the recording plugin before the library first starts, and gives back only the ids.
    plugins = {};
    plugins.add<QZNNativeInfo>(ids);
    const std::string printed = printedBy([&] {
        omniata();
        engine().notifications.received.dispatch(
            {.type = engine::NotificationEvent::Type::RemoteRegistration, .token = "secret-token"});
    });
    // These two lines prove that the calls were printed at all; without them the two checks for
    // absence would pass on an empty log.
    EXPECT_THAT(printed, HasSubstr("Calling method 'initialize'"));
    EXPECT_THAT(printed, HasSubstr("Calling method 'enablePushNotifications'"));
    EXPECT_THAT(printed, Not(HasSubstr("prod-key")));
    EXPECT_THAT(printed, Not(HasSubstr("secret-token")));
}

TEST_F(QZOmniataTest, OverHttpEventsArePostedAndTheChannelIsFetched) {
    // Guards posted and channelStatus, which the server's handlers use on threads other than the
    // test's.
    std::mutex mutex;
    std::vector<Json> posted;
    int channelStatus = 200;
    // Declared after the state its handlers refer to, and so destroyed before it.
    const support::LoopbackServer server([&](httplib::Server& routes) {
        routes.Post("/event", [&](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            posted.push_back(decodeJson(request.body));
            response.status = 204;
        });
        routes.Get(R"(/channel/(\d+))", [&](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            response.status = channelStatus;
            // Echoes the channel from the path and the uid from the query, so the saved data shows
            // what was asked for. Doubled braces are how fmt writes a single one.
            response.set_content(fmt::format(R"([{{"id": {}, "uid": "{}"}}])", request.matches[1].str(),
                                             request.get_param_value("uid")),
                                 "application/json");
        });
    });
    // The plugin needs the engine's HTTP, so it joins the engine's plugins before the library starts.
    engine().plugins.add<QZNOmniata>(std::make_shared<OmniataOverHttp>(engine().http, server.url("")),
                                     QZNOmniata::kName);
    omniata().initGTM();
    ASSERT_TRUE(omniata().isOn());
    library().analytics.logEvent("qz_cross", {{"qz_cross_has_app", false}});
    // The event is still under way here, which is why the server's record is read only after
    // awaitAnswers().
    EXPECT_TRUE(engine().http.isBusy());
    awaitAnswers();
    {
        // Held for this block only. Keeping it while waiting for answers would block the handlers
        // that need it.
        const std::scoped_lock lock(mutex);
        EXPECT_THAT(posted, ElementsAre(Json({{"api_key", "prod-key"},
                                              {"uid", "android-1"},
                                              {"org", "quillmarkgames"},
                                              {"type", "om_event"},
                                              {"event", "qz_cross"},
                                              {"parameters", {{"qz_cross_has_app", false}}}})));
        // The first fetch was answered with 200 and is saved; fetches from here on get an error
        // page.
        channelStatus = 500;
    }
    restartGame();
    // Registered anew for this run, again before omniata() builds its object.
    engine().plugins.add<QZNOmniata>(std::make_shared<OmniataOverHttp>(engine().http, server.url("")),
                                     QZNOmniata::kName);
    omniata().initGTM();
    awaitAnswers();
    // The data comes from the first run, since this run's own fetch has failed.
    EXPECT_EQ(*omniata().getCurrentChannelData(), Json({{"id", 42}, {"uid", "android-1"}}));

    // An error page delivers nothing, and the saved copy stays.
    restartGame();
    engine().plugins.add<QZNOmniata>(std::make_shared<OmniataOverHttp>(engine().http, server.url("")),
                                     QZNOmniata::kName);
    omniata().initGTM();
    awaitAnswers();
    restartGame();
    // This last start has no HTTP plugin added, so the data can only come from disk.
    omniata().initGTM();
    EXPECT_EQ(*omniata().getCurrentChannelData(), Json({{"id", 42}, {"uid", "android-1"}}));
}

}  // namespace
}  // namespace qz::test
