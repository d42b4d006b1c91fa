/*
 * Runs the social client against the development plugin, which plays Facebook with made-up users
 * and native-style alerts, and checks how an install is reported. A login or a wall post raises an
 * alert, a press on one of its buttons decides the outcome, and the answer arrives some frames
 * later. Tests therefore press first and advance the clock afterwards. The chosen user lives in
 * the settings, which outlast a restart.
 */
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/social/DummyFacebook.hpp"
#include "qzkivolibrary/services/social/QZFBInstall.hpp"
#include "support/LibraryFixture.hpp"
#include "support/RecordingSinks.hpp"
#include "support/ScriptedSocialPlugin.hpp"

namespace qz::test {
namespace {

using namespace testing;

/// The simulator build, whose social client plays against the development plugin.
struct DummyFacebookTest : LibraryFixture {
    // Set before library() is first called, because the choice of plugin depends on it.
    DummyFacebookTest() { device.simulator = true; }

    QZFB& fb() { return library().fb; }

    // Touches the centre of the button with this label, then runs one frame so that the alert can
    // react.
    void press(std::string_view label) {
        const auto buttons = engine().alerts.buttons();
        const auto button = std::ranges::find(buttons, label, &engine::Alerts::Button::label);
        // ASSERT_NE leaves only press(), so after a missing label the calling test carries on
        // without a touch.
        ASSERT_NE(button, buttons.end()) << "no button " << label;
        engine().input.touch(1, engine::TouchPhase::Began, button->center);
        engine().input.touch(1, engine::TouchPhase::Ended, button->center);
        step();
    }

    // Returns the ids the plugin gives for the current user, or an empty list when the answer has
    // no value. The callback writes to a local vector, so the answer has to arrive within the
    // advance below; 200 ms covers the plugin's longest delay of 150 ms.
    std::vector<std::string> friendIds(bool withoutApp) {
        std::vector<std::string> ids;
        fb().getUserFriends({.friendsWithoutApp = withoutApp, .callback = [&](const SocialAnswer& answer) {
                                 if (answer.value == nullptr) return;
                                 for (const Json& entry : *answer.value)
                                     ids.push_back(entry["id"].get<std::string>());
                             }});
        advance(200);
        return ids;
    }
};

TEST_F(DummyFacebookTest, AsksWhoLogsInOnceAndRemembersTheChoiceAcrossARestart) {
    std::vector<SocialEvent> logins;
    fb().login({.callback = [&](const SocialEvent& event) { logins.push_back(event); }});
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->title, "DummyFacebook");
    EXPECT_EQ(engine().alerts.current()->message, "Who do you wish to login as?");
    press("Fake Facebook User #2");
    // The press settles who logs in, but the login is reported only after the plugin's delay.
    EXPECT_THAT(logins, IsEmpty());
    // Together the two advances make 159 ms, just past the longest delay.
    advance(99);
    advance(60);
    ASSERT_THAT(logins, SizeIs(1));
    EXPECT_EQ(logins[0].phase, SessionPhase::Login);
    EXPECT_EQ(library().settings.read<int>("kDummyQZFBCurrentUser"), 2);

    restart();
    fb().login({.callback = [&](const SocialEvent& event) { logins.push_back(event); }});
    // The stored 2 answers the question, so no alert appears after the restart.
    EXPECT_EQ(engine().alerts.current(), nullptr);
    advance(160);
    ASSERT_THAT(logins, SizeIs(2));
    EXPECT_TRUE(fb().isLoggedIn());
    // User 2 sees the other two fake users as friends with the app; the friend without it comes
    // only from the other query.
    EXPECT_THAT(friendIds(false), ElementsAre("fake-1111111111", "fake-3333333333"));
    EXPECT_THAT(friendIds(true), ElementsAre("fake-88123123123"));
    std::vector<std::string> invitable;
    fb().getUserFriendsWithoutApp({.callback = [&](const SocialAnswer& answer) {
        if (answer.value != nullptr) invitable.push_back(encodeJson(*answer.value));
    }});
    advance(200);
    EXPECT_THAT(invitable, ElementsAre(HasSubstr("fake-88123123123")));

    Json user;
    fb().getUserInfo({.callback = [&](const SocialAnswer& answer) { user = *answer.value; }});
    advance(200);
    EXPECT_EQ(user["name"], "Fake Facebook User #2");
    EXPECT_EQ(user["score"]["data"][0]["score"], 2);
}

TEST_F(DummyFacebookTest, AnAbortedLoginFailsWhatWaitedForIt) {
    std::vector<SocialAnswer> answers;
    // Nobody is logged in yet, so asking for the user starts a login by itself and waits for its
    // result.
    fb().getUserInfo({.callback = [&](const SocialAnswer& answer) { answers.push_back(answer); }});
    press("Abort");
    advance(200);
    ASSERT_THAT(answers, SizeIs(1));
    // The waiting call is answered once, without a value, and neither the login flag nor a user
    // number is left behind to skip the question next time.
    EXPECT_EQ(answers[0].value, nullptr);
    EXPECT_FALSE(fb().didLogin());
    EXPECT_FALSE(library().settings.read<int>("kDummyQZFBCurrentUser"));
}

TEST_F(DummyFacebookTest, SharesAWallPostThroughItsAlertAndRefusesWhatItCannotServe) {
    fb().login();
    press("Fake Facebook User #1");
    advance(200);

    std::vector<SocialEvent> posts;
    const auto post = [&] {
        fb().postToWall({.requestParams = {.name = "Park", .caption = "Title", .description = "Come and see"},
                         .callback = [&](const SocialEvent& event) { posts.push_back(event); }});
        // The alert is delayed like an answer, so time has to pass before a button can be pressed.
        advance(200);
    };
    post();
    ASSERT_NE(engine().alerts.current(), nullptr);
    // The alert takes its title from the caption and its text from the description; the post's
    // name appears in neither.
    EXPECT_EQ(engine().alerts.current()->title, "Title");
    EXPECT_EQ(engine().alerts.current()->message, "Come and see");
    press("Share!");
    advance(200);
    post();
    press("No");
    advance(200);
    ASSERT_THAT(posts, SizeIs(2));
    EXPECT_FALSE(posts[0].isError);
    EXPECT_TRUE(posts[1].isError);

    std::vector<SocialEvent> scores;
    fb().deleteScore({.callback = [&](const SocialEvent& event) { scores.push_back(event); }});
    std::vector<bool> sent;
    fb().showRequestDialog({{"message", "Visit my park"}},
                           [&](const SocialAnswer& answer) { sent.push_back(answer.value != nullptr); });
    advance(400);
    ASSERT_THAT(scores, SizeIs(1));
    EXPECT_TRUE(scores[0].isError);
    EXPECT_EQ(scores[0].response, "unsupported operation");
    EXPECT_THAT(sent, ElementsAre(false));
    // Three failures are reported in order: the post declined with "No", which has no text after
    // the prefix, then the score deletion and the request dialog.
    EXPECT_THAT(takeErrors(), ElementsAre("FB-Error (QZ-Post to Wall): ", HasSubstr("unsupported operation"),
                                          HasSubstr("unsupported operation")));
}

TEST_F(DummyFacebookTest, EachAnswerComesOneHundredToOneHundredAndFiftyMillisecondsLater) {
    DummyFacebook plugin(engine(), library().settings);
    std::map<SocialCall, SocialEvent> answers;
    // Records the frame in which an answer came; the listener reads the shared counter, so the
    // loop below must advance that variable and not one of its own.
    std::map<SocialCall, int> frameOf;
    int frame = 0;
    plugin.setListener([&](const SocialEvent& event) {
        answers[event.call] = event;
        frameOf[event.call] = frame;
    });
    // Requests for someone's app requests need someone before the path.
    const std::vector<std::pair<std::string, bool>> paths = {
        {"me/apprequests", false}, {"7/apprequests", false}, {"/apprequests", true}, {"apprequests", true}};
    // The delays vary, so many calls are needed for every frame in the range to be hit. The 300
    // calls cycle through four paths, 75 for each.
    constexpr SocialCall kCalls = 300;
    for (SocialCall call = 1; call <= kCalls; ++call) {
        plugin.request(call, paths[call % paths.size()].first, "GET", {});
    }
    for (frame = 1; frame <= 12; ++frame) step();

    // The map is keyed by call, so this size means that no call went unanswered.
    ASSERT_EQ(answers.size(), kCalls);
    std::set<int> frames;
    for (const auto& [call, event] : answers) {
        const auto& [path, refused] = paths[call % paths.size()];
        EXPECT_EQ(event.isError, refused) << path;
        // A refusal arrives through the listener after the same delay as a result, not during
        // request().
        EXPECT_EQ(event.response, refused ? "unsupported operation" : R"({"data":[]})") << path;
        frames.insert(frameOf[call]);
    }
    // Frames are 1/60 s apart: 100 ms is the 6th, 150 ms the 9th.
    EXPECT_THAT(frames, ElementsAre(6, 7, 8, 9));
}

TEST_F(DummyFacebookTest, PublishesTheInstallThroughThePlatformsPluginOnly) {
    auto platformPlugin = std::make_shared<ScriptedSocialPlugin>();
    plugins.add<SocialPlugin>(platformPlugin);
    library();
    // Creating the library publishes nothing yet; the install goes out with the first frame.
    EXPECT_EQ(platformPlugin->installsPublished, 0);
    step();
    EXPECT_EQ(platformPlugin->installsPublished, 1);
    EXPECT_THAT(platformPlugin->calls, IsEmpty());  // the client uses the development plugin
}

// Keeps the app ids in the order they were registered, so a repeated registration would show up as
// a second entry.
struct RecordingInstallPlugin final : FacebookInstallPlugin {
    void registerInstall(std::string_view appId) override { registered.emplace_back(appId); }
    std::vector<std::string> registered;
};

using QZFBInstallTest = LibraryFixture;

TEST_F(QZFBInstallTest, RegistersTheSocialAppWithTheMakersPluginWhenTheBuildHasIt) {
    config.fb.appId = "1234";
    const auto plugin = std::make_shared<RecordingInstallPlugin>();
    plugins.add<FacebookInstallPlugin>(plugin, FacebookInstallPlugin::kName);
    const QZFBInstall install(engine().plugins, config.fb.appId);
    install.registerInstall();
    EXPECT_THAT(plugin->registered, ElementsAre("1234"));

    restart();
    plugins = {};
    // Fetched outside the capture, so that the expected text holds only what the QZFBInstall
    // constructor prints.
    const engine::PluginRegistry& none = engine().plugins;
    std::optional<QZFBInstall> without;
    EXPECT_EQ(printedBy([&] { without.emplace(none, config.fb.appId); }),
              "QZFBInstall: QZNFacebook missing.\n");
    // Without the plugin this call does nothing, and the earlier plugin still holds its single
    // entry.
    without->registerInstall();
    EXPECT_THAT(plugin->registered, ElementsAre("1234"));
}

}  // namespace
}  // namespace qz::test
