#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <vector>

#include "SocialFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZFBTest : SocialFixture {};

TEST_F(QZFBTest, LogsInBeforeAGraphRequestAndFailsTheWaitingWhenTheLoginIsCancelled) {
    auto& signals = watchLine();
    std::vector<SocialEvent> finals, waited;
    fb().makeRequest(graphTo("me", &finals));
    fb().makeRequest(graphTo("me/scores", &waited));
    ASSERT_THAT(plugin->calls, SizeIs(1));
    EXPECT_EQ(plugin->calls[0].kind, "login");
    EXPECT_THAT(plugin->calls[0].permissions, ElementsAre("public_profile"));

    plugin->answerSession(SessionPhase::LoginCancelled);
    ASSERT_THAT(finals, SizeIs(1));
    EXPECT_TRUE(finals[0].isError);
    ASSERT_THAT(waited, SizeIs(1));
    EXPECT_TRUE(waited[0].isError);
    EXPECT_FALSE(fb().didLogin());
    EXPECT_THAT(signals, ElementsAre("began 1", "finished 1"));
    EXPECT_THAT(plugin->calls, SizeIs(1));
}

TEST_F(QZFBTest, NamesThePermissionsEachOperationNeeds) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases{
        {"setScore", {"public_profile", "publish_actions"}},
        {"getUserFriends", {"public_profile", "user_friends"}},
        {"getUserInfo", {"public_profile"}},
        {"getUserScore", {}},
    };
    for (const auto& [operation, permissions] : cases) {
        EXPECT_THAT(fb().getPermissionsForRequest(operation), UnorderedElementsAreArray(permissions))
            << operation;
    }
}

TEST_F(QZFBTest, RunsPushedRequestsFirstAndLetsALogoutFailTheWaiting) {
    logIn();
    std::vector<SocialEvent> current, a, b, q;
    fb().makeRequest(graphTo("current", &current));
    fb().makeRequest(graphTo("a", &a));
    fb().makeRequest(graphTo("b", &b));
    auto pushed = graphTo("q", &q);
    pushed->queuePush = true;
    fb().makeRequest(pushed);
    for (int answer = 0; answer < 2; ++answer) plugin->answerRequest("{}");
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "current", "q", "a"));

    std::vector<SocialEvent> c;
    fb().makeRequest(graphTo("c", &c));
    std::vector<SocialEvent> loggedOut;
    fb().logout([&](const SocialEvent& event) { loggedOut.push_back(event); });
    EXPECT_THAT(b, IsEmpty());
    plugin->answerRequest("{}");  // a
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "current", "q", "a", "logout"));
    ASSERT_THAT(b, SizeIs(1));
    EXPECT_TRUE(b[0].isError);  // failed as soon as the logout was dispatched
    ASSERT_THAT(c, SizeIs(1));
    EXPECT_TRUE(c[0].isError);
    plugin->answerSession(SessionPhase::Logout);
    ASSERT_THAT(loggedOut, SizeIs(1));
    EXPECT_FALSE(loggedOut[0].isError);
    EXPECT_THAT(plugin->kinds(), SizeIs(5));
}

TEST_F(QZFBTest, GivesUpOnASilentRequestAndDropsItsLateAnswer) {
    logIn();
    auto& signals = watchLine();
    std::vector<SocialEvent> slow, next;
    auto blocking = graphTo("slow", &slow);
    blocking->blockInterface = true;
    fb().makeRequest(blocking);
    fb().makeRequest(graphTo("next", &next));
    EXPECT_TRUE(engine().activityIndicator.isVisible());
    const SocialCall slowCall = plugin->calls.back().number;

    advance(29'900);
    EXPECT_THAT(slow, IsEmpty());
    advance(200);
    ASSERT_THAT(slow, SizeIs(1));
    EXPECT_TRUE(slow[0].isError);
    EXPECT_FALSE(engine().activityIndicator.isVisible());
    EXPECT_EQ(plugin->calls.back().target, "next");

    plugin->answer({.type = SocialEventType::Request, .response = "late"}, slowCall);
    EXPECT_THAT(next, IsEmpty());
    plugin->answerRequest("on time");
    ASSERT_THAT(next, SizeIs(1));
    EXPECT_EQ(next[0].response, "on time");
    EXPECT_THAT(signals, ElementsAre("began 3", "finished 3", "began 3", "finished 3"));
}

TEST_F(QZFBTest, KeepsADialogOpenForAsLongAsItTakes) {
    logIn();
    std::vector<SocialEvent> posted, waiting;
    fb().showDialog({.requestParams = {{"caption", "c"}},
                     .callback = [&](const SocialEvent& e) { posted.push_back(e); }});
    // The dialog needs "publish_actions": one permission login, and then it runs although it was declined.
    plugin->answerSession(SessionPhase::Login);
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "login", "feed"));
    fb().makeRequest(graphTo("after", &waiting));
    advance(120'000);
    EXPECT_THAT(posted, IsEmpty());
    EXPECT_THAT(waiting, IsEmpty());
    plugin->answerDialog("fbconnect://success?PostID=");
    ASSERT_THAT(posted, SizeIs(1));
    EXPECT_TRUE(posted[0].isError);
    EXPECT_EQ(posted[0].response, "User cancelled");
    EXPECT_EQ(plugin->calls.back().target, "after");
}

TEST_F(QZFBTest, CollectsTheFilteredEntriesOfEveryPage) {
    config.fb.graphBase = "https://graph.test/";
    logIn({"public_profile", "user_friends"});
    auto& signals = watchLine();
    std::vector<const Json*> lists;
    Json kept;
    fb().getUserFriends({.filters = {{"installed", "true"}}, .callback = [&](const SocialAnswer& answer) {
                             if (answer.value) kept = *answer.value;
                             lists.push_back(answer.value);
                         }});
    plugin->answerRequest(
        R"({"data": [{"id": "1", "installed": true}, {"id": "2"}, {"id": "3", "installed": true},
                                       {"id": "4", "installed": true}],
                              "paging": {"next": "https://graph.test/v2.5/me/friends?after=X"}})");
    EXPECT_EQ(plugin->calls.back().target, "me/friends?after=X&");
    plugin->answerRequest(R"({"data": [{"id": "5", "installed": true}, {"id": "6", "installed": false},
                                       {"id": "7", "installed": true}]})");
    ASSERT_THAT(lists, SizeIs(1));
    ASSERT_TRUE(kept.is_array());
    std::vector<std::string> ids;
    for (const Json& entry : kept) ids.push_back(entry["id"].get<std::string>());
    EXPECT_THAT(ids, ElementsAre("1", "3", "4", "5", "7"));
    EXPECT_THAT(signals, ElementsAre("began 3", "began 3", "finished 3"));
}

TEST_F(QZFBTest, EndsWithAnErrorForAnAnswerThatIsNotJsonOrOfTheWrongShape) {
    logIn({"public_profile", "user_friends"});
    std::vector<bool> answers;
    const auto record = [&](const SocialAnswer& answer) { answers.push_back(answer.value != nullptr); };
    for (const std::string& response : std::vector<std::string>{
             "<html>busy</html>", "[1, 2]", R"({"data": {"id": 1}})", R"({"data": []})"}) {
        fb().getUserFriends({.callback = record});
        plugin->answerRequest(response);
    }
    fb().getUserInfo({.callback = record});
    plugin->answerRequest("not json");
    fb().getUserInfo({.callback = record});
    plugin->answerRequest(R"({"id": "7"})");
    EXPECT_THAT(answers, ElementsAre(false, false, false, true, false, true));
}

TEST_F(QZFBTest, GoesOnWithTheLineWhenACallbackThrows) {
    logIn();
    auto& signals = watchLine();
    std::vector<SocialEvent> next;
    fb().makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .callback = [](const SocialEvent&) { throw std::runtime_error("broken callback"); }, .path = "a"}));
    fb().makeRequest(graphTo("b", &next));
    plugin->answerRequest("{}");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("broken callback")));
    EXPECT_THAT(signals, ElementsAre("began 3", "finished 3", "began 3"));
}

TEST_F(QZFBTest, IgnoresAnEventWhileNothingIsCurrent) {
    fb().login({.blockInterface = true});
    EXPECT_TRUE(engine().activityIndicator.isVisible());
    plugin->answerSession(SessionPhase::Login);
    EXPECT_FALSE(engine().activityIndicator.isVisible());
    plugin->answer({.type = SocialEventType::Session, .phase = SessionPhase::LoginFailed});
    EXPECT_TRUE(fb().didLogin());
}

TEST_F(QZFBTest, FailsEveryRequestWithoutAPlugin) {
    plugins.add<SocialPlugin>(nullptr);
    std::vector<SocialEvent> finals;
    fb().makeRequest(graphTo("me", &finals));
    EXPECT_THAT(finals, IsEmpty());
    step(2);
    ASSERT_THAT(finals, SizeIs(1));
    EXPECT_TRUE(finals[0].isError);
    EXPECT_FALSE(fb().isLoggedIn());
}

TEST(QZFBPageTest, OpensTheAppWhereThereIsOneAndElseThePage) {
    struct Case {
        std::string_view device;
        bool appOpens;
        std::vector<std::string> tried;
    };
    const Case cases[]{
        {"android", true, {"fb://page/candy%20co"}},
        {"android", false, {"fb://page/candy%20co", "https://social.test/candy"}},
        {"iphone", true, {"fb://profile/candy%20co"}},
        {"winphone", true, {"https://social.test/candy"}},
        {"simulator", true, {}},
    };
    struct Library : LibraryFixture {
        void TestBody() override {}
    };
    for (const Case& each : cases) {
        Library fixture;
        if (each.device != "simulator") fixture.device = *engine::DeviceInfo::preset(each.device);
        fixture.config.fb.pageId = "candy co";
        fixture.config.fb.pageUrl = "https://social.test/candy";
        std::vector<std::string> tried;
        fixture.engine().urls.setHandler([&](const std::string& url) {
            tried.push_back(url);
            return each.appOpens || !url.starts_with("fb://");
        });
        fixture.library().fb.openQuillmarkFBPage();
        EXPECT_EQ(tried, each.tried) << each.device << (each.appOpens ? "" : " without the app");
    }
}

}  // namespace
}  // namespace qz::test
