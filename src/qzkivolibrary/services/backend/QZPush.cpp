/*
 * Sends the device's push token to a push service and turns received alerts into links, both from
 * one notification listener. A remote alert opens its link at once while the application is
 * suspended; otherwise an alert box asks first.
 */
#include "qzkivolibrary/services/backend/QZPush.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/net/Digests.hpp"
#include "qzkivolibrary/core/Url.hpp"

namespace qz {
namespace {

const std::regex kWebLink{R"(http://\S+)"};

}  // namespace

// `linkRule_` is built from `config_` because the parameter has been moved from by then. A
// malformed pattern throws `std::regex_error`.
QZPush::QZPush(engine::Engine& engine, QZPushConfig config)
    : engine_(engine), config_(std::move(config)), linkRule_(config_.linkRegex) {
    init();
}

void QZPush::init() {
    listeners_.push_back(engine_.notifications.received.listen(
        [this](const engine::NotificationEvent& event) { onNotification(event); }));
}

void QZPush::onNotification(const engine::NotificationEvent& event) {
    using Type = engine::NotificationEvent::Type;
    if (event.type == Type::RemoteRegistration && !event.token.empty()) registerToken(event.token);
    if (event.type == Type::Remote) receivedNotification(event.content.alert, !engine_.isSuspended());
}

/// The answer does not matter: a token that did not reach the service is sent again at the next start.
void QZPush::registerToken(const std::string& token) {
    if (config_.apiUrl.empty()) return;
    // Finished requests are swept out before the next one is added.
    std::erase_if(requests_, [](const engine::Handle& request) { return !request.active(); });
    requests_.push_back(engine_.http.request(
        {.url = config_.apiUrl + "/api/device_tokens/" + urlEscape(token),
         .method = engine::HttpMethod::Put,
         .headers = {{"Authorization", "Basic " + engine::base64(config_.appKey + ":" + config_.appSecret)}}},
        [](const engine::HttpResponse&) {}));
}

void QZPush::receivedNotification(std::string_view alert, bool active) {
    if (!active) {
        open(alert);
        return;
    }
    // The answer comes after `alert` may have gone, so the callback takes its own copy of the
    // text.
    alert_ = engine_.alerts.show(
        {.title = "Push Alert", .message = std::string(alert), .buttons = {"Close", "View"}},
        [this, text = std::string(alert)](std::optional<std::size_t> button) {
            if (button == 1) open(text);
        });
}

// A web link in the alert wins over the configured rule. If the rule matches "Daily Quiz", the
// result is `linkBaseURL` followed by "daily-quiz"; each whitespace character gives one hyphen, so
// a double space gives two. No match gives an empty string, which `open` ignores.
std::string QZPush::linkIn(std::string_view alert) const {
    std::match_results<std::string_view::const_iterator> match;
    if (std::regex_search(alert.begin(), alert.end(), match, kWebLink)) return match.str();
    if (!std::regex_search(alert.begin(), alert.end(), match, linkRule_)) return {};
    std::string phrase = match.str();
    // `isspace` and `tolower` are undefined for negative values, hence the `unsigned char`
    // parameters.
    std::ranges::replace_if(
        phrase, [](unsigned char c) { return std::isspace(c) != 0; }, '-');
    std::ranges::transform(phrase, phrase.begin(), [](unsigned char c) { return std::tolower(c); });
    return config_.linkBaseURL + phrase;
}

void QZPush::open(std::string_view alert) const {
    if (const std::string link = linkIn(alert); !link.empty()) engine_.urls.open(link);
}

}  // namespace qz
