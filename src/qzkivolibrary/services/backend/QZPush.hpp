#pragma once

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
struct NotificationEvent;
}  // namespace engine

namespace qz {

struct QZPushConfig {
    /// The push service's API, which learns the device's token. Empty contacts nothing.
    std::string apiUrl{};
    std::string appKey{};
    std::string appSecret{};
    /// What a "try" phrase of a message is appended to.
    std::string linkBaseURL{};
    /// Finds the phrase: by default "try" in any case and a blank, up to the first punctuation.
    std::string linkRegex = "[Tt][Rr][Yy] [^[:punct:]]*";
};

/// Registers the device's push token with the push service, and opens the link that a push message names.
class QZPush {
public:
    /// Throws `std::regex_error` for a link rule that is no regular expression.
    QZPush(engine::Engine& engine, QZPushConfig config);

    /// Listens to the notifications; a second call listens twice.
    void init();
    /// While the app is in front, an alert asks first; otherwise the link opens at once.
    void receivedNotification(std::string_view alert, bool active);

    /// The address that a message's text leads to, or nothing.
    [[nodiscard]] std::string linkIn(std::string_view alert) const;

private:
    void onNotification(const engine::NotificationEvent& event);
    void registerToken(const std::string& token);
    void open(std::string_view alert) const;

    engine::Engine& engine_;
    QZPushConfig config_;
    std::regex linkRule_;
    std::vector<engine::Handle> listeners_;
    std::vector<engine::Handle> requests_;
    engine::Handle alert_;
};

}  // namespace qz
