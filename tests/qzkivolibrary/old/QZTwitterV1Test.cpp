/*
 * Tests a Twitter module against a loopback HTTP server that works out the OAuth 1.0a signature of
 * a request for itself. The fixture builds the module on first use, so a test can change the popup
 * before that, or drop the module and get a new one over the same credential store. A login runs
 * from request token through the popup's page and the callback address to the access token; a
 * tweet runs from a confirmation alert to the post. Handlers and tests share the canned answers,
 * the posted texts and a count of bad signatures.
 */
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <regex>

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/old/QZTwitterV1.hpp"
#include "support/LibraryFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::old::v1 {
namespace {

using namespace testing;

// The server's own reading of OAuth 1.0a, written apart from the client's.
std::string percent(std::string_view text) {
    std::string out;
    // Unsigned bytes keep std::isalnum defined for UTF-8 text and give two hex digits per byte: a
    // space becomes %20.
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += fmt::format("%{:02X}", c);
        }
    }
    return out;
}

std::string expectedSignature(const std::string& method, const std::string& url,
                              std::vector<std::pair<std::string, std::string>> params,
                              const std::string& key) {
    // Encoding comes before the sort because OAuth orders the encoded forms; equal names are
    // ordered by value. `params` is a copy, so the caller's list stays as it was.
    for (auto& [name, value] : params) name = percent(name), value = percent(value);
    std::ranges::sort(params);
    std::string joined;
    for (const auto& [name, value] : params) joined += (joined.empty() ? "" : "&") + name + "=" + value;
    // The joined list is encoded a second time here: a value "a b" is "a%20b" in the list and
    // "a%2520b" in the base string.
    const std::string base = method + "&" + percent(url) + "&" + percent(joined);
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(base.data()), base.size(), mac, &size);
    // Base64 makes four characters of three bytes, rounded up: the 20 bytes of SHA-1 give 4 * (22
    // / 3) = 28. EVP_EncodeBlock also writes a closing zero, which falls on the string's own
    // terminator.
    std::string encoded(4 * ((size + 2) / 3), '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(encoded.data()), mac, static_cast<int>(size));
    return encoded;
}

// Plays the browser page: it records the addresses it is told to open and keeps the callback,
// through which a test then acts out the player's navigation.
class ScriptedPopup final : public WebPopup {
public:
    void open(const std::string& url, ShouldLoad shouldLoad) override {
        opened.push_back(url);
        listener = std::move(shouldLoad);
    }
    void close() override { listener = {}; }
    // False means either that the listener refused the address or that no popup is open. Without
    // the copy, close() would destroy the function while it is still running.
    bool navigate(const std::string& url) {
        const ShouldLoad current = listener;  // the popup may close while it asks
        return current && current(url);
    }

    std::vector<std::string> opened;
    ShouldLoad listener;
};

constexpr auto kWebUrl = "https://callback.test/done";

struct QZTwitterV1Test : test::LibraryFixture {
    // The popup is handed over on the first call, so a test that wants another has to set it
    // earlier. After module_.reset() the next call replaces the client as well, at a time when no
    // module is left to use the old one.
    QZTwitter& module() {
        if (!module_) {
            client_ = std::make_unique<TwitterClient>(engine(), server.url("/"), popup);
            module_ = std::make_unique<QZTwitter>(engine(), *client_, TwitterKeys{"ck", "cs", kWebUrl},
                                                  credentials, library().tableToDisk, library().crashlytics,
                                                  library().analytics);
        }
        return *module_;
    }

    /// Logs in through the web login, the player going back to the callback address with `returned`.
    TwitterResult webLogin(const std::string& returned = std::string(kWebUrl) +
                                                         "?oauth_token=RT&oauth_verifier=V") {
        std::optional<TwitterResult> result;
        // A test may log in several times; the wait below must end on a page beyond this count,
        // not on one from an earlier login.
        const std::size_t opened = popup ? popup->opened.size() : 0;
        module().login([&](const TwitterResult& r) { result = r; }, true);
        runUntil([&] { return (popup && popup->opened.size() > opened) || result.has_value(); });
        if (!result) {
            EXPECT_EQ(popup->opened.back(), server.url("/oauth/authenticate?oauth_token=RT"));
            // Pages on the way to the callback have to load. The return address must not, whether
            // it is the right one or not, since the login ends there.
            EXPECT_TRUE(popup->navigate(server.url("/oauth/authorize?x=1")));
            EXPECT_FALSE(popup->navigate(returned));
            runUntil([&] { return result.has_value(); });
        }
        return result.value_or(TwitterResult{.message = "none"});
    }

    // Posts `text` and taps the confirming button, if an alert asks. An alert still up from before
    // would end the first wait at once, so a test has to dismiss it before calling this.
    TwitterResult tweetAndConfirm(const std::string& text) {
        std::optional<TwitterResult> result;
        module().tweet(text, [&](const TwitterResult& r) { result = r; });
        runUntil([&] { return engine().alerts.current() != nullptr || result.has_value(); });
        if (!result) {
            EXPECT_EQ(engine().alerts.current()->message,
                      "The following message will be posted to ann's timeline:\n" + text);
            const auto button = engine().alerts.buttons().at(1).center;
            engine().input.touch(1, engine::TouchPhase::Began, button);
            engine().input.touch(1, engine::TouchPhase::Ended, button);
            runUntil([&] { return result.has_value(); });
        }
        return result.value_or(TwitterResult{});
    }

    /// Checks the request's signature, and answers whether it holds.
    bool verify(const httplib::Request& request, const std::string& tokenSecret) {
        const std::string header = request.get_header_value("Authorization");
        std::vector<std::pair<std::string, std::string>> params;
        std::string signature;
        static const std::regex kPair(R"re(([a-z_]+)="([^"]*)")re");
        for (std::sregex_iterator it(header.begin(), header.end(), kPair), end; it != end; ++it) {
            // The false keeps a plus sign as it is instead of turning it into a space.
            const std::string name = (*it)[1], value = httplib::detail::decode_url((*it)[2], false);
            // A signature cannot cover itself, so it stays out of the signed parameters.
            if (name == "oauth_signature") {
                signature = value;
            } else {
                params.emplace_back(name, value);
            }
        }
        // httplib puts query fields and form fields alike into request.params, so skip_status and
        // status are signed too. They arrive decoded and expectedSignature encodes them afresh.
        for (const auto& [name, value] : request.params) params.emplace_back(name, value);
        const std::string url = server.url(request.path);
        // The key joins the consumer secret and the token secret with an ampersand, which stays
        // even when there is no token yet. A missing signature counts as bad.
        const bool good = !signature.empty() &&
                          signature == expectedSignature(request.method, url, params, "cs&" + tokenSecret);
        // The lock ends with this function, so a handler can take the same mutex afterwards; one
        // thread must not lock a std::mutex twice.
        const std::scoped_lock lock(mutex);
        if (!good) ++badSignatures;
        return good;
    }

    // The mutex and the answers are declared before the server, so they exist before its handlers
    // can run and are destroyed after it.
    std::mutex mutex;
    int badSignatures = 0;
    std::string accessAnswer = "oauth_token=AT&oauth_token_secret=AS&user_id=9&screen_name=ann";
    int updateStatus = 200;
    std::string updateAnswer = R"({"id": 1})";
    std::vector<std::string> statuses;
    // The token secret changes as the login goes on: none for the request token, RS for the access
    // token, AS for the calls after it. Signing with the secret of another step gives 401 and
    // raises badSignatures.
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Post(
            "/oauth/request_token", [this](const httplib::Request& request, httplib::Response& response) {
                if (!verify(request, "")) return void(response.status = 401);
                response.set_content("oauth_token=RT&oauth_token_secret=RS&oauth_callback_confirmed=true",
                                     "text/plain");
            });
        routes.Post("/oauth/access_token",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        if (!verify(request, "RS")) return void(response.status = 401);
                        const std::scoped_lock lock(mutex);
                        response.set_content(accessAnswer, "text/plain");
                    });
        routes.Get("/1.1/account/verify_credentials.json",
                   [this](const httplib::Request& request, httplib::Response& response) {
                       if (!verify(request, "AS") || request.get_param_value("skip_status") != "true") {
                           response.status = 401;
                           response.set_content(R"({"errors": [{"code": 89}]})", "application/json");
                           return;
                       }
                       response.set_content(R"({"screen_name": "ann", "id": 9})", "application/json");
                   });
        routes.Post("/1.1/statuses/update.json",
                    [this](const httplib::Request& request, httplib::Response& response) {
                        if (!verify(request, "AS")) return void(response.status = 401);
                        const std::scoped_lock lock(mutex);
                        statuses.push_back(request.get_param_value("status"));
                        response.status = updateStatus;
                        response.set_content(updateAnswer, "application/json");
                    });
    }};

    std::shared_ptr<ScriptedPopup> popup = std::make_shared<ScriptedPopup>();
    MemoryCredentialStore credentials;
    // Members are destroyed in reverse order, so the module goes before the client and the store
    // that it was given.
    std::unique_ptr<TwitterClient> client_;
    std::unique_ptr<QZTwitter> module_;
};

TEST_F(QZTwitterV1Test, LogsInOnTheWebTweetsWithSignedRequestsAndComesBackWithoutThePopup) {
    const TwitterResult login = webLogin();
    EXPECT_FALSE(login.isError) << login.message;
    EXPECT_TRUE(module().isLoggedIn());
    EXPECT_EQ(module().getScreenName(), "ann");
    EXPECT_FALSE(tweetAndConfirm("Hello & welcome to 100% candy!").isError);
    EXPECT_THAT(statuses, ElementsAre("Hello & welcome to 100% candy!"));
    EXPECT_EQ(badSignatures, 0);
    EXPECT_FALSE(library()
                     .tableToDisk.read({std::string(QZTwitter::kLegacyFile)})
                     .value_or(Json::object())
                     .contains("token"));

    // A new module over the same store acts as the next start. Its login must succeed from the
    // saved token, so the popup still counts one page.
    module_.reset();
    std::optional<TwitterResult> again;
    module().login([&](const TwitterResult& r) { again = r; });
    runUntil([&] { return again.has_value(); });
    EXPECT_FALSE(again->isError);
    EXPECT_THAT(popup->opened, SizeIs(1));
    EXPECT_EQ(badSignatures, 0);

    module().logout();
    EXPECT_FALSE(credentials.read(std::string(QZTwitter::kCredentialsName)));
    EXPECT_FALSE(module().isLoggedIn());
}

TEST_F(QZTwitterV1Test, CancelsALoginThatEndsAnywhereButItsOwnCallback) {
    // In order: another host with the callback address in its query, a host name that merely
    // begins like the callback's, the right address with a different token, and the right address
    // with a denial. Looking for the callback as a substring or a bare host prefix would let the
    // first two pass.
    for (const std::string& returned :
         std::vector<std::string>{std::string("https://evil.test/?next=") + kWebUrl + "&oauth_token=RT",
                                  std::string("https://callback.test.evil/done?oauth_token=RT"),
                                  std::string(kWebUrl) + "?oauth_token=OTHER&oauth_verifier=V",
                                  std::string(kWebUrl) + "?denied=RT"}) {
        const TwitterResult result = webLogin(returned);
        EXPECT_TRUE(result.isError) << returned;
        EXPECT_EQ(result.message, "User cancelled login.") << returned;
    }
    EXPECT_FALSE(module().isLoggedIn());
}

TEST_F(QZTwitterV1Test, RejectsAnAccessTokenAnswerWithoutTheToken) {
    // The server still answers with success, so the failure shows only in the body, which has no
    // token.
    accessAnswer = "error=denied";
    const TwitterResult result = webLogin();
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(result.message, "Request -> Access Token conversion response in unexpect format: error=denied");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("requestAccessToken onError")));
    EXPECT_FALSE(module().isLoggedIn());
    EXPECT_FALSE(credentials.read(std::string(QZTwitter::kCredentialsName)));
}

TEST_F(QZTwitterV1Test, ShowsTheFirstKnownErrorAndFailsOnAnyOther) {
    webLogin();
    updateStatus = 403;
    // The module has its own text for 187, which replaces the server's "dup"; the 88 behind it is
    // not shown.
    updateAnswer = R"({"errors": [{"code": 187, "message": "dup"}, {"code": 88}]})";
    const TwitterResult known = tweetAndConfirm("again");
    EXPECT_TRUE(known.isError);
    EXPECT_TRUE(known.expected);
    EXPECT_EQ(known.message, "You've already recently shared this message.");
    ASSERT_NE(engine().alerts.current(), nullptr);
    EXPECT_EQ(engine().alerts.current()->message,
              "Failed to post message: You've already recently shared this message.");
    // The failure alert has to be closed, or tweetAndConfirm would take it for the next
    // confirmation.
    const auto ok = engine().alerts.buttons().at(0).center;
    engine().input.touch(1, engine::TouchPhase::Began, ok);
    engine().input.touch(1, engine::TouchPhase::Ended, ok);
    step();

    // The status is still 403, but the module has no text for 999. Nothing is dismissed before the
    // next tweet, so this error must leave no alert up.
    updateAnswer = R"({"errors": [{"code": 999, "message": "odd"}]})";
    EXPECT_TRUE(tweetAndConfirm("odd").isError);
    updateAnswer = R"({"detail": "server is down"})";
    updateStatus = 500;
    const TwitterResult down = tweetAndConfirm("down");
    EXPECT_TRUE(down.isError);
    EXPECT_FALSE(down.expected);
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("Twitter-Error: 999 -- odd")));
}

TEST_F(QZTwitterV1Test, TakesOverTheCredentialsFileOfAnEarlierReleaseOnce) {
    library().tableToDisk.write({{"token", "AT"}, {"secret", "AS"}}, {std::string(QZTwitter::kLegacyFile)});
    std::optional<TwitterResult> restored;
    module().restoreSavedAccessToken([&](const TwitterResult& r) { restored = r; });
    runUntil([&] { return restored.has_value(); });
    EXPECT_FALSE(restored->isError);
    // The credentials move: the store has them now and the old file is left as an empty object, so
    // a later start finds nothing there to take over.
    EXPECT_TRUE(credentials.read(std::string(QZTwitter::kCredentialsName)));
    EXPECT_EQ(library().tableToDisk.read({std::string(QZTwitter::kLegacyFile)}), Json::object());
}

TEST_F(QZTwitterV1Test, CancelsTheWebLoginWhereNoPageCanShow) {
    // This must come before the first module() call, which passes the popup to the client.
    popup = nullptr;
    const TwitterResult result = webLogin();
    EXPECT_TRUE(result.isError);
    EXPECT_EQ(result.message, "User cancelled login.");
    EXPECT_FALSE(module().isLoggedIn());
}

}  // namespace
}  // namespace qz::old::v1
