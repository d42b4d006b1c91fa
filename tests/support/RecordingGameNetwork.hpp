/*
 * Writes each call down as a short line of text and queues the listeners, so that a test can
 * answer them one by one in the order they came. init() and request() fill the same queue, and
 * answer() takes from its front. Nothing is answered from within a call.
 */
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/format.h>

#include "qzkivolibrary/services/gamenetwork/GameNetworkPlugin.hpp"

namespace qz::test {

/// Plays a game network: it writes down every call, and answers only when told to, so that a test decides
/// whether an answer is a success, a failure or late.
class RecordingGameNetwork final : public GameNetworkPlugin {
public:
    void init(GameNetworkProvider provider, Listener listener) override {
        calls.push_back(provider == GameNetworkProvider::GameCenter ? "init gamecenter" : "init google");
        // The listener of init() waits in line with those of the requests: it must be answered
        // first if init() came first.
        pending.push_back(std::move(listener));
    }

    void request(const GameNetworkRequest& request, Listener onResult) override {
        // The visitor picks its text by the type of request held, at compile time, so each branch
        // may use fields that only its own type has.
        calls.push_back(std::visit(
            [](const auto& sent) -> std::string {
                using Sent = std::decay_t<decltype(sent)>;
                if constexpr (std::is_same_v<Sent, GameNetworkLogin>) return "login";
                if constexpr (std::is_same_v<Sent, GameNetworkLogout>) return "logout";
                if constexpr (std::is_same_v<Sent, GameNetworkUnlockAchievement>) {
                    return fmt::format("unlock {} {}", sent.identifier, sent.showsCompletionBanner);
                }
                if constexpr (std::is_same_v<Sent, GameNetworkResetAchievements>) return "reset";
                if constexpr (std::is_same_v<Sent, GameNetworkSetHighScore>) {
                    return fmt::format("score {} {}", sent.category, sent.value);
                }
            },
            request));
        // A request without a listener is noted but queues nothing, so `calls` and `pending` need
        // not match in length.
        if (onResult) pending.push_back(std::move(onResult));
    }

    bool isConnected() override { return connected; }

    void show(const GameNetworkScreen& screen) override {
        if (const auto* boards = std::get_if<GameNetworkLeaderboardsScreen>(&screen)) {
            // Without a category the text still ends in a blank: "show leaderboards ".
            calls.push_back(fmt::format("show leaderboards {}", boards->category.value_or("")));
        } else {
            calls.push_back("show achievements");
        }
    }

    /// Answers the oldest call that waits.
    void answer(GameNetworkResult result = {}) {
        // Needs a waiting listener. It leaves the queue before it runs, so a request that it makes
        // in turn lines up behind the others and is not answered here.
        Listener listener = std::move(pending.front());
        pending.pop_front();
        listener(result);
    }

    // Hands over the calls noted so far and starts afresh, so that the next check sees only newer
    // ones.
    std::vector<std::string> takeCalls() { return std::exchange(calls, {}); }

    std::vector<std::string> calls;
    std::deque<Listener> pending;
    bool connected = false;
};

}  // namespace qz::test
