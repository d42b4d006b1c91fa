#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "engine/base/Handle.hpp"
#include "engine/display/Node.hpp"
#include "engine/io/Directory.hpp"
#include "qzkivolibrary/services/rating/QZRate.hpp"
#include "qzkivolibrary/services/social/NativeShare.hpp"
#include "qzkivolibrary/services/social/SocialPlugin.hpp"
#include "qzkivolibrary/services/wpwrappers/WPHost.hpp"

namespace engine {
class Engine;
}

// On Windows Phone the app's native host answers, through named events, what other platforms reach through
// plugins. Each bridge keeps the calling convention of the plugin that it stands in for.

namespace qz {

/// The store's rating page: whether the player went to rate, which nothing answering means not.
class WPRateWrapper final : public WPRate {
public:
    explicit WPRateWrapper(engine::RuntimeEvents& events) : host_(events) {}

    bool rate() override { return truthy(host_.call("WP8-rateApp")); }

private:
    WPHost host_;
};

/// The device's anonymous id, or nothing when the host does not answer with a text.
[[nodiscard]] std::optional<std::string> wpAnonymousId(engine::RuntimeEvents& events);

/// Shares a message, a link and the file name of an image; the first argument is ignored.
void wpShare(engine::RuntimeEvents& events, std::string_view message, std::string_view url,
             const std::optional<ShareImage>& image);

/// Local notifications, titled with the app's name.
class WPLocalNotifications {
public:
    WPLocalNotifications(engine::RuntimeEvents& events, std::string appName)
        : host_(events), appName_(std::move(appName)) {}

    /// `when` is a number of seconds from now, or a broken-down date in coordinated universal time. Only the
    /// alert of `options` goes. Answers with the host's answer, the notification's id. Throws for a `when`
    /// of another type.
    std::optional<Json> scheduleNotification(const Json& when, const Json& options);
    /// Without an id, every notification goes.
    std::optional<Json> cancelNotification(const std::optional<Json>& notificationId);

private:
    WPHost host_;
    std::string appName_;
};

/// The social network, through the host. The host's results come back as listener events, which are
/// counted as answers to the latest call.
class WPFacebookWrapper final : public SocialPlugin {
public:
    static constexpr const char* kListenerEvent = "WP8-WPFacebookWrapper.listener";

    explicit WPFacebookWrapper(engine::RuntimeEvents& events);

    void login(SocialCall call, std::string_view appId, const std::vector<std::string>& permissions) override;
    void logout(SocialCall call) override;
    void request(SocialCall call, std::string_view path, std::string_view method,
                 const SocialParams& params) override;
    void showDialog(SocialCall call, std::string_view action, const SocialParams& params) override;
    [[nodiscard]] std::optional<SocialAccessToken> accessToken() const override;
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void publishInstall() override {}

private:
    WPHost host_;
    Listener listener_;
    SocialCall lastCall_ = 0;
    engine::Handle hostListener_;
};

/// Screen captures into files, which the host writes when it can: it is asked every frame until it answers
/// yes. Background rendering is off while a capture waits.
class WPDisplayWrapper {
public:
    using Callback = std::function<void()>;

    /// Starts listening to the frames.
    explicit WPDisplayWrapper(engine::Engine& engine);

    void captureScreenToFile(const std::string& filename, Callback callback);
    /// The region in device pixels; all zeros asks for the whole screen.
    void captureScreenRegionToFile(const std::string& filename, engine::Box region, Callback callback);
    /// Captures what `bounds` (content units, the screen's when nothing) covers into `filename` of `baseDir`.
    void save(std::optional<engine::Box> bounds, const std::optional<std::string>& filename,
              engine::Directory baseDir);
    /// Calls `callback` once the file of the last `save` has been written, now if it already has.
    void waitForFile(Callback callback);
    [[nodiscard]] bool isFileAvailable() const { return fileAvailable_; }
    /// What the screen shows in `bounds` (content units) now, as a picture anchored at its top-left corner
    /// and placed there, in no group yet. The engine keeps no photo album, so `saveToAlbum` asks for nothing
    /// more.
    [[nodiscard]] engine::NodePtr captureBounds(engine::Box bounds, bool saveToAlbum = false) const;
    [[nodiscard]] bool isPending() const { return pending_; }

    void start();
    void stop() { frameListener_ = {}; }

private:
    void tryCapture();
    void setBackgroundRendering(bool enable) const;

    engine::Engine& engine_;
    WPHost host_;
    bool pending_ = false;
    std::string path_;
    engine::Box region_{};
    Callback done_;
    bool fileAvailable_ = false;
    Callback waiting_;
    engine::Handle frameListener_;
};

}  // namespace qz
