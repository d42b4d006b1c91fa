/*
 * Checks the analytics facade: what it sends to its plugins and in which order, when it holds hits
 * back, and how downloaded sample rates decide whether hits are collected. One recorder stands in
 * for the tracker, the app events and Flurry, so a single list shows the order across them. Tests
 * usually start the library, drop the start-up calls and then compare what follows. The sampling
 * tests add a local server whose answer can be changed or delayed, and the last test covers the
 * separate app tracker.
 */
#include <gmock/gmock.h>

#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/services/analytics/Flurry.hpp"
#include "qzkivolibrary/services/analytics/QZAppTracker.hpp"
#include "qzkivolibrary/services/analytics/Tracker.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;
using Text = std::string_view;

/// Stands for all three plugins, so that the order of their calls shows.
struct RecordingPlugins final : Tracker, AppEventsPlugin, Flurry {
    void newTracker(Text id) override { calls.push_back(fmt::format("tracker {}", id)); }
    void setScreenName(Text name) override { calls.push_back(fmt::format("name {}", name)); }
    void sendViewHit() override { calls.emplace_back("view"); }
    void sendEventHit(Text category, Text action, Text label, std::optional<double> value) override {
        calls.push_back(fmt::format("{}/{}/{}", category, action, label));
        // Kept apart from the call texts, so labels can be compared without the number.
        values.push_back(value);
    }
    void sendSocialHit(Text network, Text action, Text /*target*/) override {
        calls.push_back(fmt::format("social {} {}", network, action));
    }
    void setSampleRate(double rate) override { calls.push_back(fmt::format("rate {}", rate)); }

    void init() override {}
    void track(Text name, Text parameters) override {
        calls.push_back(fmt::format("{} {}", name, parameters));
    }
    // Holds on to the callback, so a test decides when a link arrives and how often.
    void fetchDeferredAppLink(LinkCallback callback) override { onLink = std::move(callback); }

    void init(Text key) override { calls.push_back(fmt::format("flurry {}", key)); }

    std::vector<std::string> calls;
    std::vector<std::optional<double>> values;
    LinkCallback onLink;
};

struct QZAnalyticsTest : LibraryFixture {
    QZAnalyticsTest() {
        // The same object is registered under each of the three interfaces, which is what puts
        // their calls into one list.
        plugins.add<Tracker>(recorder, Tracker::kName);
        plugins.add<AppEventsPlugin>(recorder, AppEventsPlugin::kName);
        plugins.add<Flurry>(recorder);
        // The Google store selects the "android" column of the tables by store, here and in the
        // sampling answers.
        config.store = {.google = true};
        config.analytics = QZAnalyticsConfig{.propertyId = PerStoreTable<std::string>{{"android", "UA-1"}}};
    }

    /// Started, with the start-up's calls forgotten.
    QZAnalytics& started() {
        QZAnalytics& facade = library().analytics;
        takeCalls();
        return facade;
    }
    std::vector<std::string> takeCalls() { return std::exchange(recorder->calls, {}); }

    std::shared_ptr<RecordingPlugins> recorder = std::make_shared<RecordingPlugins>();
};

TEST_F(QZAnalyticsTest, StartsTheStoresServicesBeforeTheInstallIsReported) {
    device = *engine::DeviceInfo::preset("android");
    config.analytics->flurry = PerStoreTable<std::string>{{"iOS", "OTHER"}, {"android", "KEY"}};
    library();
    // Compares the first three calls; what else the start-up sends does not matter here.
    recorder->calls.resize(3);
    EXPECT_THAT(takeCalls(), ElementsAre("tracker UA-1", "flurry KEY", StartsWith("QZ-General/Install/")));
}

TEST_F(QZAnalyticsTest, ContactsNothingAndReportsNoErrorByDefaultOnAnyDevice) {
    // Takes back what the fixture's constructor set up, which leaves the library with its defaults
    // and no plugins.
    config = {};
    plugins = {};
    for (const auto& name : engine::DeviceInfo::presetNames()) {
        device = *engine::DeviceInfo::preset(name);
        // Any logged error fails the test and names the device preset it happened on.
        const auto errors = engine().onErrorLogged.listen([&](Text text) { ADD_FAILURE() << name << text; });
        library().analytics.setScreenName("Loading");
        EXPECT_FALSE(engine().http.isBusy()) << name;
        engine().notify(engine::ApplicationEvent::Start);
        advance(200);
        // The next preset needs a fresh start to take effect.
        restart();
    }
}

TEST_F(QZAnalyticsTest, HoldsHitsUntilCollectingIsDecided) {
    started();
    // A facade of its own, without configuration, for which nothing has yet decided whether to
    // collect.
    QZAnalytics fresh(core(), library().settings, std::nullopt);
    fresh.addModule(library().appEvents);
    fresh.sendSocialHit("net", "like");
    fresh.setScreenName("A");
    fresh.sendEventHit("c", "a");
    const std::string event = R"(screen {"screen_name":"A"})";
    // The screen name and its event go out at once, while the social, view and event hits wait.
    EXPECT_THAT(takeCalls(), ElementsAre("name A", event));

    // The held hits now follow in the order they were made. The screen name is sent again ahead of
    // its view, so the view counts for the right screen. A social hit goes out twice, once as
    // social and once as an event.
    fresh.initCollectingHits();
    EXPECT_THAT(takeCalls(),
                ElementsAre("social net like", "QZ-Social/net/like", "name A", event, "view", "c/a/"));
}

TEST_F(QZAnalyticsTest, OnlyPoppingTheTopScreenNameShowsTheOneBeneath) {
    QZAnalytics& facade = started();
    for (const auto* name : {"X", "Y", "Z"}) facade.pushScreenName(name);
    takeCalls();

    // "Y" lies beneath "Z", so it leaves the stack silently, and popping "Z" then shows "X" and
    // not "Y".
    facade.popScreenName("Y");
    EXPECT_THAT(takeCalls(), IsEmpty());
    facade.popScreenName("Z");
    EXPECT_THAT(takeCalls(), ElementsAre("name X", _, "view"));
    facade.popScreenName("X");
    // "X" was popped just before and there was no name beneath it to show. It stays the current
    // name, although it is no longer on the stack.
    EXPECT_THAT(printedBy([&] { facade.popScreenName("X"); }),
                HasSubstr("could not find stacked screenName X."));
    EXPECT_THAT(takeCalls(), IsEmpty());
    EXPECT_EQ(facade.currentScreenName(), "X");
}

TEST_F(QZAnalyticsTest, LabelsAValueByItsSegment) {
    QZAnalytics& facade = started();
    // Segments of 10 up to 35 have the bounds 10, 20 and 30. A value on a bound belongs to the
    // segment above it, so 10 gives "10~20" and 30 gives ">30".
    for (const double value : {5.0, 10.0, 29.5, 30.0}) {
        facade.sendSegmentedValueHit("c", "a", QZAnalytics::buildSegments(10, 35), value);
    }
    EXPECT_THAT(takeCalls(), ElementsAre("c/a/<10", "c/a/10~20", "c/a/20~30", "c/a/>30"));
}

TEST_F(QZAnalyticsTest, SendsOneEventForEachActionOfEachCategory) {
    QZAnalytics& facade = started();
    // takeCalls() empties the calls but not the values, so those of the start-up are removed here.
    recorder->values.clear();
    // An action holds a label and a value, and both may be left out: "open" is sent with an empty
    // label and no value.
    facade.sendMultipleHits({{"shop", {{"buy", {"gum", 3}}, {"open", {}}}}, {"park", {{"enter", {"gate"}}}}});
    EXPECT_THAT(takeCalls(), UnorderedElementsAre("shop/buy/gum", "shop/open/", "park/enter/gate"));
    EXPECT_THAT(recorder->values, UnorderedElementsAre(Optional(3.0), std::nullopt, std::nullopt));
}

TEST_F(QZAnalyticsTest, PassesFlatEventsAndTheInstallLinkOn) {
    QZAnalytics& facade = started();
    facade.logEvent("bare");
    // Parameters must be flat. The nested list throws, and no call is sent for it.
    EXPECT_THROW(facade.logEvent("deep", {{"list", {1, 2}}}), std::exception);
    recorder->onLink(std::nullopt);
    // The last "a" wins and "b" keeps its empty value. "c" has no equals sign, "=d" has no name,
    // and both are dropped like the empty piece. "e" is split at its first equals sign, and its
    // value is passed on undecoded.
    recorder->onLink("a=0&a=1&b=&c&=d&&e=%20=");
    EXPECT_THAT(takeCalls(), ElementsAre("bare {}", R"(qz_attribution {"a":"1","b":"","e":"%20="})"));

    restart();
    // The recorder still holds the callback of the library that has been torn down; calling it
    // must do nothing.
    recorder->onLink("late=1");
    EXPECT_THAT(takeCalls(), IsEmpty());
}

TEST_F(QZAnalyticsTest, ReportsWhichNotificationBroughtThePlayerBackAndAfterHowLong) {
    using Type = engine::NotificationEvent::Type;
    started();
    engine().notify(engine::ApplicationEvent::Suspend);
    skipWallClock(86'400);
    // One day passed between the suspend and this exit, so the player was away for 3.7 days,
    // reported as 03. Counting from the exit would give 02.
    restart(2.7 * 86'400);  // the exit is not the first leaving

    started();
    engine().onOpened.dispatch("");
    engine().notifications.received.dispatch({.content = {.custom = {{"pretty", "Full"}}}});
    EXPECT_THAT(takeCalls(), ElementsAre(AllOf(HasSubstr(R"("is_local":1)"), HasSubstr(R"(_type":"Full")")),
                                         "QZ-Notifications/Opened app via : Full/Days Away: 03"));

    advance(120);
    // A registration is no notification that a player could have opened, so it sends nothing.
    engine().notifications.received.dispatch({.type = Type::RemoteRegistration});
    engine().notifications.received.dispatch({.type = Type::Remote});
    // The remote one carries no name of its own and gets the general one. The days away were
    // already reported, so the label is empty.
    EXPECT_THAT(takeCalls(), ElementsAre(_, "QZ-Notifications/Opened app via : Push Notification/"));
}

TEST_F(QZAnalyticsTest, NamesTheAppWhoseLinkOpenedThisOne) {
    started();
    engine().onOpened.dispatch("game://host/data?a;b");
    engine().onOpened.dispatch("game://host/data;%7Bbroken%");
    // The data after the semicolon is percent-encoded JSON: %7b is its opening brace and %20 the
    // space in "Fudge Farm". Of the two links before it, one counts as Unknown and the other sends
    // nothing.
    engine().onOpened.dispatch(R"(game://host/data;%7b"contents":{"data":{"appName":"Fudge%20Farm"}}})");
    EXPECT_THAT(takeCalls(), ElementsAre("QZ-Cross Promotion/Opened app via : Unknown/",
                                         "QZ-Cross Promotion/Opened app via : Fudge Farm/"));
}

struct SamplingTest : QZAnalyticsTest {
    // The server is a member and already runs at this point, so its address is known.
    SamplingTest() { config.analytics->url = server.url("/sampling"); }

    /// Starts anew against that answer, and runs until it has arrived.
    void startWith(std::string answerBody, int answerStatus = 200) {
        // The old library goes first, so the new answer is asked for by the new one.
        restart();
        {
            // The lock ends with this block. Held any longer, it would keep the server from
            // answering while awaitAnswers() waits for it.
            const std::scoped_lock lock(mutex);
            body = std::move(answerBody);
            status = answerStatus;
        }
        started();
        awaitAnswers();
    }

    bool collects() {
        // started() drops earlier calls, so a test has to check those before asking whether hits
        // are collected.
        started().sendEventHit("c", "a");
        return !takeCalls().empty();
    }

    std::mutex mutex;  // holding it keeps the server from answering
    std::string body;
    int status = 200;
    // Declared last and so destroyed first: its handlers run on the server's thread and use the
    // mutex, body and status above.
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Get("/sampling", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            response.status = status;
            response.set_content(body, "application/json");
        });
    }};
};

TEST_F(SamplingTest, TakesTheDocumentToADecisionThatTheNextRunStartsWith) {
    // The native rate goes to the tracker as a call. The other rate decides here whether hits are
    // sent at all, and 0 means none are.
    startWith(R"({"nativeSampleRate": {"iOS": 1, "android": 25}, "veskSampleRate": {"android": 0}})");
    EXPECT_THAT(takeCalls(), ElementsAre("rate 25"));
    EXPECT_FALSE(collects());
    // Not collecting stops the hits but not the screen name or its event; just the "view" is
    // absent.
    library().analytics.setScreenName("Park");
    EXPECT_THAT(takeCalls(), ElementsAre("name Park", StartsWith("screen")));

    restart();
    library();
    // The stored rate is used at start-up, before any new answer has arrived.
    EXPECT_THAT(takeCalls(), ElementsAre("tracker UA-1", "rate 25"));
    EXPECT_FALSE(collects());

    // The table has no entry for this store, so the general rate of 40 is used. Nothing limits
    // collecting now, and it is on again.
    startWith(R"({"nativeSampleRate": {"iOS": 1}, "sampleRate": 40})");
    EXPECT_THAT(takeCalls(), ElementsAre("rate 40"));
    EXPECT_TRUE(collects());
}

TEST_F(SamplingTest, DrawsOnceForEachRate) {
    // A draw at rate 0 could not come out as collecting. That it still collects shows the stored
    // result was kept because the rate is the same.
    library().settings.write("QZCurrentVeskSampleRate", Json{{"rate", 0}, {"collecting", true}});
    startWith(R"({"veskSampleRate": 0})");
    EXPECT_TRUE(collects());
    // A different rate is drawn anew, and this one is so small that collecting is practically
    // ruled out.
    startWith(R"({"veskSampleRate": 1e-9})");
    EXPECT_FALSE(collects());
}

TEST_F(SamplingTest, ABadAnswerChangesNothing) {
    // Sets a known state, with collecting off, that the bad answers below must leave as it is.
    startWith(R"({"sampleRate": 5, "veskSampleRate": 0})");
    struct Case {
        std::string body;
        int status;
        bool isReported;
    };
    // An empty body and an error status are reported as failed downloads. A body that is not a
    // JSON object is ignored without a message.
    for (const Case& bad : {Case{"", 200, true},
                            {R"({"error": "gone"})", 404, true},
                            {"<html>", 200, false},
                            {"[100]", 200, false}}) {
        const std::string printed = printedBy([&] { startWith(bad.body, bad.status); });
        EXPECT_EQ(printed.find("Download of analytics information failed") != std::string::npos,
                  bad.isReported);
        EXPECT_THAT(takeCalls(), IsEmpty()) << bad.body;
        EXPECT_FALSE(collects()) << bad.body;
    }

    // The document itself is sound here, so it does count: rates of the wrong type fall back to
    // 100.
    startWith(R"({"nativeSampleRate": "half", "veskSampleRate": {"android": [0]}})");
    EXPECT_THAT(takeCalls(), ElementsAre("rate 100"));
}

TEST_F(SamplingTest, NoFrameWaitsForASlowAnswerAndOneForAGoneFacadeIsDropped) {
    body = R"({"sampleRate": 7})";
    // Holding the mutex keeps the request open for as long as the test wants.
    std::unique_lock slow(mutex);
    started();
    // A second facade with a request to the same address, which is destroyed before its answer
    // comes.
    std::optional<QZAnalytics> gone(std::in_place, core(), library().settings, config.analytics);
    advance(1000);
    EXPECT_TRUE(engine().http.isBusy());
    // Hits are collected until an answer says otherwise.
    EXPECT_TRUE(collects());

    gone.reset();
    slow.unlock();
    awaitAnswers();
    // A second "rate 7" would mean that the answer for the destroyed facade had been used.
    EXPECT_THAT(takeCalls(), ElementsAre("rate 7"));
}

struct RecordingAppTracker final : QZNAppTracker {
    void init(Text devKey, Text appID) override { calls.push_back(fmt::format("{} {}", devKey, appID)); }
    std::vector<std::string> calls;
};

using QZAppTrackerTest = LibraryFixture;

TEST_F(QZAppTrackerTest, StartsThePluginOnlyInAReleaseBuildWithAKey) {
    struct Case {
        bool debug, plugin;
        std::string devKey;
        std::vector<std::string> calls;
    };
    // The first case has everything it needs. Each of the others lacks one thing: a release build,
    // a key or the plugin.
    for (const Case& given : {Case{false, true, "DEV", {"DEV 123"}}, Case{true, true, "DEV", {}},
                              Case{false, true, "", {}}, Case{false, false, "DEV", {}}}) {
        // Comes before the new plugins and configuration, which core() then starts with.
        restart();
        auto tracker = std::make_shared<RecordingAppTracker>();
        plugins = {};
        if (given.plugin) plugins.add<QZNAppTracker>(tracker);
        config.configQZ = {.debug = given.debug, .appstoreID = "123"};
        const CoreContext& started = core();
        const std::string printed = printedBy([&] { QZAppTracker::init(started, given.devKey); });
        EXPECT_EQ(tracker->calls, given.calls) << given.debug << given.plugin << given.devKey;
        // Not starting the tracker is normal, so no case prints a message.
        EXPECT_EQ(printed, "");
    }
}

}  // namespace
}  // namespace qz::test
