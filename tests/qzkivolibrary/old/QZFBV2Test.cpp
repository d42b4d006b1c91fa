#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/old/QZFBV2.hpp"
#include "qzkivolibrary/old/QZTwitterV1.hpp"
#include "support/LibraryFixture.hpp"
#include "support/ScriptedSocialPlugin.hpp"

namespace qz::old::v2 {
namespace {

using namespace testing;

struct QZFBV2Test : test::LibraryFixture {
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
    EXPECT_THAT(plugin->calls[0].permissions, ElementsAre("basic_info"));
    grant(R"({"basic_info": 1})");
    ASSERT_EQ(plugin->calls.back().kind, "login");
    EXPECT_THAT(plugin->calls.back().permissions, UnorderedElementsAre("basic_info", "publish_stream"));
    grant(R"({"basic_info": 1, "publish_stream": 1})");
    EXPECT_EQ(plugin->calls.back().target, "feed");
    plugin->answerDialog("closed");
    ASSERT_THAT(posts, SizeIs(1));
    EXPECT_TRUE(posts[0].isError);
    EXPECT_EQ(posts[0].response, "User cancelled");
    EXPECT_TRUE(fb().didLogin());
}

TEST_F(QZFBV2Test, GivesUpAfterItsTimeOutWithAnError) {
    std::vector<SocialEvent> first, second;
    fb().login({}, [&](const LoginResult& result) { first.push_back(result.event); });
    fb().logout([&](const SocialEvent& event) { second.push_back(event); });
    advance(299'900);
    EXPECT_THAT(first, IsEmpty());
    advance(200);
    ASSERT_THAT(first, SizeIs(1));
    EXPECT_TRUE(first[0].isError);
    EXPECT_EQ(plugin->calls.back().kind, "login");  // the logout, which logs in first
}

TEST_F(QZFBV2Test, ForgetsTheUserWhenTheLoginIsCancelled) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    EXPECT_TRUE(fb().isLoggedIn());
    std::vector<bool> waited;
    fb().login(std::vector<std::string>{"basic_info", "user_friends"});
    fb().getUserInfo("me", [&](const Json* user) { waited.push_back(user != nullptr); });
    plugin->answerSession(SessionPhase::LoginCancelled);
    EXPECT_THAT(waited, ElementsAre(false));
    EXPECT_FALSE(fb().isLoggedIn());
    EXPECT_FALSE(fb().hasPermissionsForRequest("getUserInfo"));
    EXPECT_FALSE(fb().didLogin());
}

TEST_F(QZFBV2Test, KeepsEveryPageOfAFilteredList) {
    fb_ = std::make_unique<QZFB>(engine(), library().settings, library().analytics, library().crashlytics,
                                 plugin, QZFBConfig{.graphBase = "https://graph.test/"});
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1, "user_friends": 1})", "t&k");
    grant(R"({"basic_info": 1, "user_friends": 1})", "t&k");

    std::vector<std::string> ids;
    fb().getUserFriendsWithApp({.callback = [&](const Json* friends, bool) {
        for (const Json& entry : *friends) ids.push_back(entry["id"]);
    }});
    EXPECT_THAT(plugin->calls.back().target, AnyOf("me/friends?fields=name,installed&access_token=t%26k&",
                                                   "me/friends?fields=installed,name&access_token=t%26k&"));
    plugin->answerRequest(R"({"data": [{"id": "1", "installed": true}, {"id": "2"}],
                              "paging": {"next": "https://graph.test/me/friends?after=A"}})");
    EXPECT_EQ(plugin->calls.back().target, "me/friends?after=A&");
    plugin->answerRequest(R"({"data": [{"id": "3", "installed": true}]})");
    EXPECT_THAT(ids, ElementsAre("1", "3"));
}

TEST_F(QZFBV2Test, RunsTheLastPushedRequestFirst) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    const auto graph = [&](std::string path, bool pushed) {
        fb().makeRequest(std::make_shared<SocialRequest>(
            SocialRequest{.type = RequestType::Graph, .queuePush = pushed, .path = std::move(path)}));
    };
    graph("current", false);
    graph("a", false);
    graph("p1", true);
    graph("p2", true);
    for (int answer = 0; answer < 3; ++answer) plugin->answerRequest("{}");
    const auto kinds = plugin->kinds();
    EXPECT_THAT(std::vector(kinds.end() - 4, kinds.end()), ElementsAre("current", "p2", "p1", "a"));
}

TEST_F(QZFBV2Test, FailsAScoreThatThePlayerWillNotAllow) {
    fb().login(std::vector<std::string>{"basic_info"});
    grant(R"({"basic_info": 1})");
    grant(R"({"basic_info": 1})");
    std::vector<SocialEvent> scored;
    fb().setScore("me", 5, [&](const SocialEvent& event) { scored.push_back(event); });
    EXPECT_THAT(plugin->calls.back().permissions, UnorderedElementsAre("basic_info", "publish_actions"));
    grant(R"({"basic_info": 1})");
    ASSERT_THAT(scored, SizeIs(1));
    EXPECT_TRUE(scored[0].isError);
    EXPECT_EQ(plugin->calls.back().target, "me/permissions");
}

TEST_F(QZFBV2Test, IsReachedThroughItsVersionedNames) {
    const auto v2 = library().modules.require<QZFB>("QZFB-v2");
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(library().modules.require<QZFB>("qzkivolibrary.QZFB-v2"), v2);
    EXPECT_NE(library().modules.require<v1::QZFB>("QZFB-v1"), nullptr);
    EXPECT_NE(library().modules.require<v1::QZTwitter>("QZTwitter-v1"), nullptr);
}

}  // namespace
}  // namespace qz::old::v2
