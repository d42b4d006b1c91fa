/*
 * Checks the bridges that turn library calls into named host events with JSON fields, and the
 * host's answers back into results. Most tests script the host: serve() sets the answer to an
 * event, take() returns the calls received as "name fields" lines, and notify() sends an event the
 * other way. The capture tests answer through WPHost themselves and run frames with step(), as a
 * capture is finished over several frames. Tests that pick the winphone preset reach the same
 * bridges through the library's own entry points.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/display/Offscreen.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/notifications/NotificationScheduler.hpp"
#include "qzkivolibrary/services/social/DummyFacebook.hpp"
#include "qzkivolibrary/services/wpwrappers/QZGAWrapper.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"
#include "support/LibraryFixture.hpp"
#include "support/ScriptedHost.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct WPSystemBridgesTest : LibraryFixture {
    // Made on first use, so a test can first check what a bridge does while no host answers.
    ScriptedHost& host() {
        if (!host_) host_.emplace(engine().runtime);
        return *host_;
    }

private:
    std::optional<ScriptedHost> host_;
};

TEST_F(WPSystemBridgesTest, NotificationsSendTheirTimeTheAlertAndTheAppsName) {
    host().serve("WP8-scheduleNotification", 17);
    // Served without an answer: the call is still noted for take(), but gives no result.
    host().serve("WP8-cancelNotification");
    WPLocalNotifications notifications(engine().runtime, "Fudge");
    // A number means seconds from now. The host's 17 comes back as the id; badge and sound aren't
    // passed on.
    EXPECT_EQ(
        notifications.scheduleNotification(3600, {{"alert", "Rides are done"}, {"badge", 1}, {"sound", "x"}}),
        17);
    // A table is taken as a UTC date and passed on unchanged under its own key.
    const Json date = {{"year", 2027}, {"month", 1}, {"day", 2}, {"hour", 3}, {"min", 4}, {"sec", 5}};
    (void)notifications.scheduleNotification(date, {{"alert", "Later"}});
    (void)notifications.cancelNotification(17);
    (void)notifications.cancelNotification(std::nullopt);
    // nlohmann::json keeps object keys sorted, so the expected texts list them alphabetically,
    // whatever order the bridge adds them in. Cancelling without an id sends an empty object.
    EXPECT_THAT(
        host().take(),
        ElementsAre(
            R"(WP8-scheduleNotification {"alert":"Rides are done","secondsFromNow":3600,"title":"Fudge"})",
            "WP8-scheduleNotification " +
                Json{{"alert", "Later"}, {"coordinatedUniversalTime", date}, {"title", "Fudge"}}.dump(),
            R"(WP8-cancelNotification {"notificationId":17})", "WP8-cancelNotification {}"));
    // Text is neither a number nor a table. The message names the type received, so the caller can
    // find the mistake.
    EXPECT_THAT(
        [&] { (void)notifications.scheduleNotification("soon", {}); },
        ThrowsMessage<std::invalid_argument>(
            "Invalid first argument to WPLocalNotifications.scheduleNotification: expected either number or "
            "table, got string"));
}

TEST_F(WPSystemBridgesTest, OnAWindowsPhoneTheLibrarysRemindersGoToTheHostAsDates) {
    // The preset has to be in place before core() is first asked for, as the device decides which
    // scheduler is made.
    device = *engine::DeviceInfo::preset("winphone");
    writeResource("QZBuildSettings.json", R"({"appName": "Fudge"})");
    host().serve("WP8-scheduleNotification", 3);
    host().serve("WP8-cancelNotification");
    const auto scheduler = QZNativeLocalNotifications(core());
    // The moment is midnight UTC at the start of 2026, plus half a second that the date drops. The
    // badge isn't sent.
    EXPECT_EQ(scheduler->scheduleNotification(1767225600.5, {.alert = "Happy new year", .badge = 1}), 3);
    scheduler->cancelNotification(std::nullopt);
    // Weekdays count from Sunday as 1, so this Thursday is 5; the day of the year also starts at
    // 1.
    const Json date = {{"year", 2026}, {"month", 1}, {"day", 1},  {"hour", 0},     {"min", 0},
                       {"sec", 0},     {"wday", 5},  {"yday", 1}, {"isdst", false}};
    EXPECT_THAT(host().take(),
                ElementsAre("WP8-scheduleNotification " + Json{{"alert", "Happy new year"},
                                                               {"coordinatedUniversalTime", date},
                                                               {"title", "Fudge"}}
                                                              .dump(),
                            "WP8-cancelNotification {}"));
}

// A host that answers something else than a whole number gave the notification no id.
TEST_F(WPSystemBridgesTest, OnAWindowsPhoneOnlyAWholeNumberFromTheHostIsAnId) {
    device = *engine::DeviceInfo::preset("winphone");
    // One scheduler serves all the cases below, so it must look for the host at each call and not
    // just when it is made.
    const auto scheduler = QZNativeLocalNotifications(core());
    // Only the JSON number 4 is an id. The text "4", the fraction 2.5, a JSON null and no answer
    // at all each give nullopt, not an exception or a rounded id.
    for (const auto& [answer, id] :
         std::vector<std::pair<std::optional<Json>, std::optional<int>>>{{Json(4), 4},
                                                                         {Json("4"), std::nullopt},
                                                                         {Json(2.5), std::nullopt},
                                                                         {Json(), std::nullopt},
                                                                         {std::nullopt, std::nullopt}}) {
        // Lives for one pass, so each case has its own answer. The fixture's host() isn't used
        // here, as it would be a second host on the same runtime.
        ScriptedHost phone(engine().runtime);
        phone.serve("WP8-scheduleNotification", answer);
        EXPECT_EQ(scheduler->scheduleNotification(1767225600, {.alert = "Rides are done"}), id)
            << (answer ? answer->dump() : "no answer");
    }
}

TEST_F(WPSystemBridgesTest, RatingSharingAndTheDeviceIdAskTheHost) {
    WPRateWrapper rate(engine().runtime);
    // Without a host the calls must return plain failures, as the same bridges may run where
    // nobody listens.
    EXPECT_FALSE(rate.rate()) << "no host: the player did not rate";
    EXPECT_EQ(wpAnonymousId(engine().runtime), std::nullopt);
    host().serve("WP8-rateApp", true);
    host().serve("WP8-getAnonId", "anon-7");
    host().serve("WP8-QZShare");
    EXPECT_TRUE(rate.rate());
    EXPECT_EQ(wpAnonymousId(engine().runtime), "anon-7");
    wpShare(engine().runtime, "Come play", "https://x.example", std::nullopt);
    // A missing image, like an empty address, is sent as empty text, so the host finds the same
    // three fields in both calls.
    wpShare(engine().runtime, "Look", "", ShareImage{.filename = "shot.png"});
    EXPECT_THAT(host().take(),
                ElementsAre("WP8-rateApp {}", "WP8-getAnonId {}",
                            R"(WP8-QZShare {"filename":"","message":"Come play","url":"https://x.example"})",
                            R"(WP8-QZShare {"filename":"shot.png","message":"Look","url":""})"));
}

TEST_F(WPSystemBridgesTest, TheSocialBridgeSendsCallsAndHandsOnTheHostsResults) {
    WPFacebookWrapper social(engine().runtime);
    EXPECT_EQ(social.accessToken(), std::nullopt) << "no host: not logged in";
    std::vector<SocialEvent> events;
    // Set before the first call, so no result arrives without a listener.
    social.setListener([&](const SocialEvent& event) { events.push_back(event); });
    for (const char* name : {"WP8-WPFacebookWrapper.login", "WP8-WPFacebookWrapper.request",
                             "WP8-WPFacebookWrapper.showDialog", "WP8-WPFacebookWrapper.logout"}) {
        // These calls get no direct answer; their results come later as listener events.
        host().serve(name);
    }
    host().serve(
        "WP8-WPFacebookWrapper.getCurrentAccessToken",
        Json{{"token", "t1"}, {"expirationDate", 99}, {"grantedPermissions", {"email", "public_profile"}}});

    // The first argument numbers the call. It isn't sent to the host, whose events carry no number
    // either; the bridge remembers it and puts it on the matching result, so 4 comes back with the
    // session event and 5 with the request event.
    social.login(4, "app-1", {"email"});
    host().notify(WPFacebookWrapper::kListenerEvent,
                  {{"type", "session"}, {"phase", "login"}, {"isError", false}});
    social.request(5, "me", "GET", {{"fields", "name"}});
    // The response is JSON inside a string and is handed on as that text, unparsed.
    host().notify(WPFacebookWrapper::kListenerEvent,
                  {{"type", "request"}, {"isError", true}, {"response", R"({"error": 1})"}});
    social.showDialog(6, "apprequests", {{"message", "Hi"}});
    social.logout(7);

    EXPECT_THAT(
        host().take(),
        ElementsAre(
            R"(WP8-WPFacebookWrapper.login {"appId":"app-1","permissions":["email"]})",
            R"(WP8-WPFacebookWrapper.request {"httpMethod":"GET","params":{"fields":"name"},"path":"me"})",
            R"(WP8-WPFacebookWrapper.showDialog {"action":"apprequests","params":{"message":"Hi"}})",
            "WP8-WPFacebookWrapper.logout {}"));
    // The dialog and the logout were never answered with an event, so only the login and the
    // request are reported.
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].type, SocialEventType::Session);
    EXPECT_EQ(events[0].phase, SessionPhase::Login);
    EXPECT_EQ(events[0].call, 4U);
    EXPECT_EQ(events[1].type, SocialEventType::Request);
    EXPECT_TRUE(events[1].isError);
    EXPECT_EQ(events[1].response, R"({"error": 1})");
    EXPECT_EQ(events[1].call, 5U);

    // Asked after take(), so this query isn't among the calls compared above.
    const auto token = social.accessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token, "t1");
    EXPECT_THAT(token->permissions, ElementsAre("email", "public_profile"));
    // Variants are equal only if they hold the same alternative, so the whole number 99 must have
    // become a double.
    EXPECT_EQ(token->expirationDate, (std::variant<double, std::string>(99.0)));
}

TEST_F(WPSystemBridgesTest, PermissionsThatAreNoListGrantNothing) {
    WPFacebookWrapper social(engine().runtime);
    // One text stands where a list of permissions belongs. The token stays usable, but the text
    // must not be read as a granted permission.
    host().serve("WP8-WPFacebookWrapper.getCurrentAccessToken",
                 Json{{"token", "t2"}, {"grantedPermissions", "email"}});
    const auto token = social.accessToken();
    ASSERT_TRUE(token);
    EXPECT_EQ(token->token, "t2");
    EXPECT_THAT(token->permissions, IsEmpty());
}

TEST_F(WPSystemBridgesTest, OnAWindowsPhoneRatingAndTheSocialNetworkGoToTheHost) {
    // Chosen before library() is first called, since the library picks its rating and social
    // bridges by device.
    device = *engine::DeviceInfo::preset("winphone");
    config.storeRedirector.storePage = "https://store.example/game";
    EXPECT_FALSE(library().rate.rate()) << "nobody answers";
    host().serve("WP8-rateApp", true);
    host().serve("WP8-WPFacebookWrapper.logout");
    EXPECT_TRUE(library().rate.rate());
    // Only the device is set here, yet the logout below arrives at the host, which shows which
    // plugin was chosen.
    const auto social = chooseSocialPlugin(core(), library().settings);
    ASSERT_NE(social, nullptr);
    social->logout(1);
    EXPECT_THAT(host().take(), ElementsAre("WP8-rateApp {}", "WP8-WPFacebookWrapper.logout {}"));
}

/// The platform's analytics client, noting what it is handed.
struct RecordingGAClient final : GAClient {
    // The settings stay empty until this is called, so a test can tell whether the tracker started
    // its client.
    void initialize(const GAClientSettings& given) override { settings = given; }
    void sendView(std::string_view name) override { hits.push_back(fmt::format("view {}", name)); }
    void sendEvent(std::string_view category, std::string_view action, std::string_view label,
                   std::optional<double> value) override {
        // A missing value is written as -1, so it can't be mistaken for a real 0.
        hits.push_back(fmt::format("event {} {} {} {}", category, action, label, value.value_or(-1)));
    }
    void sendSocial(std::string_view network, std::string_view target, std::string_view action) override {
        // The target comes before the action here, while the tracker takes the action first:
        // sendSocialHit("net", "like", "page") is noted as "social net page like".
        hits.push_back(fmt::format("social {} {} {}", network, target, action));
    }
    void sendTiming(double value, std::string_view category, std::string_view name,
                    std::string_view label) override {
        hits.push_back(fmt::format("timing {} {} {} {}", value, category, name, label));
    }
    void sendException(std::string_view description, bool fatal) override {
        hits.push_back(fmt::format("exception {} {}", description, fatal));
    }

    std::optional<GAClientSettings> settings;
    std::vector<std::string> hits;
};

TEST_F(WPSystemBridgesTest, TheAnalyticsBridgeStartsItsClientAndSendsOnlyWhileInTheSample) {
    // The app's name and version reach the client from this file, so it is written before the
    // tracker is made.
    writeResource("QZBuildSettings.json", R"({"appName": "Fudge", "version": "1.2"})");
    host().serve("WP8-getAnonId", "anon-7");
    const auto client = std::make_shared<RecordingGAClient>();
    QZGAWrapper tracker(engine(), client);
    // Starts the client. The one id given serves as both the live and the test property, and the
    // host's anonymous id becomes the client id.
    tracker.newTracker("UA-1");
    ASSERT_TRUE(client->settings);
    EXPECT_EQ(client->settings->propertyId, "UA-1");
    EXPECT_EQ(client->settings->testPropertyId, "UA-1");
    EXPECT_FALSE(client->settings->testMode);
    EXPECT_EQ(client->settings->appName, "Fudge");
    EXPECT_EQ(client->settings->appVersion, "1.2");
    EXPECT_EQ(client->settings->clientId, "anon-7");

    // No sample rate is set yet, so these two hits go out.
    tracker.sendSocialHit("net", "like", "page");
    tracker.sendTimingHit("load", 12, "first", "cold");
    // A draw of 5 percent that failed is kept for that rate, and made again for another.
    engine().files.write(QZGAWrapper::kSampleFile, engine::Directory::Documents,
                         R"({"rate": 5, "collecting": false})");
    // The rate equals the stored one, so the stored refusal holds and no new draw is made. That
    // makes the result certain, where a real draw at 5 percent would be chance.
    tracker.setSampleRate(5);
    EXPECT_FALSE(tracker.isCollecting());
    // Out of the sample, the screen and the event are dropped, but the error is sent all the same,
    // as the list below shows.
    tracker.setScreenName("Shop");
    tracker.sendEventHit("QZ-Ads", "shown", "", 1);
    tracker.sendErrorHit("broken");
    // Another rate than the stored 5 forces a new draw, and at 100 percent it can't fail. The
    // result replaces the record in the file.
    tracker.setSampleRate(100);
    EXPECT_TRUE(tracker.isCollecting());
    EXPECT_EQ(decodeJson(engine().files.read(QZGAWrapper::kSampleFile, engine::Directory::Documents)),
              Json({{"rate", 100}, {"collecting", true}}));
    tracker.setScreenName("Park");
    EXPECT_THAT(client->hits, ElementsAre("social net page like", "timing 12 load first cold",
                                          "exception broken true", "view Park"));

    // A damaged file is no record: a new draw replaces it.
    engine().files.write(QZGAWrapper::kSampleFile, engine::Directory::Documents, "{damaged");
    // The rate is the same as before, but the damaged text can't confirm it, so the draw is made
    // again. At 100 percent its outcome is certain.
    tracker.setSampleRate(100);
    EXPECT_TRUE(tracker.isCollecting());
}

TEST_F(WPSystemBridgesTest, CapturedBoundsBecomeAPictureOfWhatTheyShowed) {
    const WPDisplayWrapper display(engine());
    auto block = std::make_shared<engine::Rect>(engine().display, engine::Box{100, 100, 200, 150});
    // The corners are 100,100 and 200,150, so the block is 100 wide and 50 high.
    block->setFillColor({1, 0, 0, 1});
    engine().display.stage().insert(block);
    // The region starts 10 units left of the block, which makes the picture 110 by 50 and gives it
    // an empty strip at its left edge.
    const engine::NodePtr shot = display.captureBounds({90, 100, 200, 150});
    EXPECT_EQ(shot->position(), (engine::Vec2{90, 100}));
    EXPECT_EQ(shot->contentBounds().size(), (engine::Size{110, 50}));

    // With the original hidden, red on the screen can only come from the picture.
    block->setVisible(false);
    engine().display.stage().insert(shot)->setPosition({300, 200});
    const engine::Bitmap shown = engine::Offscreen(engine().display).capture();
    const engine::ScreenGeometry& screen = engine().display.screen();
    const double scale = shown.size().height / screen.window.height();
    // Turns a point on the stage into a pixel of the capture: the window's origin is taken off and
    // the rest scaled. The scale comes from the heights and serves both axes.
    const auto at = [&](double x, double y) {
        return shown.at(static_cast<int>((x - screen.window.xMin) * scale),
                        static_cast<int>((y - screen.window.yMin) * scale));
    };
    // The picture now starts at 300,200, so this point lies 60,25 inside it. That was 150,125 on
    // the stage, within the block.
    EXPECT_EQ(at(360, 225).r, 255) << "the block, where the picture now lies";
    EXPECT_EQ(at(360, 225).g, 0);
    EXPECT_LT(at(95, 125).r, 50) << "the block is hidden";
    // This point lies 5 units into the picture, which is inside the 10 unit strip.
    EXPECT_NE(at(305, 225).r, 255) << "the strip beside the block came along too";
}

TEST_F(WPSystemBridgesTest, ACaptureIsTriedEveryFrameUntilTheHostHasWrittenIt) {
    WPDisplayWrapper display(engine());
    int attempts = 0;
    bool written = false;
    std::vector<Json> rendering;
    const engine::Handle tries =
        WPHost(engine().runtime)
            .answer("WP8-Display.TryCaptureScreen", [&](const HostEvent& event) -> std::optional<Json> {
                EXPECT_EQ(event.fields.at("xMax"), 480) << event.fields.dump();
                // The count comes first in the condition, so an attempt is counted even when the
                // answer is no. A yes needs the third attempt or later and the written flag.
                return ++attempts >= 3 && written;
            });
    const engine::Handle renders =
        WPHost(engine().runtime).listen("WP8-Display.SetBackgroundRendering", [&](const HostEvent& event) {
            rendering.push_back(event.fields.at("enable"));
        });
    int waited = 0;
    // Registered before anything is saved; it must not run until the file is there.
    display.waitForFile([&] { ++waited; });
    // Half the screen's width, in pixels of a 960 by 640 screen.
    const engine::ScreenGeometry& screen = engine().display.screen();
    display.save(engine::Box{screen.window.xMin, screen.window.yMin,
                             screen.window.xMin + screen.window.width() / 2, screen.window.yMax},
                 "shot.png", engine::Directory::Documents);
    EXPECT_FALSE(display.isFileAvailable());
    // Five frames make five attempts, all refused, since written is still false.
    step(5);
    EXPECT_TRUE(display.isPending()) << "the host has not written it yet";
    EXPECT_EQ(waited, 0);
    written = true;
    // The sixth attempt succeeds, and within this same frame the capture ends and the waiting
    // function runs.
    step();
    EXPECT_FALSE(display.isPending());
    EXPECT_TRUE(display.isFileAvailable());
    EXPECT_EQ(waited, 1);
    // Background rendering is switched off once and on again once, however many attempts the
    // capture took.
    EXPECT_THAT(rendering, ElementsAre(false, true));
    step(3);
    EXPECT_EQ(attempts, 6) << "five tries, the sixth written, and none since";

    // With the file available the function runs at once, with no frame in between.
    display.waitForFile([&] { ++waited; });
    EXPECT_EQ(waited, 2) << "already there";
}

TEST_F(WPSystemBridgesTest, AWholeScreenCaptureAsksForNoRegionAndReplacesAPendingOne) {
    WPDisplayWrapper display(engine());
    std::vector<Json> asked;
    const engine::Handle tries =
        WPHost(engine().runtime)
            .answer("WP8-Display.TryCaptureScreen", [&](const HostEvent& event) -> std::optional<Json> {
                // The host agrees to the first request, so a second entry in the list would mean
                // that both captures were asked for.
                asked.push_back(event.fields);
                return true;
            });
    std::vector<std::string> done;
    display.captureScreenRegionToFile("/shots/part.png", {1, 2, 3, 4}, [&] { done.emplace_back("part"); });
    // No frame has run since the first capture was requested, so it is replaced before the host
    // hears of it, and its function is never called.
    display.captureScreenToFile("/shots/whole.png", [&] { done.emplace_back("whole"); });
    step(3);
    EXPECT_THAT(done, ElementsAre("whole"));
    // Four zero bounds stand for the whole screen. Three frames ran but there is one request, so a
    // finished capture isn't asked for again.
    EXPECT_THAT(asked,
                ElementsAre(Json{
                    {"filename", "/shots/whole.png"}, {"xMin", 0}, {"xMax", 0}, {"yMin", 0}, {"yMax", 0}}));
}

}  // namespace
}  // namespace qz::test
