/*
 * Tests the service that keeps the logged-in user's data, posts changes on the bus and saves them
 * for the next run. It sits on top of the social client: a test calls the service, plays the
 * plugin's answers one by one, and then looks at the stored data, the posts or the calls that
 * followed. Posts are recorded as text in the order they came, so many checks depend on clearing
 * them first with takePosts().
 */
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <filesystem>

#include "SocialFixture.hpp"
#include "qzkivolibrary/services/social/QZFBService.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZFBServiceTest : SocialFixture {
    // Builds the service on first use but does not start it. The listener is registered before
    // anyone can call start(), so the posts made while starting are recorded too.
    QZFBService& service() {
        if (!service_) {
            service_ = std::make_unique<QZFBService>(fb(), bus(), library().tableToDisk, engine(),
                                                     core().analytics, false);
            heard.push_back(
                bus().registerListener(kFacebookService, [this](const Json& value, const std::string& key) {
                    // A key posted without a value is recorded alone, which sets "userInfo" apart
                    // from "userInfo {...}".
                    posts.push_back(key + (value.is_null() ? "" : " " + encodeJson(value)));
                }));
        }
        return *service_;
    }

    // Ends the run and begins another with a fresh plugin whose call list is empty. The old
    // listeners are dropped first; the next service() call builds a new service and registers
    // again.
    void restartService() {
        heard.clear();
        restartWithout(service_);
        plugins.add<SocialPlugin>(plugin = std::make_shared<ScriptedSocialPlugin>());
    }

    /// Logs in through the service's start, as after a run that ended logged in.
    void startLoggedIn(const std::string& user = R"({"id": "7", "name": "Ann"})") {
        // This flag makes start() log in again by itself, so it must be written before the start.
        library().settings.write("kQZFBDidLogin", true);
        service().start();
        // The granted permissions have to be in place before the session is answered.
        plugin->granted = {"public_profile", "user_friends"};
        plugin->answerSession(SessionPhase::Login);
        // A login is followed by a request for the user, which this answers.
        plugin->answerRequest(user);
    }

    std::vector<std::string> takePosts() { return std::exchange(posts, {}); }

    std::unique_ptr<QZFBService> service_;
    std::vector<Subscription> heard;
    std::vector<std::string> posts;
};

TEST_F(QZFBServiceTest, ReconnectsAtStartAndRestoresWhatItSaved) {
    startLoggedIn();
    EXPECT_THAT(plugin->kinds(), ElementsAre("login", "me"));
    EXPECT_EQ(encodeJson(service().data().getLocalData("userInfo")), R"({"id":"7","name":"Ann"})");
    EXPECT_THAT(takePosts(), Contains(R"(loggedIn true)"));
    service().stop();

    restartService();
    // With the flag off, start() makes no login, so the user posted below can only come from what
    // was saved.
    library().settings.write("kQZFBDidLogin", false);
    service().start();
    // Every key without a value, twice, then the saved one.
    EXPECT_THAT(takePosts(), ElementsAre("friendsList", "inboundRequests", "pictures", "userInfo",
                                         "friendsList", "inboundRequests", "pictures", "userInfo",
                                         R"(userInfo {"id":"7","name":"Ann"})"));
    EXPECT_THAT(plugin->calls, IsEmpty());
}

TEST_F(QZFBServiceTest, EmptiesTheStoreWhenALoginIsCancelled) {
    startLoggedIn();
    service().fetchUserFriendsList();
    plugin->answerRequest(R"({"data": [{"id": "8"}]})");
    takePosts();

    fb().logout();
    plugin->answerSession(SessionPhase::Logout);
    service().connect();
    plugin->answerSession(SessionPhase::LoginCancelled);
    // The four bare keys appear twice: the data is emptied by the logout and again by the
    // cancelled login.
    EXPECT_THAT(takePosts(), ElementsAre("friendsList", "inboundRequests", "pictures", "userInfo",
                                         "loggedIn false", "loggedIn false", "friendsList", "inboundRequests",
                                         "pictures", "userInfo", "loggedIn false"));
    // A cancelled login also makes the client log out at the plugin.
    EXPECT_EQ(plugin->calls.back().kind, "logout");
}

TEST_F(QZFBServiceTest, KeepsTheFriendsOnAnAnswerThatIsNotJson) {
    startLoggedIn();
    service().fetchUserFriendsList();
    plugin->answerRequest(R"({"data": [{"id": "8"}, {"id": "9"}]})");
    EXPECT_THAT(analytics.events, Contains(R"(qz_fb_friends {"qz_number_of_friends":2})"));
    service().fetchUserFriendsList();
    plugin->answerRequest("<html>502 Bad Gateway</html>");
    // After an answer that is not JSON the local data is false, and no error is reported. Readers
    // must tell this from an empty array, which is what a valid answer without friends leaves.
    EXPECT_EQ(service().data().getLocalData("friendsList"), Json(false));
    EXPECT_THAT(takeErrors(), IsEmpty());
    service().fetchUserFriendsList();
    plugin->answerRequest(R"({"data": []})");
    EXPECT_EQ(service().data().getLocalData("friendsList"), Json::array());
}

TEST_F(QZFBServiceTest, DeletesDuplicatedAndEmptyRequests) {
    startLoggedIn();
    plugin->granted = {"public_profile"};
    service().fetchInboundRequests(true);
    // r2 repeats the sender and data of r1, so it goes as a duplicate. r3 comes from the same
    // sender with other data and stays, and r4 has no data and goes as empty.
    plugin->answerRequest(R"({"data": [
        {"id": "r1", "from": {"id": "a"}, "data": "{\"gift\": 1}"},
        {"id": "r2", "from": {"id": "a"}, "data": "{\"gift\": 1}"},
        {"id": "r3", "from": {"id": "a"}, "data": "{\"gift\": 2}"},
        {"id": "r4", "from": {"id": "b"}}]})");
    std::vector<std::string> deleted;
    // Calls 0 to 2 are the login, the user and the fetch; deletions start at 3. Only r2 is there
    // at first, because requests are sent one at a time.
    for (std::size_t call = 3; call < plugin->calls.size(); ++call)
        deleted.push_back(plugin->calls[call].target);
    EXPECT_THAT(deleted, ElementsAre("r2"));
    for (int answer = 0; answer < 2; ++answer) plugin->answerRequest("true");
    EXPECT_EQ(plugin->calls.back().target, "r4");
    std::vector<std::string> kept;
    for (const Json& request : service().data().getLocalData("inboundRequests"))
        kept.push_back(request["id"]);
    // r4 has left the local list although its deletion has not been answered yet.
    EXPECT_THAT(kept, ElementsAre("r1", "r3"));

    plugin->answerRequest("true");
    takePosts();
    service().deleteAllInboundRequests();
    // The local list is emptied and posted at once; the deletions of r1 and then r3 follow one by
    // one.
    EXPECT_THAT(takePosts(), ElementsAre("inboundRequests []"));
    plugin->answerRequest("true");
    EXPECT_EQ(plugin->calls.back().target, "r3");
}

TEST_F(QZFBServiceTest, LeavesTheStoredRequestsAloneForAnEmptyAnswer) {
    startLoggedIn();
    service().fetchInboundRequests();
    plugin->answerRequest(R"({"data": [{"id": "r1", "data": "x"}]})");
    service().fetchInboundRequests();
    plugin->answerRequest(R"({"data": []})");
    // Unlike the friends list, stored requests are not replaced by an empty answer.
    EXPECT_THAT(service().data().getLocalData("inboundRequests"), SizeIs(1));
}

TEST_F(QZFBServiceTest, TheSingletonIsOneStartedService) {
    // Asking for the module by name creates the service already started, and asking again returns
    // the same one.
    const auto singleton = library().modules.require<QZFBService>("qzkivolibrary.QZFBServiceSingleton");
    ASSERT_NE(singleton, nullptr);
    EXPECT_EQ(library().modules.require<QZFBService>("qzkivolibrary.QZFBServiceSingleton"), singleton);
    fb().login();
    plugin->answerSession(SessionPhase::Login);
    EXPECT_EQ(plugin->calls.back().target, "me");  // it fetches the user after a fresh login
}

TEST_F(QZFBServiceTest, FetchesAPictureOncePerRunAndDropsItWhenItsFileHasGone) {
    // Atomic because the handlers count on the server's threads while the test reads the value.
    std::atomic<int> served = 0;
    std::string base;  // set before any request comes
    support::LoopbackServer server{[&](httplib::Server& routes) {
        routes.Get(R"(/v2\.5/7/picture)", [&](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.set_content(encodeJson({{"data", {{"url", base + "7.png"}}}}), "application/json");
        });
        routes.Get("/7.png", [&](const httplib::Request&, httplib::Response& response) {
            ++served;
            response.set_content("png", "image/png");
        });
    }};
    // The address is known only once the server exists, so the handler reads the variable by
    // reference.
    base = server.url("/");
    config.fb.graphBase = base;
    startLoggedIn();
    takePosts();

    // No user is named, so the picture is that of the logged-in user, 7, at the default size of 40
    // by 40.
    service().fetchPicture({});
    runUntil([&] { return !posts.empty(); });
    EXPECT_THAT(takePosts(),
                ElementsAre(R"(pictures {"7":{"directory":"TemporaryDirectory","filename":"7.png",)"
                            R"("height":40,"width":40}})"));
    // One request for the address and one for the file.
    EXPECT_EQ(served, 2);

    service().fetchPicture({});
    // A picture already fetched is posted again on the next frame, not within the call, and the
    // server is not contacted.
    EXPECT_THAT(posts, IsEmpty());
    step();
    EXPECT_THAT(takePosts(), ElementsAre(StartsWith("pictures {\"7\"")));
    EXPECT_EQ(served, 2);

    std::filesystem::remove(engine().files.pathFor("7.png", engine::Directory::Temporary));
    // Broadcasting checks that the saved files still exist and drops the entry of one that has
    // gone.
    service().broadcastCurrentState();
    EXPECT_THAT(takePosts(), Contains("pictures {}"));
}

}  // namespace
}  // namespace qz::test
