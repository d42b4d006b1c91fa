#pragma once

#include "engine/base/Handle.hpp"
#include "engine/net/Http.hpp"
#include "qzkivolibrary/services/social/SocialRequest.hpp"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace qz {
class QZSettingsFile;
}

namespace qz::old::v1 {

struct QZFBConfig {
    std::string appId{};
    /// The application's own access token, which the direct posts carry.
    std::string appToken{};
    /// The graph service, ending in "/". Empty contacts nothing.
    std::string graphBase{};
};

/// Gets what the request collected, or the failure event {isError, response}.
using ResultCallback = std::function<void(const Json& result)>;

/// The first client of the social network: one request at a time, a login before anything else, and list
/// answers collected over their pages. Scores and achievements go straight to the graph service.
class QZFB {
public:
    QZFB(engine::Engine& engine, QZSettingsFile& settings, std::shared_ptr<SocialPlugin> plugin,
         QZFBConfig config);
    QZFB(const QZFB&) = delete;
    QZFB& operator=(const QZFB&) = delete;
    ~QZFB();

    static const std::vector<std::string> defaultPermissions;

    void login(ResultCallback callback = {}, const std::optional<std::vector<std::string>>& permissions = {});
    void logout(ResultCallback callback = {});
    /// Without a callback, a post that succeeds tells the player in an alert.
    void postToWall(SocialParams info, ResultCallback callback = {}, const std::string& userId = "me");
    void postPhotoToWall(SocialParams info, ResultCallback callback = {}, const std::string& userId = "me");
    void postPhotoToUserAlbum(const std::string& description, const std::string& baseDir,
                              const std::string& fileName, ResultCallback callback = {});
    void showDialog();
    void getPlatformInfo();
    void getUserInfo(ResultCallback callback, const std::string& userId = "me");
    void getUserFriends(ResultCallback callback, const std::string& userId = "me");
    void getUserFriendsWithApp(ResultCallback callback, const std::string& userId = "me");
    void likeObject(const std::string& objectId, ResultCallback callback = {});
    void setScore(double score, std::function<void()> callback = {});
    void completeAchievement(const std::string& achievementUrl,
                             std::function<void(bool didComplete)> callback = {});
    [[nodiscard]] bool didLogin() const;
    [[nodiscard]] bool isLoggedIn() const { return loggedIn_; }
    [[nodiscard]] const std::string& userId() const { return userId_; }

    void makeRequest(SocialRequestPtr request);

private:
    void dispatch(const SocialRequestPtr& request);
    void listen(const SocialEvent& event);
    void finish();
    void fail(const SocialRequestPtr& request, const Json& failure);
    void directPost(const std::string& path, std::function<void(const engine::HttpResponse&)> done);
    void withUserId(std::function<void()> then);
    SocialRequestPtr graph(std::string path, std::string method, ResultCallback callback,
                           ResponseProcessor processor);

    engine::Engine& engine_;
    QZSettingsFile& settings_;
    std::shared_ptr<SocialPlugin> plugin_;
    QZFBConfig config_;
    RequestLine line_;
    PageCollector buffer_;
    std::unique_ptr<Json> plainBuffer_;  // a record answer; null while the buffer is the list
    std::map<const SocialRequest*, ResultCallback> callbacks_;
    bool loggedIn_ = false;
    std::string userId_;
    std::map<int, engine::Handle> handles_;
    int nextHandle_ = 0;
};

/// The text with the values of `token` and `access_token` masked, in JSON fields and in addresses.
[[nodiscard]] std::string maskTokens(std::string text);

}  // namespace qz::old::v1
