/*
 * Feeds notification events to a QZPush and checks two outcomes: device tokens sent to a loopback
 * server, and links opened from message texts. receive() makes sure the object exists, dispatches
 * one event and waits for any request to finish. Opened links land in the fixture's log, and the
 * server's handler notes each registration as one line of text.
 */
#include <gmock/gmock.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "ServicesFixture.hpp"
#include "engine/native/LocalNotifications.hpp"
#include "qzkivolibrary/services/backend/QZPush.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;
using Type = engine::NotificationEvent::Type;

struct QZPushTest : ServicesFixture {
    // The browser handler goes in first, so links opened by the first event are already logged.
    QZPush& push() {
        if (!push_) {
            installBrowser();
            push_.emplace(engine(), QZPushConfig{.apiUrl = server.url(""),
                                                 .appKey = "key",
                                                 .appSecret = "secret",
                                                 .linkBaseURL = "https://go.example/"});
        }
        return *push_;
    }
    // push() comes before the dispatch, since an event sent while nobody listens would be lost.
    void receive(Type type, std::string alert, std::string token = {}) {
        push();
        engine().notifications.received.dispatch(
            {.type = type, .content = {.alert = std::move(alert)}, .token = std::move(token)});
        awaitAnswers();
    }

    std::mutex mutex;
    std::vector<std::string> registrations;
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Put(R"(/api/device_tokens/(.*))", [this](const httplib::Request& request,
                                                        httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            // Gives "token authorization [body]", so one string shows all three parts, and empty
            // brackets mean an empty body.
            registrations.push_back(request.matches[1].str() + " " +
                                    request.get_header_value("Authorization") + " [" + request.body + "]");
            response.status = 500;  // ignored
        });
    }};

private:
    std::optional<QZPush> push_;
};

TEST_F(QZPushTest, ATokenIsRegisteredWithTheServicesKeys) {
    receive(Type::RemoteRegistration, "", "a1b2c3");
    // Neither an empty token nor a token on a local notification may reach the server, so only the
    // first event leaves a line.
    receive(Type::RemoteRegistration, "", "");
    receive(Type::Local, "", "ignored");
    const std::scoped_lock lock(mutex);
    // Basic authentication carries the key and the secret, joined by a colon, in base64.
    EXPECT_THAT(registrations, ElementsAre("a1b2c3 Basic a2V5OnNlY3JldA== []"));
}

TEST_F(QZPushTest, WithoutAnAddressNoTokenLeaves) {
    installBrowser();
    QZPush silent(engine(), {.appKey = "key", .appSecret = "secret"});
    engine().notifications.received.dispatch({.type = Type::RemoteRegistration, .token = "t"});
    EXPECT_FALSE(engine().http.isBusy());
}

TEST_F(QZPushTest, AMessageLeadsToItsWebLinkOrItsTryPhrase) {
    // A web link wins over a try phrase. The phrase runs up to the punctuation, in lower case with
    // dashes for spaces. It may begin inside a word, as in "country today", but a bare "try" gives
    // no link.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Try Candy Crushers now! Tonight only", "https://go.example/try-candy-crushers-now"},
        {"See http://news.example/a?b=1 or try Fudge Land.", "http://news.example/a?b=1"},
        {"Visit our country today", "https://go.example/try-today"},
        {"Nothing to see", ""},
        {"try", ""},
    };
    for (const auto& [alert, link] : cases) EXPECT_EQ(push().linkIn(alert), link) << alert;
}

TEST_F(QZPushTest, InFrontTheLinkOpensOnlyAfterView) {
    // While the game is suspended, the link opens at once, with no alert to ask first.
    engine().notify(engine::ApplicationEvent::Suspend);
    receive(Type::Remote, "Try Fudge Land today!");
    EXPECT_THAT(log, ElementsAre("https://go.example/try-fudge-land-today"));
    engine().notify(engine::ApplicationEvent::Resume);

    // Drops the link opened in the background, so that the log shows only what happens in front.
    log.clear();
    receive(Type::Remote, "Try Fudge Land today!");
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->title, "Push Alert");
    EXPECT_THAT(log, IsEmpty());
    choose("Close");
    EXPECT_THAT(log, IsEmpty());

    receive(Type::Remote, "Try Fudge Land today!");
    choose("View");
    EXPECT_THAT(log, ElementsAre("https://go.example/try-fudge-land-today"));
}

}  // namespace
}  // namespace qz::test
