/*
 * Records each call of the social interface and leaves the answers to the test. The answer methods
 * build an event, put on it the number of the call it belongs to, and pass it to the one listener.
 * The access token changes only with a session answer or when the test sets it, not when login or
 * logout is called.
 */
#pragma once

#include "qzkivolibrary/services/social/SocialPlugin.hpp"

#include <optional>
#include <string>
#include <vector>

namespace qz::test {

/// A social plugin that the test answers itself. It records each call; `answer` sends an event that
/// answers the last call, as the platform's plugin would on a later frame.
class ScriptedSocialPlugin final : public SocialPlugin {
public:
    struct Call {
        std::string kind;  ///< "login", "logout", "request" or "dialog"
        // The caller's own number for the call, which the answering event carries back so that the
        // two can be matched.
        SocialCall number = 0;
        std::string target{};  ///< the path or the action
        std::string method{};
        SocialParams params{};
        std::vector<std::string> permissions{};
    };

    void login(SocialCall call, std::string_view /*appId*/,
               const std::vector<std::string>& permissions) override {
        // The app id is not kept.
        calls.push_back({.kind = "login", .number = call, .permissions = permissions});
    }
    void logout(SocialCall call) override { calls.push_back({.kind = "logout", .number = call}); }
    void request(SocialCall call, std::string_view path, std::string_view method,
                 const SocialParams& params) override {
        calls.push_back({.kind = "request",
                         .number = call,
                         .target = std::string(path),
                         .method = std::string(method),
                         .params = params});
    }
    void showDialog(SocialCall call, std::string_view action, const SocialParams& params) override {
        calls.push_back({.kind = "dialog", .number = call, .target = std::string(action), .params = params});
    }
    [[nodiscard]] std::optional<SocialAccessToken> accessToken() const override { return token; }
    // A new listener replaces the old one.
    void setListener(Listener newListener) override { listener = std::move(newListener); }
    void publishInstall() override { ++installsPublished; }

    /// Answers the last call, or the call of that number.
    void answer(SocialEvent event, std::optional<SocialCall> call = std::nullopt) {
        // A given number wins, then that of the last call, and 0 if there was none. With calls 4
        // and 5 recorded, answer(event) goes to 5 and answer(event, 4) to 4. Calls stay recorded
        // after an answer, so one can be answered again.
        event.call = call.value_or(calls.empty() ? 0 : calls.back().number);
        if (listener) listener(event);
    }
    void answerSession(SessionPhase phase, std::string userToken = "token") {
        // The token is set or cleared before the event goes out, so a listener that asks
        // accessToken() already sees the new state. Every phase but Login clears it.
        if (phase == SessionPhase::Login) {
            token = SocialAccessToken{.token = userToken, .permissions = granted};
        } else {
            token.reset();
        }
        // `userToken` may be moved only here, since the stored token has taken its copy above. The
        // event carries it in the other phases too.
        answer({.type = SocialEventType::Session, .phase = phase, .token = std::move(userToken)});
    }
    void answerRequest(std::string response, bool isError = false) {
        answer({.type = SocialEventType::Request, .isError = isError, .response = std::move(response)});
    }
    void answerDialog(std::string response, bool isError = false) {
        answer({.type = SocialEventType::Dialog, .isError = isError, .response = std::move(response)});
    }

    [[nodiscard]] std::vector<std::string> kinds() const {
        std::vector<std::string> all;
        // Logins and logouts give their kind, the rest their target: a login followed by a request
        // for "me" gives "login", "me".
        for (const auto& call : calls)
            all.push_back(call.kind == "login" || call.kind == "logout" ? call.kind : call.target);
        return all;
    }

    std::vector<Call> calls;
    std::optional<SocialAccessToken> token;
    /// What a login grants.
    std::vector<std::string> granted{"public_profile"};
    // Empty until setListener() is called; answers sent before that are dropped.
    Listener listener;
    int installsPublished = 0;
};

}  // namespace qz::test
