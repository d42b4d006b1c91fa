#include "qzkivolibrary/old/QZTwitterV1.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/services/social/SocialRequest.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>

namespace qz::old {

namespace v1 {
namespace {

struct KnownError {
    int code;
    std::string_view message;
};

constexpr std::array<KnownError, 4> kExpectedErrors{{
    {64, "Your Twitter account is suspended and is not permitted to access this feature."},
    {88, "Rate limit exceeded. Try again later."},
    {130, "Twitter is over capacity. Try again later."},
    {187, "You've already recently shared this message."},
}};

std::string valueOf(const FormPairs& pairs, std::string_view name) {
    for (const auto& [key, value] : pairs) {
        if (key == name) return value;
    }
    return {};
}

}  // namespace

QZTwitter::QZTwitter(engine::Engine& engine, TwitterClient& client, std::optional<TwitterKeys> keys,
                     CredentialStore& credentials, TableStore& documents, ErrorSink& errors,
                     QZAnalytics& analytics)
    : engine_(engine),
      client_(client),
      keys_(std::move(keys)),
      store_(credentials),
      documents_(documents),
      errors_(errors),
      analytics_(analytics),
      self_(std::make_shared<QZTwitter*>(this)) {}

QZTwitter::~QZTwitter() {
    *self_ = nullptr;
}

const TwitterKeys& QZTwitter::keys() const {
    if (!keys_ || keys_->key.empty() || keys_->secret.empty())
        throw std::runtime_error("ERRROR - Invalid QZTwitterConfig.");
    return *keys_;
}

void QZTwitter::later(std::function<void()> run) {
    std::erase_if(handles_, [](const engine::Handle& handle) { return !handle.active(); });
    handles_.push_back(engine_.timers.after(0, std::move(run)));
}

std::optional<std::string> QZTwitter::getScreenName() const {
    if (screenName_.empty()) return std::nullopt;
    return screenName_;
}

void QZTwitter::validateAccessToken(const std::optional<Credentials>& credentials,
                                    std::function<void(const Check&)> done) {
    if (!credentials || credentials->token.empty() || credentials->secret.empty()) {
        later([done] { done({}); });
        return;
    }
    const TwitterKeys& app = keys();
    client_.sendRequest(
        {.key = app.key,
         .secret = app.secret,
         .accessToken = credentials->token,
         .accessTokenSecret = credentials->secret,
         .path = "account/verify_credentials.json",
         .values = {{"skip_status", "true"}},
         .callback = [self = self_, done](const Json& answer, bool failed, const std::string& raw) {
             if (*self == nullptr) return;
             if (failed) (*self)->errors_.sendErrorHit("QZTwitter - send_request failed: " + raw);
             const Json* errors = findField(answer, "errors");
             const bool rejected = failed || (errors != nullptr && !errors->empty());
             done({.isError = rejected,
                   .screenName = fieldOr<std::string>(answer, "screen_name", ""),
                   .id = findField(answer, "id") ? parameterText(answer["id"]) : ""});
         }});
}

std::optional<QZTwitter::Credentials> QZTwitter::savedCredentials() {
    const auto parse = [](const Json& pair) -> std::optional<Credentials> {
        const auto token = optionalField<std::string>(pair, "token");
        const auto secret = optionalField<std::string>(pair, "secret");
        if (!token || !secret || token->empty() || secret->empty()) return std::nullopt;
        return Credentials{*token, *secret};
    };
    if (const auto stored = store_.read(std::string(kCredentialsName))) {
        if (const auto decoded = tryDecodeJson(*stored); decoded && decoded->is_object())
            return parse(*decoded);
        return std::nullopt;
    }
    // An earlier release kept them in a plain file: move them into the store, and empty the file.
    const auto file = documents_.read({std::string(kLegacyFile)});
    const auto fromFile = file && file->is_object() ? parse(*file) : std::nullopt;
    if (fromFile) {
        store_.write(std::string(kCredentialsName),
                     encodeJson({{"token", fromFile->token}, {"secret", fromFile->secret}}));
        documents_.write(Json::object(), {std::string(kLegacyFile)});
    }
    return fromFile;
}

void QZTwitter::restoreSavedAccessToken(Callback callback, bool backgroundRequest) {
    if (!backgroundRequest) engine_.activityIndicator.setVisible(true);
    const auto saved = savedCredentials();
    validateAccessToken(saved, [self = self_, saved, callback](const Check& check) {
        QZTwitter* module = *self;
        if (module == nullptr) return;
        module->engine_.activityIndicator.setVisible(false);
        if (!check.isError) {
            module->credentials_ = saved;
            module->screenName_ = check.screenName;
            module->userId_ = check.id;
        }
        if (callback) callback({.isError = check.isError});
    });
}

void QZTwitter::requestAccessToken(Callback callback) {
    client_.login(
        keys(), {.onSuccess =
                     [self = self_, callback](const FormPairs& answer) {
                         QZTwitter* module = *self;
                         if (module == nullptr) return;
                         module->credentials_ = Credentials{valueOf(answer, "oauth_token"),
                                                            valueOf(answer, "oauth_token_secret")};
                         module->userId_ = valueOf(answer, "user_id");
                         module->screenName_ = valueOf(answer, "screen_name");
                         module->store_.write(std::string(kCredentialsName),
                                              encodeJson({{"token", module->credentials_->token},
                                                          {"secret", module->credentials_->secret}}));
                         if (callback) callback({});
                     },
                 .onError =
                     [self = self_, callback](const std::string& message) {
                         if (*self == nullptr) return;
                         (*self)->errors_.sendErrorHit("QZTwitter - requestAccessToken onError: " + message);
                         if (callback) callback({.isError = true, .message = message});
                     },
                 .onCancel =
                     [callback] {
                         if (callback) callback({.isError = true, .message = "User cancelled login."});
                     }});
}

void QZTwitter::login(Callback callback, bool skipRestore) {
    if (skipRestore) {
        requestAccessToken(std::move(callback));
        return;
    }
    restoreSavedAccessToken([self = self_, callback](const TwitterResult& restored) {
        if (*self == nullptr) return;
        if (!restored.isError) {
            if (callback) callback(restored);
            return;
        }
        (*self)->requestAccessToken(callback);
    });
}

void QZTwitter::logout(Callback callback) {
    credentials_.reset();
    screenName_.clear();
    userId_.clear();
    store_.remove(std::string(kCredentialsName));
    documents_.write(Json::object(), {std::string(kLegacyFile)});
    if (callback) callback({});
}

void QZTwitter::tweet(std::string message, Callback callback) {
    if (!isLoggedIn()) {
        login([self = self_, message, callback](const TwitterResult& result) {
            if (*self == nullptr) return;
            if (result.isError) {
                if (callback) callback(result);
            } else {
                (*self)->tweet(message, callback);
            }
        });
        return;
    }
    handles_.push_back(engine_.alerts.show(
        {.title = "Twitter",
         .message =
             fmt::format("The following message will be posted to {}'s timeline:\n{}", screenName_, message),
         .buttons = {"Cancel", "Tweet!"}},
        [self = self_, message, callback](std::optional<std::size_t> button) {
            if (*self == nullptr || !button) return;
            if (*button == 1) {
                (*self)->publish(message, callback);
            } else if (callback) {
                callback({.isError = true, .message = "User refused Tweet."});
            }
        }));
}

void QZTwitter::publish(const std::string& message, const Callback& callback) {
    const TwitterKeys& app = keys();
    analytics_.sendSocialHit("Twitter", "QZ-Send Tweet");
    engine_.activityIndicator.setVisible(true);
    client_.sendRequest(
        {.key = app.key,
         .secret = app.secret,
         .accessToken = credentials_->token,
         .accessTokenSecret = credentials_->secret,
         .path = "statuses/update.json",
         .method = "POST",
         .values = {{"status", message}},
         .callback = [self = self_, callback](const Json& answer, bool failed, const std::string& raw) {
             QZTwitter* module = *self;
             if (module == nullptr) return;
             module->engine_.activityIndicator.setVisible(false);
             if (failed) module->errors_.sendErrorHit("QZTwitter - send_request failed: " + raw);
             bool isError = failed;
             const Json* errors = findField(answer, "errors");
             if (errors != nullptr && errors->is_array()) {
                 for (const Json& entry : *errors) {
                     const int code = fieldOr<int>(entry, "code", 0);
                     const auto known = std::ranges::find(kExpectedErrors, code, &KnownError::code);
                     if (known != kExpectedErrors.end()) {
                         module->handles_.push_back(module->engine_.alerts.show(
                             {.title = "Twitter",
                              .message = "Failed to post message: " + std::string(known->message),
                              .buttons = {"Ok"}}));
                         if (callback) {
                             callback(
                                 {.isError = true, .message = std::string(known->message), .expected = true});
                         }
                         return;
                     }
                     module->errors_.sendErrorHit(
                         fmt::format("Twitter-Error: {} -- {}", code,
                                     findField(entry, "message") ? parameterText(entry["message"]) : "nil"));
                     isError = true;
                 }
             }
             if (callback) callback({.isError = isError});
         }});
}

}  // namespace v1
}  // namespace qz::old
