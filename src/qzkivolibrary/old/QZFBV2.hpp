#pragma once

#include "qzkivolibrary/services/social/PictureCache.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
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
class ErrorSink;
class QZAnalytics;
class QZSettingsFile;
}  // namespace qz

namespace qz::old::v2 {

struct QZFBConfig {
    std::string appId{};
    /// Milliseconds before any request, a dialog too, gives up.
    double timeoutTime = 300'000;
    /// The graph service, ending in "/". Empty contacts nothing.
    std::string graphBase{};
};

/// How a login ended: with the granted permissions, or with the event that failed it.
struct LoginResult {
    bool success = false;
    const Json* permissions = nullptr;
    SocialEvent event{};
};
using LoginCallback = std::function<void(const LoginResult& result)>;
/// The value, or null for a failure.
using ValueCallback = std::function<void(const Json* value)>;

/// The second client of the social network: each request names the permissions that it needs, which are
/// asked for in a login before it is sent; every request has a time-out, and urgent ones go first.
class QZFB {
public:
    QZFB(engine::Engine& engine, QZSettingsFile& settings, QZAnalytics& analytics, ErrorSink& errors,
         std::shared_ptr<SocialPlugin> plugin, QZFBConfig config);
    QZFB(const QZFB&) = delete;
    QZFB& operator=(const QZFB&) = delete;
    ~QZFB();

    static const std::vector<std::string> defaultPermissions;
    static const PermissionTable permissionsTable;

    void login(const std::optional<std::vector<std::string>>& permissions = {}, LoginCallback callback = {});
    void logout(SocialCallback callback = {});
    void getPermissions(const std::string& userId, bool invalidateCache, bool queuePush,
                        ValueCallback callback);
    [[nodiscard]] bool isLoggedIn() const;
    [[nodiscard]] bool didLogin() const;
    [[nodiscard]] bool hasPermissions(const std::vector<std::string>* permissions) const;
    [[nodiscard]] bool hasPermissionsForRequest(std::string_view operation) const;

    void makeRequest(SocialRequestPtr request);

    // Operations. User ids default to "me".

    void postToWall(SocialParams requestParams, SocialCallback callback = {});
    void postPhotoToWall(SocialParams requestParams, SocialCallback callback = {});
    void postPhotoToUserAlbum(SocialParams requestParams, SocialCallback callback = {});
    void showDialog(SocialParams requestParams, SocialCallback callback = {});
    void showMessageDialog(SocialParams requestParams, SocialCallback callback = {});
    /// Gets the answer's text, or null for an error.
    void showRequestDialog(SocialParams requestParams, ValueCallback callback = {});
    void getPlatformInfo();
    void getUserInfo(const std::string& userId, ValueCallback callback);

    struct FriendsParams {
        std::string userId = "me";
        std::vector<std::string> fields{};
        EntryFilters filters{};
        /// The friends, null for a failed request; {isError} when the login that it needed failed.
        std::function<void(const Json* friends, bool permissionFailed)> callback{};
    };
    void getUserFriends(FriendsParams params);
    void getUserFriendsWithApp(FriendsParams params);
    void setScore(const std::string& userId, double score, SocialCallback callback = {});
    void getScore(const std::string& userId, ValueCallback callback);
    void deleteScore(const std::string& userId, SocialCallback callback = {});
    void getReceivedRequests(const std::string& userId, const std::vector<std::string>& fields,
                             ValueCallback callback);
    /// `requestId` empty: the callback gets nothing at once.
    void deleteRequest(const std::string& requestId, ValueCallback callback = {});

    struct PictureParams {
        std::string userId = "me";
        std::optional<std::string> type{};
        std::optional<double> width{};
        std::optional<double> height{};
        SocialParams other{};
        bool invalidateCache = false;
    };
    void getPicture(PictureParams params,
                    std::function<void(const std::optional<PictureFile>& file)> callback);
    void getUserListPictures(const Json& userList, const PictureParams& requestParams,
                             std::function<void(const std::vector<UserPicture>& pictures)> callback);

private:
    class Impl;
    void guarded(std::string_view operation, std::function<void()> act, std::function<void()> fail);

    std::unique_ptr<Impl> impl_;
};

}  // namespace qz::old::v2
