/*
 * Runs the older Facebook client against a scripted plugin that records calls and answers them
 * only when a test says so. A request made while logged out starts a login and waits for it, and
 * once logged in requests go out one after another. Lists, user records and posts pass through the
 * plugin, while achievements are posted over HTTP to a loopback server that notes the target of
 * each request. Tests therefore alternate between asking, answering and looking at the last call,
 * and wait with runUntil where HTTP is involved.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/old/QZFBV1.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RecordingSinks.hpp"
#include "support/ScriptedSocialPlugin.hpp"

namespace qz::old::v1 {
namespace {

using namespace testing;

struct QZFBV1Test : test::LibraryFixture {
    // Made on first use, so a test that needs another configuration can fill fb_ beforehand. The
    // ampersand in the app token is there to show whether it is escaped in a query.
    QZFB& fb() {
        if (!fb_) {
            fb_ = std::make_unique<QZFB>(
                engine(), library().settings, plugin,
                QZFBConfig{.appId = "app", .appToken = "app&token", .graphBase = server.url("/")});
        }
        return *fb_;
    }

    // Leaves the login as the plugin's last call, already answered, so a request made next goes
    // out at once.
    void logIn() {
        fb().login();
        plugin->answerSession(SessionPhase::Login);
    }
    /// A callback that keeps what it is handed, as text, in `results`.
    std::function<void(const Json&)> keep() {
        return [this](const Json& result) { results.push_back(encodeJson(result)); };
    }

    std::vector<std::string> results;

    std::shared_ptr<test::ScriptedSocialPlugin> plugin = std::make_shared<test::ScriptedSocialPlugin>();
    std::unique_ptr<QZFB> fb_;
    std::mutex mutex;
    std::string achievementAnswer = "{}";
    int achievementStatus = 200;
    std::vector<std::string> posted;
    // Declared last, so it is built after and destroyed before the members its handler uses. The
    // handler runs on a thread of the server, hence the lock.
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            // The target is the path with its query as sent, still percent-encoded, which lets a
            // test check the escaping.
            posted.push_back(request.target);
            response.status = achievementStatus;
            response.set_content(achievementAnswer, "application/json");
        });
    }};
};

TEST_F(QZFBV1Test, LogsInFirstAndCollectsTheFilteredFriendsOfEveryPage) {
    EXPECT_FALSE(fb().didLogin()) << "a new install has never logged in";
    std::vector<Json> lists;
    fb().getUserFriendsWithApp([&](const Json& friends) { lists.push_back(friends); });
    // The friends were asked for without a login, so the login goes first and the request waits
    // for its answer.
    ASSERT_EQ(plugin->calls.back().kind, "login");
    EXPECT_EQ(plugin->calls.back().permissions, QZFB::defaultPermissions);
    plugin->answerSession(SessionPhase::Login);
    EXPECT_EQ(plugin->calls.back().target, "me/friends?fields=name,installed");
    // The link to the next page is a full address under the graph base. The client cuts that base
    // off and asks the plugin for the rest.
    plugin->answerRequest(R"({"data": [{"id": "1", "installed": true}, {"id": "2"}],
                              "paging": {"next": ")" +
                          server.url("/me/friends?after=A") + R"("}})");
    EXPECT_EQ(plugin->calls.back().target, "me/friends?after=A");
    plugin->answerRequest(R"({"data": [{"id": "3", "installed": true}, {"id": "4", "installed": false}]})");
    // One call for both pages. Friend 2 has no installed field and friend 4 has it false, so 1 and
    // 3 remain.
    ASSERT_THAT(lists, SizeIs(1));
    EXPECT_EQ(encodeJson(lists[0]), R"([{"id":"1","installed":true},{"id":"3","installed":true}])");
    EXPECT_TRUE(fb().didLogin());
}

TEST_F(QZFBV1Test, FailsTheWaitingAndForgetsTheUserWhenTheLoginIsCancelled) {
    logIn();
    fb().getUserInfo([](const Json&) {});
    plugin->answerRequest(R"({"id": "u1"})");
    EXPECT_EQ(fb().userId(), "u1");
    fb().logout();
    plugin->answerSession(SessionPhase::Logout);
    EXPECT_EQ(fb().userId(), "");

    std::vector<Json> waited;
    // Logged out again, so this starts a login, and the like below joins it in waiting. Cancelling
    // that login fails both.
    fb().getUserFriends([&](const Json& result) { waited.push_back(result); });
    fb().likeObject("x", [&](const Json& result) { waited.push_back(result); });
    plugin->answerSession(SessionPhase::LoginCancelled);
    ASSERT_THAT(waited, SizeIs(2));
    EXPECT_TRUE(waited[0]["isError"]);
    EXPECT_FALSE(fb().didLogin());
}

// Neither the pages of an earlier list nor an earlier record answer leak into the next list.
TEST_F(QZFBV1Test, EachListStartsEmpty) {
    logIn();
    fb().getUserFriends(keep());
    plugin->answerRequest(R"({"data": [{"id": "1"}]})");
    fb().getUserFriends(keep());
    plugin->answerRequest(R"({"data": [{"id": "2"}]})");
    fb().getUserInfo(keep());
    plugin->answerRequest(R"({"id": "u1"})");
    fb().getUserFriends(keep());
    plugin->answerRequest(R"({"data": [{"id": "3"}]})");
    // Had the pages piled up, the second list would hold 1 and 2, and the last one the user record
    // or the earlier friends too.
    EXPECT_THAT(results,
                ElementsAre(R"([{"id":"1"}])", R"([{"id":"2"}])", R"({"id":"u1"})", R"([{"id":"3"}])"));
}

// The posts do not empty what the client collected before them, unlike the reads: a post that a session event
// ends, without an answer of its own, hands over the list that was there.
TEST_F(QZFBV1Test, APostKeepsTheListCollectedBeforeIt) {
    logIn();
    fb().getUserFriends(keep());
    plugin->answerRequest(R"({"data": [{"id": "1"}]})");
    fb().postToWall({{"message", "hello"}}, keep());
    plugin->answerSession(SessionPhase::Login);
    fb().postPhotoToUserAlbum("", "base", "photo.png", keep());
    plugin->answerSession(SessionPhase::Login);
    EXPECT_THAT(results, ElementsAre(R"([{"id":"1"}])", R"([{"id":"1"}])", R"([{"id":"1"}])"));
}

TEST_F(QZFBV1Test, ReleasesACallbackOnceItWasCalled) {
    logIn();
    const auto token = std::make_shared<int>();
    const std::weak_ptr<int> held = token;
    int calls = 0;
    fb().getUserInfo([&calls, token](const Json&) { ++calls; });
    plugin->answerRequest(R"({"id": "u1"})");
    EXPECT_EQ(calls, 1);
    // During the request the captured copy counts too. Afterwards only the local token may be
    // left, and the weak pointer does not add to the count.
    EXPECT_EQ(held.use_count(), 1) << "the client holds on to what its callback captured";
}

TEST_F(QZFBV1Test, WithoutAPluginALoginFailsOnTheNextFrame) {
    // Filled in here so that fb() does not build a client with the scripted plugin.
    fb_ = std::make_unique<QZFB>(engine(), library().settings, nullptr, QZFBConfig{});
    std::vector<Json> answers;
    fb().login([&](const Json& answer) { answers.push_back(answer); });
    // The failure is not handed over from within login itself, so the caller's code after the call
    // runs before its callback.
    EXPECT_THAT(answers, IsEmpty());
    step();
    ASSERT_THAT(answers, SizeIs(1));
    EXPECT_EQ(encodeJson(answers[0]), R"({"isError":true,"response":"no social plugin"})");
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->title, "FB-Error");
    EXPECT_FALSE(fb().isLoggedIn());
}

// A late answer to a call that was answered already is not taken for the answer to the next.
TEST_F(QZFBV1Test, IgnoresALateAnswerToAnEarlierCall) {
    logIn();
    const SocialCall loginCall = plugin->calls.back().number;
    fb().getUserInfo(keep());
    // The second argument is the number of the call being answered. It belongs to the login, so
    // the client must go on waiting for the user record.
    plugin->answer({.type = SocialEventType::Request, .response = R"({"id": "late"})"}, loginCall);
    EXPECT_THAT(results, IsEmpty());
    plugin->answerRequest(R"({"id": "u1"})");
    EXPECT_THAT(results, ElementsAre(R"({"id":"u1"})"));
}

TEST_F(QZFBV1Test, ASessionErrorForgetsTheLoginAndTheUser) {
    logIn();
    fb().getUserInfo([](const Json&) {});
    plugin->answerRequest(R"({"id": "u1"})");
    ASSERT_TRUE(fb().didLogin());
    fb().logout();
    // An error ends the session whichever phase was awaited, here a logout. The stored mark of an
    // earlier login goes with it, not just the current state.
    plugin->answer({.type = SocialEventType::Session, .isError = true, .response = "expired"});
    EXPECT_FALSE(fb().isLoggedIn());
    EXPECT_FALSE(fb().didLogin());
    EXPECT_EQ(fb().userId(), "");
}

// A list answer that is no list fails its request, and the next in line goes out all the same.
TEST_F(QZFBV1Test, AMalformedListFailsOnlyItsOwnRequest) {
    logIn();
    fb().getUserFriends(keep());
    fb().getUserInfo(keep());
    plugin->answerRequest(R"({"id": "not a list"})");
    ASSERT_THAT(results, SizeIs(1));
    EXPECT_THAT(results[0], HasSubstr(R"("isError":true)"));
    // The failed list must still make way for the user record, which was queued behind it.
    EXPECT_EQ(plugin->calls.back().target, "me");
    plugin->answerRequest(R"({"id": "u1"})");
    EXPECT_THAT(results, ElementsAre(results[0], R"({"id":"u1"})"));
}

TEST_F(QZFBV1Test, AsksThePluginForThePlatformAndForAnAlbumPost) {
    logIn();
    fb().getPlatformInfo();
    EXPECT_EQ(plugin->calls.back().target, "platform");
    plugin->answerRequest("{}");
    std::vector<Json> answers;
    fb().postPhotoToUserAlbum("a cake", "docs", "cake.png",
                              [&](const Json& answer) { answers.push_back(answer); });
    ASSERT_EQ(plugin->calls.back().target, "me/photos");
    EXPECT_EQ(plugin->calls.back().method, "POST");
    // The photo is described by a JSON text inside one parameter. It is decoded before comparing,
    // so the order of its keys does not matter.
    EXPECT_EQ(decodeJson(plugin->calls.back().params.at("source")),
              (Json{{"baseDir", "docs"}, {"filename", "cake.png"}, {"type", "image"}}));
    plugin->answerRequest(R"({"id": "photo"})");
    EXPECT_THAT(answers, ElementsAre(Json{{"id", "photo"}}));
}

TEST_F(QZFBV1Test, PrintsItsEventsWithTheTokensMasked) {
    fb().login();
    const std::string printed = test::printedBy([&] {
        plugin->answer({.type = SocialEventType::Session, .phase = SessionPhase::Login, .token = "SECRET"});
    });
    EXPECT_THAT(printed, HasSubstr(R"("token":"****")"));
    EXPECT_THAT(printed, Not(HasSubstr("SECRET")));
    // Tokens are masked both as a field of their own and inside a query. There the mask ends at
    // the next ampersand, so limit=5 stays readable.
    EXPECT_EQ(maskTokens(R"({"path":"me/friends?after=A&access_token=SECRET&limit=5"})"),
              R"({"path":"me/friends?after=A&access_token=****&limit=5"})");
}

TEST_F(QZFBV1Test, TellsOfAPostOnlyWhenTheServiceTookIt) {
    logIn();
    fb().postToWall({{"message", "hi"}});
    EXPECT_EQ(plugin->calls.back().target, "me/feed");
    plugin->answerRequest(R"({"error": {"code": 200, "message": "no"}})");
    // An answer may arrive and still be a refusal. An error object in it keeps the success message
    // from showing.
    EXPECT_EQ(engine().alerts.current(), nullptr);
    fb().postToWall({{"message", "hi"}});
    plugin->answerRequest(R"({"id": "post"})");
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->message, "Message posted!");
}

TEST_F(QZFBV1Test, CompletesAnAchievementOnlyWhenTheServiceAgrees) {
    logIn();
    // The achievement's path starts with the user's id, so the record has to be fetched first.
    fb().getUserInfo([](const Json&) {});
    plugin->answerRequest(R"({"id": "u1"})");
    struct Case {
        std::string answer;
        int status;
        bool expected;
    };
    // The body counts along with the status: code 3501 passes as completed although it comes with
    // a 400, while code 1 with the same status does not.
    for (const auto& [answer, status, expected] :
         std::vector<Case>{{R"({"success": true})", 200, true},
                           {R"({"error": {"code": 3501}})", 400, true},
                           {R"({"error": {"code": 1}})", 400, false},
                           {"{}", 500, false}}) {
        achievementAnswer = answer;
        achievementStatus = status;
        std::optional<bool> completed;
        fb().completeAchievement("https://x.test/a?b=1", [&](bool done) { completed = done; });
        // The answer comes over HTTP, so the loop has to run until the callback was called.
        runUntil([&] { return completed.has_value(); });
        EXPECT_EQ(*completed, expected) << answer;
    }
    // Both values are escaped, or the address's own question mark and the token's ampersand would
    // split the query.
    EXPECT_EQ(posted.back(),
              "/u1/achievements?achievement=https%3A%2F%2Fx.test%2Fa%3Fb%3D1&access_token=app%26token");

    // A new client knows neither login nor user, so both steps are repeated. Its base leads to a
    // port where no connection is expected, and a failed connection must report false instead of
    // leaving the callback waiting.
    fb_ = std::make_unique<QZFB>(engine(), library().settings, plugin,
                                 QZFBConfig{.graphBase = "http://127.0.0.1:1/"});
    logIn();
    fb().getUserInfo([](const Json&) {});
    plugin->answerRequest(R"({"id": "u1"})");
    std::optional<bool> completed;
    fb().completeAchievement("a", [&](bool done) { completed = done; });
    runUntil([&] { return completed.has_value(); });
    EXPECT_FALSE(*completed);
}

TEST_F(QZFBV1Test, PostsNoScoreForAUserItCannotName) {
    logIn();
    bool calledBack = false;
    fb().setScore(12, [&] { calledBack = true; });
    // The score needs the user's id, which is unknown so far, so the client asks for the record
    // first.
    EXPECT_EQ(plugin->calls.back().target, "me");
    plugin->answerRequest(R"({"name": "no id"})");
    // Gives a post the time to arrive before its absence is checked.
    awaitAnswers();
    EXPECT_FALSE(calledBack);
    EXPECT_THAT(posted, IsEmpty());
}

}  // namespace
}  // namespace qz::old::v1
