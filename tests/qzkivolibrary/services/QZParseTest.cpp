/*
 * Tests the Parse backend service against a local HTTP server that writes down the requests it
 * gets, and against the substitute that takes over when no plugin is present. Building the service
 * saves an installation; push registration then updates it, queries page through objects, and
 * cloud functions answer through callbacks. Requests are asynchronous, so a test waits for the
 * answers before it looks at the results. The plugin has to be added before the service is first
 * used, since that choice is made when it is built.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/native/LocalNotifications.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/services/backend/ParseOverHttp.hpp"
#include "qzkivolibrary/services/backend/QZParse.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using namespace testing;

/// A backend server that keeps what it is sent: the installation, and 200 objects of the class "Score".
struct QZParseTest : LibraryFixture {
    QZParseTest() {
        device.platformName = "iPhone OS";
        device.model = "iPhone";
    }

    // The settings count at the first call only; later calls return the same object and ignore
    // them.
    QZParse& parse(const Json& settings = {{"userVersion", 3}, {"appId", "app"}, {"clientKey", "client"}}) {
        if (!parse_) parse_.emplace(engine(), core().errors, core().platform, QZParseConfig::parse(settings));
        return *parse_;
    }
    // Has to come before the first parse(), or the service starts with its substitute.
    void useServer() {
        engine().plugins.add<ParsePlugin>(std::make_shared<ParseOverHttp>(engine().http, server.url("")),
                                          ParsePlugin::kName);
    }
    // Returns a copy made under the lock, so the caller can compare it while the server goes on.
    std::vector<std::string> received() {
        const std::scoped_lock lock(mutex);
        return requests;
    }

    // This and the list stand before the server, whose handlers use them from other threads, so
    // that they are built earlier and destroyed later than it.
    std::mutex mutex;
    std::vector<std::string> requests;
    support::LoopbackServer server{[this](httplib::Server& routes) {
        const auto keep = [this](const httplib::Request& request) {
            const std::scoped_lock lock(mutex);
            // Gives lines such as "POST /installations app/client {}". The path comes without its
            // query, so the pages of one search look alike and can be counted.
            requests.push_back(request.method + " " + request.path + " " +
                               request.get_header_value("X-Application-Id") + "/" +
                               request.get_header_value("X-Client-Key") + " " + request.body);
        };
        // Captures keep by copy, since the lambda that sets up the routes ends long before a
        // request arrives.
        routes.Post("/installations", [keep](const httplib::Request& request, httplib::Response& response) {
            keep(request);
            // The id returned here is what turns the next save into a PUT on /installations/inst1.
            response.set_content(R"({"objectId": "inst1"})", "application/json");
        });
        routes.Put("/installations/inst1",
                   [keep](const httplib::Request& request, httplib::Response& response) {
                       keep(request);
                       response.set_content("{}", "application/json");
                   });
        routes.Get("/classes/Score", [keep](const httplib::Request& request, httplib::Response& response) {
            keep(request);
            const int limit = std::stoi(request.get_param_value("limit"));
            const int skip = std::stoi(request.get_param_value("skip"));
            Json results = Json::array();
            // Serves the range from skip up to skip + limit, cut off at 200. With skip 200 the
            // loop does not run and the answer is an empty list, still a valid page.
            for (int i = skip; i < std::min(skip + limit, 200); ++i) results.push_back({{"points", i}});
            response.set_content(Json{{"results", results}}.dump(), "application/json");
        });
        // The name of the function picks the kind of answer: HTML, a bare array, a proper result,
        // or an error for any other name. These requests are not recorded.
        routes.Post(R"(/functions/(\w+))", [](const httplib::Request& request, httplib::Response& response) {
            if (request.matches[1] == "page") {
                // Leaves the status at its default of 200, so the body alone shows that something
                // is wrong.
                response.set_content("<html>down for maintenance</html>", "text/html");
            } else if (request.matches[1] == "list") {
                response.set_content("[1, 2]", "application/json");
            } else if (request.matches[1] == "double") {
                const int value = Json::parse(request.body).at("value").get<int>();
                response.set_content(Json{{"result", value * 2}}.dump(), "application/json");
            } else {
                response.status = 400;
                response.set_content(R"({"code": 141, "error": "no such function"})", "application/json");
            }
        });
    }};

private:
    // Declared last and so destroyed first, while the server and the fixture's engine still exist.
    std::optional<QZParse> parse_;
};

// Stands for the system's registration and delivers no token; the test dispatches that itself.
struct CountingRegistration final : RemoteNotificationsPlugin {
    void registerForRemoteNotifications() override { ++asked; }
    int asked = 0;
};

TEST_F(QZParseTest, LoadingSavesTheInstallationAndATokenReachesIt) {
    useServer();
    const auto registration = std::make_shared<CountingRegistration>();
    engine().plugins.add<RemoteNotificationsPlugin>(registration);
    parse();
    // The installation must have its id before the token comes, as the token is saved by a PUT to
    // that id.
    awaitAnswers();
    parse().registerPush();  // the system answers with the token
    EXPECT_EQ(registration->asked, 1);
    engine().notifications.received.dispatch(
        {.type = engine::NotificationEvent::Type::RemoteRegistration, .token = "tok"});
    awaitAnswers();
    EXPECT_THAT(received(), ElementsAre("POST /installations app/client {}",
                                        R"(PUT /installations/inst1 app/client {"deviceToken":"tok"})"));
    EXPECT_FALSE(parse().usesSubstitute());
}

TEST_F(QZParseTest, AndroidSubscribesToTheBroadcastChannelAndIgnoresTokens) {
    // Replaces the iPhone that the constructor set up, and has to happen before parse() builds the
    // service.
    device = *engine::DeviceInfo::preset("android");
    useServer();
    parse();
    awaitAnswers();
    parse().registerPush();
    awaitAnswers();
    engine().notifications.received.dispatch(
        {.type = engine::NotificationEvent::Type::RemoteRegistration, .token = "tok"});
    // Nothing is expected to be sent for the token; waiting gives a wrong request the time to show
    // up in the list.
    awaitAnswers();
    EXPECT_THAT(received(), ElementsAre("POST /installations app/client {}",
                                        R"(PUT /installations/inst1 app/client {"channels":[""]})"));
}

TEST_F(QZParseTest, FindAllPagesThroughEveryObject) {
    useServer();
    std::optional<std::vector<ParseObjectPtr>> found;
    // With a step of 100 the requests skip 0, 100 and 200. The second page is full, so the end is
    // known only after the third comes back empty: 200 objects take three requests.
    parse().findAll(parse().plugin().query("Score"), 100,
                    {.success = [&](const std::vector<ParseObjectPtr>& objects) { found = objects; }});
    awaitAnswers();
    // An ASSERT, because found is dereferenced from here on.
    ASSERT_TRUE(found);
    ASSERT_EQ(found->size(), 200U);
    EXPECT_EQ(found->back()->get("points"), 199);
    EXPECT_THAT(received(), Contains(StartsWith("GET /classes/Score")).Times(3));

    // No step pages by the default one, which is also 100.
    std::optional<std::vector<ParseObjectPtr>> again;
    parse().findAll(parse().plugin().query("Score"), 0,
                    {.success = [&](const std::vector<ParseObjectPtr>& objects) { again = objects; }});
    awaitAnswers();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->size(), 200U);
    // Three requests from the first search and three from this one.
    EXPECT_THAT(received(), Contains(StartsWith("GET /classes/Score")).Times(6));

    // A proxy reads and writes the object's fields.
    const auto proxy = QZParse::createProxy(found->front());
    // The proxy refers to the object and does not copy it: the walk further down meets the same
    // object through another proxy and reads 7.
    proxy["points"] = 7;
    EXPECT_EQ(Json(proxy["points"]), 7);
    const auto table = QZParse::createTableProxy({{"best", found->back()}, {"first", found->front()}});
    EXPECT_EQ(Json((*table["best"])["points"]), 199);
    // A key without an object gives an empty result, which is why the line above dereferences
    // before it reads a field.
    EXPECT_FALSE(table["worst"]);
    std::vector<std::string> walked;
    table.forEach([&](const std::string& key, const ParseObjectProxy& object) {
        walked.push_back(fmt::format("{} {}", key, Json(object["points"]).dump()));
    });
    EXPECT_THAT(walked, ElementsAre("best 199", "first 7"));
}

TEST_F(QZParseTest, CloudFunctionsAnswerWithTheirResultOrTheServersError) {
    useServer();
    Json result;
    Json error;
    // The callback gets the inner value: the server answers 21 with {"result": 42}, and 42
    // arrives. Each call is given one callback only, so the opposite outcome would leave its
    // variable null and fail the test.
    parse().plugin().run("double", {{"value", 21}}, {.success = [&](const Json& value) { result = value; }});
    parse().plugin().run("missing", {}, {.error = [&](const Json& value) { error = value; }});
    awaitAnswers();
    EXPECT_EQ(result, 42);
    // The 400 is passed on with the server's own code and text, and that code is the one known by
    // the name ScriptFailed.
    EXPECT_EQ(error, Json({{"code", *parseErrorCode("ScriptFailed")}, {"error", "no such function"}}));
}

TEST_F(QZParseTest, WithoutThePluginTheSubstituteFailsHalfASecondLater) {
    // No server is added here. The service is built inside printedBy() because the messages appear
    // while it starts.
    std::string printed = printedBy([&] { parse(); });
    EXPECT_THAT(printed, HasSubstr("DummyQZParse"));
    EXPECT_THAT(printed, HasSubstr("did not initialise"));
    EXPECT_TRUE(parse().usesSubstitute());
    // The stand-in has no installation to save, and that is no error.
    EXPECT_THAT(takeErrors(), IsEmpty());

    std::vector<std::string> calls;
    const auto failing = [&](std::string name) {
        // Takes the name by copy, as each callback outlives this call, and the list by reference,
        // as it outlives the callbacks.
        return ParseCallbacks{
            .success = [&calls, name](const Json&) { calls.push_back(name + " succeeded"); },
            .error = [&calls,
                      name](const Json& error) { calls.push_back(name + " failed " + error.dump()); }};
    };
    parse().plugin().run("anything", {}, failing("run"));
    parse().logInWithFacebook({}, failing("logInWithFacebook"));
    parse().logInFacebook({}, failing("logIn"));
    parse().unlinkFacebook({}, failing("unlink"));
    parse().plugin().run("quiet", {}, {});  // no error callback: nothing to call
    // 450 ms is short of the half second and the next 100 pass it, so the failures are shown to be
    // delayed and not immediate.
    advance(450);
    EXPECT_THAT(calls, IsEmpty());
    advance(100);
    // Each named call fails once with an empty error, and no success is reported. The order among
    // them is left open.
    EXPECT_THAT(calls, UnorderedElementsAre("run failed {}", "logInWithFacebook failed {}", "logIn failed {}",
                                            "unlink failed {}"));
    EXPECT_EQ(parse().plugin().currentUser(), nullptr);

    // A token has no installation to go to.
    engine().notifications.received.dispatch(
        {.type = engine::NotificationEvent::Type::RemoteRegistration, .token = "tok"});
    // There is no result to compare: it is enough that the token and this call go by without an
    // exception.
    parse().registerPush();
}

TEST_F(QZParseTest, AUserVersionThatIsNoNumberStopsTheLoading) {
    // The check is on the type and not the content: the text "3" is refused although it reads as a
    // number.
    EXPECT_THAT(
        [] {
            (void)QZParseConfig::parse({{"userVersion", "3"}});
        },
        ThrowsMessage<std::runtime_error>(
            "QZParse :: ERROR :: Bad QZParseConfig.userVersion, expected number, got string instead."));
    // A missing userVersion is refused in the same way, and the message calls its type nil.
    EXPECT_THAT([] { (void)QZParseConfig::parse(Json::object()); },
                ThrowsMessage<std::runtime_error>(HasSubstr("got nil instead")));
    EXPECT_EQ(QZParseConfig::parse({{"userVersion", 2}, {"enableAutomaticUser", true}}).enableAutomaticUser,
              true);
}

TEST_F(QZParseTest, CombinedCallbacksCallTheNewerFirst) {
    std::vector<std::string> calls;
    const ParseCallbacks newer{
        .success = [&](const Json& value) { calls.push_back("newer " + value.dump()); }};
    const ParseCallbacks earlier{
        .success = [&](const Json& value) { calls.push_back("earlier " + value.dump()); },
        .error = [&](const Json&) { calls.push_back("earlier error"); }};
    // Both sets lack nothing between them: success exists twice and is called in the order of the
    // arguments, while error exists in the earlier set alone and is still reached.
    const ParseCallbacks both = QZParse::combineCallbacks(newer, earlier);
    both.success(1);
    both.error({});
    // callCallback() returns something that can be called even if the field is empty or there are
    // no callbacks at all, so callers need no check of their own. These two calls leave no trace
    // in the list.
    QZParse::callCallback(QZParse::Field::Error, &newer)({});  // newer has none
    QZParse::callCallback(QZParse::Field::Success, nullptr)({});
    QZParse::callCallback(QZParse::Field::Success, &earlier)(2);
    EXPECT_THAT(calls, ElementsAre("newer 1", "earlier 1", "earlier error", "earlier 2"));
}

TEST_F(QZParseTest, AnAnswerOf200ThatIsNoObjectSaysWhatIsWrongWithIt) {
    useServer();
    std::vector<Json> errors;
    // One handler serves both calls, which is why the errors are compared without regard to order.
    const auto keep = [&](const Json& error) { errors.push_back(error); };
    parse().plugin().run("page", {}, {.error = keep});
    parse().plugin().run("list", {}, {.error = keep});
    awaitAnswers();
    // The server sent no code with either body. The -1 comes from the client's side and sets these
    // answers apart from errors reported by the backend, such as the 141 above.
    EXPECT_THAT(
        errors,
        UnorderedElementsAre(
            Json{{"code", -1}, {"error", "the backend answered 200 with a body that is not JSON"}},
            Json{{"code", -1}, {"error", "the backend answered 200 with JSON that is not an object"}}));
}

}  // namespace
}  // namespace qz::test
