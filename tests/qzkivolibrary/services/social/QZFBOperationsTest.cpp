/*
 * Drives the social client's operations against a scripted plugin and, for pictures, a local HTTP
 * server. A test starts an operation, reads from the plugin's recorded calls what was sent, and
 * then supplies the answer by hand, which is when most callbacks run. Cached results and early
 * refusals instead call back before the operation returns. Picture downloads use real HTTP, so
 * those tests run frames until the result is there and compare the requests the server saw.
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <mutex>

#include "SocialFixture.hpp"
#include "engine/io/FileSystem.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;

// Adds a picture server to the social fixture. The server is declared last and so destroyed first,
// while the mutex and the list its handlers use still exist.
struct QZFBOperationsTest : SocialFixture {
    // Hands over the requests seen so far and empties the list, so a later call shows only newer
    // ones. The lock is needed because the handlers run on the server's threads.
    std::vector<std::string> served() {
        const std::scoped_lock lock(mutex);
        return std::exchange(requests, {});
    }

    std::mutex mutex;
    std::vector<std::string> requests;  // the paths with their queries, as they arrived
    support::LoopbackServer server{[this](httplib::Server& routes) {
        // Answers with JSON that names the picture's address, as the client asks for with
        // redirect=false. Ordinary users get addresses that differ but share the last segment
        // "p.png"; "broken" gets a page that is not JSON, and "sneaky" an address whose last
        // segment is "..".
        routes.Get(
            R"(/v2\.5/(.+)/picture)", [this](const httplib::Request& request, httplib::Response& response) {
                const std::scoped_lock lock(mutex);
                requests.push_back(request.target);
                const std::string user = request.matches[1];
                if (user == "broken") {
                    response.set_content("<html>", "text/html");
                    return;
                }
                const std::string file = user == "sneaky" ? "/files/a/.." : "/files/" + user + "/p.png";
                response.set_content(encodeJson({{"data", {{"url", server.url(file)}}}}), "application/json");
            });
        routes.Get(R"(/files/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            requests.push_back(request.target);
            // The body names the requested path, so a test can tell whose picture a saved file
            // holds.
            response.set_content("picture of " + request.target, "image/png");
        });
    }};
};

TEST_F(QZFBOperationsTest, AnswersPermissionsFromTheCacheUntilAskedAgainOrLoggedOut) {
    logIn();
    std::vector<bool> answered;
    const auto ask = [&](bool invalidate) {
        fb().getPermissions({.invalidateCache = invalidate, .callback = [&](const SocialEvent& event) {
                                 answered.push_back(!event.isError);
                             }});
    };
    // Nothing is cached yet, so this sends a request and the callback waits for the scripted
    // answer.
    ask(false);
    plugin->answerRequest(R"({"data": [{"permission": "public_profile", "status": "granted"}]})");
    ask(false);
    EXPECT_THAT(answered, ElementsAre(true, true));  // the second before the call returned
    // Invalidating sends a second request although an answer is cached.
    ask(true);
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "me/permissions", "me/permissions"));
    plugin->answerRequest(R"({"data": []})");

    fb().logout();
    plugin->answerSession(SessionPhase::Logout);
    logIn();
    ask(false);
    // Had the cache survived the logout, the last recorded call would be the login.
    EXPECT_EQ(plugin->calls.back().target, "me/permissions");  // the next user's own answer
}

TEST_F(QZFBOperationsTest, SyncsScoresOnlyWhileTheSwitchIsOn) {
    std::vector<bool> choices;
    // The switch reads off before a login and on once publish_actions has been granted.
    EXPECT_FALSE(fb().getEnableScoreSync());
    logIn({"public_profile", "publish_actions"});
    EXPECT_TRUE(fb().getEnableScoreSync());

    fb().setEnableScoreSync(false, [&](bool on) { choices.push_back(on); });
    // The choice is confirmed on the next frame, never inside the call.
    EXPECT_THAT(choices, IsEmpty());
    step();
    EXPECT_THAT(choices, ElementsAre(false));
    std::vector<SocialEvent> scored;
    fb().setScore({.score = 10, .callback = [&](const SocialEvent& event) { scored.push_back(event); }});
    step(5);
    // While the switch is off a score is dropped silently: no request goes out and the callback
    // does not run, even after several frames.
    EXPECT_THAT(scored, IsEmpty());
    EXPECT_THAT(plugin->kinds(), ElementsAre("login"));

    fb().setEnableScoreSync(true, [&](bool on) { choices.push_back(on); });
    step();
    fb().setScore({.score = 10, .callback = [&](const SocialEvent& event) { scored.push_back(event); }});
    // The login and the score are the only calls, so switching sync back on did not ask for the
    // permission again.
    ASSERT_THAT(plugin->calls, SizeIs(2));
    EXPECT_EQ(plugin->calls[1].target, "me/scores");
    EXPECT_EQ(plugin->calls[1].params.at("score"), "10");
    EXPECT_THAT(choices, ElementsAre(false, true));
}

TEST_F(QZFBOperationsTest, ReportsAFailedPermissionStepWithoutARequest) {
    logIn();
    std::vector<SocialAnswer> answers;
    // The login did not grant "user_friends", so the client first starts another login to ask for
    // it.
    fb().getUserFriends({.callback = [&](const SocialAnswer& answer) { answers.push_back(answer); }});
    plugin->answerSession(SessionPhase::Login);  // "user_friends" was declined
    ASSERT_THAT(answers, SizeIs(1));
    EXPECT_TRUE(answers[0].permissionFailed);
    // The second entry is the request for the permission; the friends themselves were never asked
    // for.
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "login"));

    std::vector<bool> deleted;
    // An empty id is refused on the spot, before anything reaches the plugin.
    fb().deleteRequest("", [&](const SocialAnswer& answer) { deleted.push_back(answer.value != nullptr); });
    EXPECT_THAT(deleted, ElementsAre(false));
    EXPECT_THAT(plugin->calls, SizeIs(2));
}

TEST_F(QZFBOperationsTest, EscapesWhatItPutsIntoAPath) {
    logIn({"public_profile", "user_friends", "publish_actions"});
    // Unescaped, this id would add a parameter and further path segments. Instead "&" becomes
    // "%26", "=" becomes "%3D" and "/" becomes "%2F", while the dots stay.
    fb().getScore({.userId = "12&access_token=x/../me"});
    plugin->answerRequest(R"({"data": []})");
    fb().deleteRequest("req?1");
    fb().getUserFriends({.userId = "42"});
    // The friends request is missing here because requests go out one at a time; it follows once
    // the deletion has been answered.
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "12%26access_token%3Dx%2F..%2Fme/scores", "req%3F1"));
    plugin->answerRequest("true");
    EXPECT_EQ(plugin->calls.back().target, "42/friends");
}

TEST_F(QZFBOperationsTest, PostsOnlyAWholeWallPostAndTakesTheEmptyAnswerForSuccess) {
    logIn();
    // The caption is missing, and an incomplete post counts as a caller's error: it throws instead
    // of calling back.
    EXPECT_THROW(fb().postToWall({.requestParams = {.name = "n", .description = "d"}}), AssertionError);
    std::vector<SocialEvent> posts;
    fb().postToWall(
        {.requestParams = {.name = "Name", .caption = "On %{device_name}", .description = "In %{store_name}"},
         .callback = [&](const SocialEvent& event) { posts.push_back(event); }});
    ASSERT_EQ(plugin->calls.back().target, "feed");
    // Placeholders in the texts are filled in before the dialog is shown.
    EXPECT_EQ(plugin->calls.back().params.at("caption"), "On QZFB Device Default");
    EXPECT_EQ(plugin->calls.back().params.at("description"), "In QZFB Store Default");
    EXPECT_TRUE(engine().activityIndicator.isVisible());
    // The indicator stays visible until the dialog answers, and an empty answer means the post
    // went through.
    plugin->answerDialog("");
    ASSERT_THAT(posts, SizeIs(1));
    EXPECT_FALSE(posts[0].isError);
    EXPECT_FALSE(engine().activityIndicator.isVisible());
    EXPECT_THAT(analytics.events, Contains(StartsWith("qz_fb_post_to_wall")));
}

TEST_F(QZFBOperationsTest, ReadsTheInviteDialogsAnswerForItsErrors) {
    logIn();
    struct Case {
        std::string answer;
        bool isError;
        std::string error;
    };
    // The error code decides even when the address says "success". Code 4201 is reported as a
    // number with its own message; another code stays a string, and of two codes the first counts,
    // so 17 wins over 9.
    for (const Case& test : std::vector<Case>{{"fbconnect://success?error_code=4201", true,
                                               R"({"code":4201,"message":"User cancelled the Dialog flow"})"},
                                              {"fbconnect://x?error_code=17&error_code=9", true,
                                               R"({"code":"17","message":"See error code"})"},
                                              {"fbconnect://nothing", true, R"({"message":"Unknown error"})"},
                                              {"fbconnect://success?request=1", false, ""}}) {
        std::optional<SocialEvent> got;
        fb().showInviteFriendsWithoutAppDialog({{"message", "m"}},
                                               [&](const SocialEvent& event) { got = event; });
        // The client adds this filter itself, as the caller passes only a message.
        EXPECT_EQ(plugin->calls.back().params.at("filters"), "app_non_users");
        plugin->answerDialog(test.answer);
        ASSERT_TRUE(got) << test.answer;
        EXPECT_EQ(got->isError, test.isError) << test.answer;
        EXPECT_EQ(got->error ? encodeJson(*got->error) : "", test.error) << test.answer;
    }
}

TEST_F(QZFBOperationsTest, DownloadsAPictureOnceAndAgainOnlyWhenItsFileHasGone) {
    config.fb.graphBase = server.url("/");
    std::vector<std::optional<PictureFile>> pictures;
    const auto ask = [&] {
        fb().getPicture(
            {.userId = "7",
             .requestParams = {.width = 40, .height = 40},
             .callback = [&](const std::optional<PictureFile>& file) { pictures.push_back(file); }});
    };
    ask();
    runUntil([&] { return pictures.size() == 1; });
    ASSERT_TRUE(pictures[0]);
    // The size goes out doubled, 40 becoming 80. One request finds the address and a second
    // fetches the file.
    EXPECT_THAT(served(),
                ElementsAre("/v2.5/7/picture?redirect=false&width=80&height=80&", "/files/7/p.png"));
    ask();
    ASSERT_THAT(pictures, SizeIs(2));  // from the caches, at once
    EXPECT_THAT(served(), IsEmpty());

    const auto path = engine().files.pathFor(pictures[0]->filename, engine::Directory::Temporary);
    std::filesystem::remove(path);
    ask();
    runUntil([&] { return pictures.size() == 3; });
    // The address is still cached, so only the file is fetched again.
    EXPECT_THAT(served(), ElementsAre("/files/7/p.png"));
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(QZFBOperationsTest, SavesAPictureUnderAPlainNameOfItsOwnOrElseADigest) {
    config.fb.graphBase = server.url("/");
    std::vector<UserPicture> results;
    // The results keep the order of the users, and one whose picture fails still has an entry,
    // without a picture.
    fb().getUserListPictures(decodeJson(R"([{"id": "1"}, {"id": "broken"}, {"id": "2"}, {"id": "sneaky"}])"),
                             {}, [&](const std::vector<UserPicture>& pictures) { results = pictures; });
    runUntil([&] { return results.size() == 4; });
    ASSERT_TRUE(results[0].picture && results[2].picture && results[3].picture);
    EXPECT_FALSE(results[1].picture);
    EXPECT_EQ((*results[1].user)["id"], "broken");
    EXPECT_EQ(results[0].picture->filename, "p.png");
    EXPECT_NE(results[2].picture->filename, "p.png");  // another address with the same last segment
    // The plain name already belongs to the first user's address, so this one is saved under 64
    // hex digits and does not overwrite it.
    EXPECT_THAT(results[2].picture->filename, MatchesRegex("[0-9a-f]{64}"));
    // As a file name ".." would mean the parent directory, so the digest replaces it.
    EXPECT_THAT(results[3].picture->filename, MatchesRegex("[0-9a-f]{64}"));
    std::ifstream first(engine().files.pathFor("p.png", engine::Directory::Temporary));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(first), {}), "picture of /files/1/p.png");

    bool calledBack = false;
    fb().getUserListPictures(Json::array(), {},
                             [&](const std::vector<UserPicture>& none) { calledBack = none.empty(); });
    // An empty list has nothing to wait for, so the callback runs within the call.
    EXPECT_TRUE(calledBack);
}

TEST_F(QZFBOperationsTest, ContactsNothingWithoutAGraphAddress) {
    std::vector<std::optional<PictureFile>> pictures;
    fb().getPicture({.callback = [&](const std::optional<PictureFile>& file) { pictures.push_back(file); }});
    ASSERT_THAT(pictures, SizeIs(1));
    // Without a base address the answer is an empty picture, given before the call returns.
    EXPECT_FALSE(pictures[0]);
    EXPECT_THAT(served(), IsEmpty());
}

}  // namespace
}  // namespace qz::test
