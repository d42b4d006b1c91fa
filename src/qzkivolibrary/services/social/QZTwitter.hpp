#pragma once

#include "qzkivolibrary/services/social/NativeShare.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class UrlOpener;
}

namespace qz {

class QZAnalytics;
struct Platform;

struct QZTwitterConfig {
    /// The short-message network's web address, without a final "/". Empty opens nothing.
    std::string webBase{};
};

/// Whether the outcome of a tweet is known, and then whether it failed.
struct TweetResult {
    bool traceable = false;
    bool isError = false;
};

/// Posts a message on the short-message network: through the share popup on iOS, through the network's web
/// intent page elsewhere.
class QZTwitter {
public:
    QZTwitter(const engine::UrlOpener& urls, QZAnalytics& analytics, const Platform& platform,
              std::shared_ptr<NativeSharePlugin> plugin, QZTwitterConfig config);

    struct TweetParams {
        std::optional<std::string> message{};
        std::optional<std::string> url{};
        std::vector<std::string> hashtags{};
        std::function<void(const TweetResult& result)> callback{};
    };

    /// Whether `tweet` learns if the message was sent.
    [[nodiscard]] bool canTraceTweet() const;
    void tweet(const TweetParams& params);
    /// The web intent page for the message: "/intent/tweet" and its query.
    [[nodiscard]] std::string intentAddress(const TweetParams& params) const;

private:
    const engine::UrlOpener& urls_;
    QZAnalytics& analytics_;
    const Platform& platform_;
    std::shared_ptr<NativeSharePlugin> plugin_;
    QZTwitterConfig config_;
};

}  // namespace qz
