#pragma once

#include "engine/base/Handle.hpp"
#include "engine/native/CredentialStore.hpp"
#include "qzkivolibrary/old/TwitterV1.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qz {
class ErrorSink;
class QZAnalytics;
class TableStore;
}  // namespace qz

namespace qz::old {

using engine::CredentialStore;
using engine::MemoryCredentialStore;

namespace v1 {

/// The outcome of a login, a logout or a tweet.
struct TwitterResult {
    bool isError = false;
    std::string message{};
    /// A known error code of the service was shown to the player.
    bool expected = false;
};

/// Posts tweets after the player has confirmed them, logging in with the credentials of an earlier login,
/// which the service checks, or else with the web login.
class QZTwitter {
public:
    static constexpr std::string_view kCredentialsName = "QZTwitter-v1 credentials";
    static constexpr std::string_view kLegacyFile = "qztwitter-token.json";

    using Callback = std::function<void(const TwitterResult& result)>;

    /// `keys` is absent when the game has none; each use then throws.
    QZTwitter(engine::Engine& engine, TwitterClient& client, std::optional<TwitterKeys> keys,
              CredentialStore& credentials, TableStore& documents, ErrorSink& errors, QZAnalytics& analytics);
    QZTwitter(const QZTwitter&) = delete;
    QZTwitter& operator=(const QZTwitter&) = delete;
    ~QZTwitter();

    void restoreSavedAccessToken(Callback callback = {}, bool backgroundRequest = false);
    void login(Callback callback = {}, bool skipRestore = false);
    void logout(Callback callback = {});
    [[nodiscard]] bool isLoggedIn() const { return credentials_.has_value(); }
    [[nodiscard]] std::optional<std::string> getScreenName() const;
    void tweet(std::string message, Callback callback = {});

private:
    struct Credentials {
        std::string token;
        std::string secret;
    };
    struct Check {
        bool isError = true;
        std::string screenName{};
        std::string id{};
    };

    [[nodiscard]] const TwitterKeys& keys() const;
    void validateAccessToken(const std::optional<Credentials>& credentials,
                             std::function<void(const Check&)> done);
    void requestAccessToken(Callback callback);
    void publish(const std::string& message, const Callback& callback);
    [[nodiscard]] std::optional<Credentials> savedCredentials();
    void later(std::function<void()> run);

    engine::Engine& engine_;
    TwitterClient& client_;
    std::optional<TwitterKeys> keys_;
    CredentialStore& store_;
    TableStore& documents_;
    ErrorSink& errors_;
    QZAnalytics& analytics_;
    std::optional<Credentials> credentials_;
    std::string screenName_;
    std::string userId_;
    std::shared_ptr<QZTwitter*> self_;  // answers that come after the module has gone find null
    std::vector<engine::Handle> handles_;
};

}  // namespace v1
}  // namespace qz::old
