/*
 * Runs the second Facebook client against a scripted plugin, from login and permissions to
 * requests, queue and time-outs. A login is followed by a request for the granted permissions, and
 * a request that lacks one leads to a further login asking for it. Only then does the request
 * itself reach the plugin, so most tests first answer these rounds through grant. Each test
 * answers the plugin's last call and checks which call comes next or what the callback received.
 */
#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/old/QZFBV2.hpp"
#include "qzkivolibrary/old/QZTwitterV1.hpp"
#include "qzkivolibrary/services/analytics/Tracker.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/ScriptedSocialPlugin.hpp"

namespace qz::old::v2 {
namespace {

using namespace testing;

struct QZFBV2Test : test::LibraryFixture {
    // Made on first use, so a test can change the library's configuration before it or fill fb_
    // with a client of its own.
    QZFB& fb() {
        if (!fb_) {
            fb_ = std::make_unique<QZFB>(engine(), library().settings, library().analytics,
                                         library().crashlytics, plugin, QZFBConfig{.appId = "app"});
        }
        return *fb_;
    }

    /// Answers a login and the permissions request that follows it.
    void grant(const std::string& permissions, const std::string& token = "token") {
        plugin->answerSession(SessionPhase::Login, token);
        // A failure here leaves only this helper, and the calling test carries on. The permissions
        // are passed as the text of one JSON object, which the answer below wraps in a list.
        ASSERT_EQ(plugin->calls.back().target, "me/permissions");
        plugin->answerRequest(R"({"data": [)" + permissions + "]}");
    }

    std::shared_ptr<test::ScriptedSocialPlugin> plugin = std::make_shared<test::ScriptedSocialPlugin>();
    std::unique_ptr<QZFB> fb_;
};

TEST_F(QZFBV2Test, LogsInWithTheBasicPermissionThenAsksForWhatTheRequestNeeds) {
    std::vector<SocialEvent> posts;
    fb().postToWall({{"name", "n"}}, [&](const SocialEvent& event) { posts.push_back(event); });
    ASSERT_THAT(plugin->calls, SizeIs(1));
    // The first login asks for the basic permission alone, even though a post needs more. The
    // second asks for both together.
    EXPECT_THAT(plugin->calls[0].permissions, ElementsAre("basic_info"));
    grant(R"({"basic_info": 1})");
    ASSERT_EQ(plugin->calls.back().kind, "login");
    EXPECT_THAT(plugin->calls.back().permissions, UnorderedElementsAre("basic_info", "publish_stream"));
    grant(R"({"basic_info": 1, "publish_stream": 1})");
    EXPECT_EQ(plugin->calls.back().target, "feed");
    // Closing the dialog counts as a failure of the post but leaves the login intact.
    plugin->answerDialog("closed");
    ASSERT_THAT(posts, SizeIs(1));
    EXPECT_TRUE(posts[0].isError);
    EXPECT_EQ(posts[0].response, "User cancelled");
    EXPECT_TRUE(fb().didLogin());
}

TEST_F(QZFBV2Test, FetchesPicturesOnceAndAListOfThemInOrder) {
    const support::LoopbackServer files([](httplib::Server& routes) {
        routes.Get(R"(/files/(\w+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("picture " + std::string(request.matches[1]), "image/png");
        });
    });
    const auto answerWithFile = [&](const std::string& name) {
        // Gives an object whose data holds the url. The plugin supplies only this address, and the
        // client then fetches the file from the server by itself.
        plugin->answerRequest(encodeJson({{"data", {{"url", files.url("/files/" + name + ".png")}}}}));
    };
    std::vector<std::optional<PictureFile>> pictures;
    const auto ask = [&] {
        fb().getPicture({.userId = "7", .width = 40},
                        [&](const std::optional<PictureFile>& file) { pictures.push_back(file); });
    };
    ask();
    grant(R"({"basic_info": 1})");
    // The asked width of 40 goes out doubled, as 80.
    EXPECT_EQ(plugin->calls.back().target, "7/picture?redirect=false&width=80&");
    answerWithFile("seven");
    runUntil([&] { return pictures.size() == 1; });
    ASSERT_TRUE(pictures[0]);
    std::ifstream seven(engine().files.pathFor(pictures[0]->filename, engine::Directory::Temporary));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(seven), {}), "picture seven");
    // Counted before asking again: the second request is served without any new call to the
    // plugin.
    const std::size_t asked = plugin->calls.size();
    ask();
    runUntil([&] { return pictures.size() == 2; });
    EXPECT_EQ(plugin->calls.size(), asked) << "the address came from the cache";

    std::vector<UserPicture> results;
    fb().getUserListPictures(decodeJson(R"([{"id": "1"}, {"id": "2"}])"), {},
                             [&](const std::vector<UserPicture>& all) { results = all; });
    EXPECT_EQ(plugin->calls.back().target, "1/picture?redirect=false&");
    answerWithFile("one");
    // The pictures are fetched one by one, so the request for user 2 appears only after the first
    // file is done.
    runUntil([&] { return plugin->calls.back().target == "2/picture?redirect=false&"; });
    plugin->answerRequest("not an answer");
    // The callback gets the whole list at once, so results stays empty until the last picture is
    // settled, failed or not.
    runUntil([&] { return results.size() == 2; });
    EXPECT_EQ((*results[0].user)["id"], "1");
    EXPECT_TRUE(results[0].picture);
    EXPECT_FALSE(results[1].picture) << "an undecodable answer gives no picture";
}

TEST_F(QZFBV2Test, GivesUpAfterItsTimeOutWithAnError) {
    std::vector<SocialEvent> first, second;
    fb().login({}, [&](const LoginResult& result) { first.push_back(result.event); });
    fb().logout([&](const SocialEvent& event) { second.push_back(event); });
    // The limit lies between the two advances: nothing at 299.9 seconds, an error by 300.1.
    advance(299'900);
    EXPECT_THAT(first, IsEmpty());
    advance(200);
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_TRUE(first[0].isError);
    EXPECT_EQ(plugin->calls.back().kind, "login");  // the logout, which logs in first
}

TEST_F(QZFBV2Test, ARequestThatTimesOutFinishesWithAnError) {
    // An explicit login takes two rounds, first the basic one and then one with the asked
    // permissions, so it is granted twice. Since publish_actions is granted as well, the score
    // below needs no further login.
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1, "publish_actions": 1})");
    grant(R"({"basic_info": 1, "publish_actions": 1})");
    std::vector<SocialEvent> scores;
    fb().setScore("me", 12, [&](const SocialEvent& event) { scores.push_back(event); });
    ASSERT_THAT(plugin->calls.back().target, StartsWith("me/scores?score=12&"));
    // The score is never answered. Counted from its request, the advance goes just past the same
    // limit of 300 seconds.
    advance(300'100);
    ASSERT_THAT(scores, SizeIs(1));
    EXPECT_TRUE(scores[0].isError) << "a silent network is no success";
}

TEST_F(QZFBV2Test, AnAnswerToAnotherCallIsIgnored) {
    std::vector<LoginResult> logins;
    fb().login(std::vector<std::string>{"basic_info"},
               [&](const LoginResult& result) { logins.push_back(result); });
    ASSERT_THAT(plugin->calls, SizeIs(1));
    // One more than the last call's number matches no call made so far, so this login must be
    // neither accepted nor followed by a permissions request.
    plugin->answer({.type = SocialEventType::Session, .phase = SessionPhase::Login, .token = "stale"},
                   plugin->calls.back().number + 1);
    EXPECT_FALSE(fb().isLoggedIn());
    EXPECT_THAT(plugin->calls, SizeIs(1)) << "no permissions asked for";
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    EXPECT_TRUE(fb().isLoggedIn());
    // Two rounds of login still make one call of the callback.
    EXPECT_THAT(logins, SizeIs(1));
}

TEST_F(QZFBV2Test, ForgetsTheUserWhenTheLoginIsCancelled) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    EXPECT_TRUE(fb().isLoggedIn());
    std::vector<bool> waited;
    fb().login(std::vector<std::string>{"basic_info", "user_friends"});
    // Waits behind the login above. When that is cancelled it gets a null user, noted as false.
    fb().getUserInfo("me", [&](const Json* user) { waited.push_back(user != nullptr); });
    plugin->answerSession(SessionPhase::LoginCancelled);
    EXPECT_THAT(waited, ElementsAre(false));
    EXPECT_FALSE(fb().isLoggedIn());
    // The granted permissions are dropped with the login, so a later request has to ask for them
    // again.
    EXPECT_FALSE(fb().hasPermissionsForRequest("getUserInfo"));
    EXPECT_FALSE(fb().didLogin());
}

TEST_F(QZFBV2Test, KeepsEveryPageOfAFilteredList) {
    fb_ = std::make_unique<QZFB>(engine(), library().settings, library().analytics, library().crashlytics,
                                 plugin, QZFBConfig{.graphBase = "https://graph.test/"});
    fb().login(std::vector<std::string>{"basic_info"});
    // The token contains an ampersand, which must appear as %26 in the targets below.
    grant(R"({"basic_info": 1, "user_friends": 1})", "t&k");
    grant(R"({"basic_info": 1, "user_friends": 1})", "t&k");

    std::vector<std::string> ids;
    fb().getUserFriendsWithApp({.callback = [&](const Json* friends, bool) {
        for (const Json& entry : *friends) ids.push_back(entry["id"]);
    }});
    // The order of the two fields is not fixed, so either is accepted.
    EXPECT_THAT(plugin->calls.back().target, AnyOf("me/friends?fields=name,installed&access_token=t%26k&",
                                                   "me/friends?fields=installed,name&access_token=t%26k&"));
    plugin->answerRequest(R"({"data": [{"id": "1", "installed": true}, {"id": "2"}],
                              "paging": {"next": "https://graph.test/me/friends?after=A"}})");
    // The base is cut off the link to the next page, and a closing ampersand is added.
    EXPECT_EQ(plugin->calls.back().target, "me/friends?after=A&");
    plugin->answerRequest(R"({"data": [{"id": "3", "installed": true}]})");
    EXPECT_THAT(ids, ElementsAre("1", "3"));

    fb().getUserFriends({.userId = "7/../me?x"});
    // The id is escaped as a whole, slashes and question mark included, so it stays one segment of
    // the path and cannot lead to another target.
    EXPECT_EQ(plugin->calls.back().target, "7%2F..%2Fme%3Fx/friends?access_token=t%26k&");
}

TEST_F(QZFBV2Test, RunsTheLastPushedRequestFirst) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    const auto graph = [&](std::string path, bool pushed) {
        fb().makeRequest(std::make_shared<SocialRequest>(
            SocialRequest{.type = RequestType::Graph, .queuePush = pushed, .path = std::move(path)}));
    };
    // Nothing else is running, so this goes out at once and the other three queue up behind it.
    // The pushed ones go to the front: p1 before a, then p2 before p1.
    graph("current", false);
    graph("a", false);
    graph("p1", true);
    graph("p2", true);
    // Three answers let the three waiting requests out. The last of them stays unanswered.
    for (int answer = 0; answer < 3; ++answer) plugin->answerRequest("{}");
    const auto kinds = plugin->kinds();
    // The earlier calls belong to the login, so only the last four are compared.
    EXPECT_THAT(std::vector(kinds.end() - 4, kinds.end()), ElementsAre("current", "p2", "p1", "a"));
}

TEST_F(QZFBV2Test, FailsAScoreThatThePlayerWillNotAllow) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    std::vector<SocialEvent> scored;
    fb().setScore("me", 5, [&](const SocialEvent& event) { scored.push_back(event); });
    EXPECT_THAT(plugin->calls.back().permissions, UnorderedElementsAre("basic_info", "publish_actions"));
    // The player logs in but does not grant publish_actions. The score then fails without being
    // sent, so the permissions request stays the last call.
    grant(R"({"basic_info": 1})");
    ASSERT_THAT(scored, SizeIs(1));
    EXPECT_TRUE(scored[0].isError);
    EXPECT_EQ(plugin->calls.back().target, "me/permissions");
}

TEST_F(QZFBV2Test, EachPostAndDialogCountsAsASocialHitWhenAsked) {
    struct SocialHits final : Tracker {
        void sendSocialHit(std::string_view network, std::string_view action,
                           std::string_view /*target*/) override {
            // The target is left out, as only network and action are compared.
            hits.push_back(fmt::format("{} {}", network, action));
        }
        std::vector<std::string> hits;
    };
    const auto tracker = std::make_shared<SocialHits>();
    // The tracker, store and property id are in place before the first fb() hands the library's
    // analytics to the client.
    plugins.add<Tracker>(tracker, Tracker::kName);
    config.store = {.google = true};
    config.analytics = QZAnalyticsConfig{.propertyId = PerStoreTable<std::string>{{"android", "UA-1"}}};

    // No login is ever answered here, so the hits count what was asked for, not what succeeded.
    fb().postToWall({{"name", "n"}});
    fb().postPhotoToUserAlbum({{"name", "n"}});
    fb().showDialog({{"name", "n"}});
    fb().showMessageDialog({{"name", "n"}});
    fb().showRequestDialog({{"message", "m"}});
    EXPECT_THAT(tracker->hits,
                ElementsAre("Facebook Post to Wall", "Facebook Post Photo to Album", "Facebook Show Dialog",
                            "Facebook Send Message", "Facebook App Request"));
}

TEST_F(QZFBV2Test, IsReachedThroughItsVersionedNames) {
    const auto v2 = library().modules.require<QZFB>("QZFB-v2");
    ASSERT_NE(v2, nullptr);
    // The short and the full name give the same instance, and the first versions can be reached
    // beside it.
    EXPECT_EQ(library().modules.require<QZFB>("qzkivolibrary.QZFB-v2"), v2);
    EXPECT_NE(library().modules.require<v1::QZFB>("QZFB-v1"), nullptr);
    EXPECT_NE(library().modules.require<v1::QZTwitter>("QZTwitter-v1"), nullptr);
}

}  // namespace
}  // namespace qz::old::v2
