/*
 * Sends a tweet by one of two routes and reports what can be known of it. Each call is first
 * counted in the analytics, whatever happens next. With iOS and a plugin, the popup's answer
 * reaches the callback later; otherwise the address built by `intentAddress` is opened and the
 * callback runs before `tweet` returns.
 */
#include "qzkivolibrary/services/social/QZTwitter.hpp"

#include "engine/native/UrlOpener.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"

#include <fmt/format.h>

namespace qz {

QZTwitter::QZTwitter(const engine::UrlOpener& urls, QZAnalytics& analytics, const Platform& platform,
                     std::shared_ptr<NativeSharePlugin> plugin, QZTwitterConfig config)
    : urls_(urls),
      analytics_(analytics),
      platform_(platform),
      plugin_(std::move(plugin)),
      config_(std::move(config)) {}

bool QZTwitter::canTraceTweet() const {
    return platform_.ios;
}

std::string QZTwitter::intentAddress(const TweetParams& params) const {
    std::vector<std::string> query;
    if (params.message) query.push_back("text=" + urlEscape(*params.message));
    if (params.url) query.push_back("url=" + urlEscape(*params.url));
    if (!params.hashtags.empty()) {
        std::vector<std::string> tags;
        // Each tag is escaped by itself before joining, so that the commas between tags stay
        // separators: "a&b" and "c" give "hashtags=a%26b,c".
        for (const auto& tag : params.hashtags) tags.push_back(urlEscape(tag));
        query.push_back(fmt::format("hashtags={}", fmt::join(tags, ",")));
    }
    std::string address = config_.webBase + "/intent/tweet";
    if (!query.empty()) address += fmt::format("?{}", fmt::join(query, "&"));
    return address;
}

void QZTwitter::tweet(const TweetParams& params) {
    analytics_.sendSocialHit("Twitter", "QZ-Post Tweet");
    if (platform_.ios && plugin_) {
        plugin_->showSocialPopup("twitter", params.message.value_or(""), params.url.value_or(""), {},
                                 params.hashtags, [callback = params.callback](std::string_view action) {
                                     if (callback) callback({.traceable = true, .isError = action != "sent"});
                                 });
        return;
    }
    if (!config_.webBase.empty()) urls_.open(intentAddress(params));
    // This runs even when no address was opened; `isError` stays false and means nothing while
    // `traceable` is false.
    if (params.callback) params.callback({.traceable = false});
}

}  // namespace qz
