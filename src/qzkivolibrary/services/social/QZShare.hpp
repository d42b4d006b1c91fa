#pragma once

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/services/social/NativeShare.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace qz {

class QZFB;
class QZI18n;
struct Platform;

struct QZShareConfig {
    /// The link shared when none is given: the maker's home page.
    std::string homePage{};
    /// The app's name when none is given.
    std::string appName{};
};

/// What to share. `message` is a localisation key, filled with `messageOptions`.
struct ShareRequest {
    std::optional<std::string> message{};
    std::map<std::string, std::string, std::less<>> messageOptions{};
    std::optional<ShareImage> image{};
    std::optional<std::string> url{};
    std::optional<std::string> link{};
    std::optional<std::string> caption{};
    std::optional<std::string> appName{};
    std::string serviceName{};
    std::vector<std::string> hashtags{};
};

/// Shares a message, a link and an image through the platform's share sheet, or else as a post on the social
/// network, whose outcome an alert tells.
class QZShare {
public:
    QZShare(engine::Engine& engine, QZFB& fb, const QZI18n& i18n, const Platform& platform,
            std::shared_ptr<NativeSharePlugin> plugin, QZShareConfig config);

    /// Shares on the next frame. Throws then for a share without a message or an image.
    void share(ShareRequest request);

private:
    void shareNow(const ShareRequest& request);

    engine::Engine& engine_;
    QZFB& fb_;
    const QZI18n& i18n_;
    const Platform& platform_;
    std::shared_ptr<NativeSharePlugin> plugin_;
    QZShareConfig config_;
    std::vector<engine::Handle> pending_;
    engine::Handle alert_;
};

}  // namespace qz
