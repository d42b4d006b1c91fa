#pragma once

#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/services/social/PictureCache.hpp"
#include "qzkivolibrary/services/social/SocialRequest.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qz {

struct CoreContext;
class QZActivityIndicator;
class QZAnalytics;
class QZI18n;
class QZSettingsFile;

struct QZFBConfig {
    /// Milliseconds before a login, a logout or a graph request that has no answer gives up.
    double timeoutTime = 30'000;
    std::string appId{};
    /// The graph service, ending in "/". Empty contacts nothing.
    std::string graphBase{};
    /// The maker's page on the social network.
    std::string pageId{};
    std::string pageUrl{};
    bool dontReconnectOnStart = false;
};

/// Posted each time a request is dispatched to the plugin; the request type follows as the third word.
inline const Signal<void(const SocialRequest& request)> kQZFBRequestBegan{"QZFB", "requestBegan"};
/// Posted once when a request finishes, after its callback.
inline const Signal<void(const SocialRequest& request, const SocialEvent& event)> kQZFBRequestFinished{
    "QZFB", "requestFinished"};

/// What an operation that reads a record or a list delivers: the value, null when its request failed, and
/// whether it failed already in the login that it needed.
struct SocialAnswer {
    const Json* value = nullptr;
    bool permissionFailed = false;
};
using AnswerCallback = std::function<void(const SocialAnswer& answer)>;

/// The texts of a wall post, as localisation keys, and whatever else the feed dialog takes.
struct WallPost {
    std::optional<std::string> name{};
    std::optional<std::string> caption{};
    std::optional<std::string> description{};
    std::map<std::string, std::string, std::less<>> captionOptions{};
    std::map<std::string, std::string, std::less<>> descriptionOptions{};
    SocialParams other{};
};

/// The picture asked for: by `type`, or by size in content units; `other` are further picture parameters.
struct PictureParams {
    std::optional<std::string> type{};
    std::optional<double> width{};
    std::optional<double> height{};
    SocialParams other{};
};

/// The client of the social network. Every call that reaches the plugin passes through one line: one request
/// is current and the others wait. It logs in on demand, asks for missing permissions once per request, and
/// gives up on requests that get no answer in time.
class QZFB {
public:
    /// `plugin` may be null: then every request fails.
    QZFB(const CoreContext& core, QZSettingsFile& settings, QZAnalytics& analytics,
         const QZActivityIndicator& indicator, const QZI18n& i18n, QZFBConfig config,
         std::shared_ptr<SocialPlugin> plugin);
    QZFB(const QZFB&) = delete;
    QZFB& operator=(const QZFB&) = delete;
    ~QZFB();

    static inline const std::vector<std::string> basicPermissions{"public_profile"};
    static const PermissionTable permissionsTable;

    struct LoginParams {
        std::optional<std::vector<std::string>> permissions{};
        SocialCallback callback{};
        bool blockInterface = false;
        bool queuePush = false;
        bool additionalPermissions = false;
    };
    void login(const LoginParams& params);
    void login() { login(LoginParams{}); }
    void logout(SocialCallback callback = {});
    [[nodiscard]] std::optional<SocialAccessToken> getAccessToken() const;
    [[nodiscard]] bool isLoggedIn() const { return getAccessToken().has_value(); }
    [[nodiscard]] bool didLogin() const;

    void makeRequest(SocialRequestPtr request);
    [[nodiscard]] bool hasPermissionsForRequest(std::string_view operation) const;
    [[nodiscard]] std::vector<std::string> getPermissionsForRequest(std::string_view operation) const;
    /// No list counts as granted.
    [[nodiscard]] bool hasPermissions(const std::vector<std::string>* permissions) const;

    // Operations.

    struct PermissionsParams {
        std::string userId = "me";
        bool invalidateCache = false;
        bool queuePush = false;
        SocialCallback callback{};
    };
    void getPermissions(const PermissionsParams& params);

    struct UserParams {
        std::string userId = "me";
        AnswerCallback callback{};
    };
    void getUserInfo(UserParams params);
    void getScore(UserParams params);

    struct FriendsParams {
        std::string userId = "me";
        bool friendsWithoutApp = false;
        std::vector<std::string> fields{};
        EntryFilters filters{};
        AnswerCallback callback{};
    };
    void getUserFriends(FriendsParams params);
    void getUserFriendsWithApp(FriendsParams params) { getUserFriends(std::move(params)); }
    void getUserFriendsWithoutApp(FriendsParams params);

    struct ScoreParams {
        std::string userId = "me";
        double score = 0;
        SocialCallback callback{};
    };
    void setScore(ScoreParams params);
    void deleteScore(ScoreParams params);

    struct ReceivedRequestsParams {
        std::string userId = "me";
        std::vector<std::string> fields{};
        AnswerCallback callback{};
    };
    void getReceivedRequests(ReceivedRequestsParams params);

    /// `requestId` empty: the callback gets nothing at once.
    void deleteRequest(const std::string& requestId, AnswerCallback callback = {});

    void showRequestDialog(SocialParams requestParams, AnswerCallback callback = {});
    void showInviteFriendsWithoutAppDialog(SocialParams requestParams, SocialCallback callback = {});

    struct PostParams {
        WallPost requestParams{};
        SocialCallback callback{};
        bool blockInterface = true;
        std::string analytics = "QZ-Post to Wall";
        std::string omniataAnalytics = "qz_fb_post_to_wall";
    };
    /// Throws unless the post has a name, a caption and a description.
    void postToWall(PostParams params);
    void postPhotoToWall(PostParams params) { postToWall(std::move(params)); }

    struct DialogParams {
        SocialParams requestParams{};
        SocialCallback callback{};
        bool blockInterface = false;
        std::string analytics{};
    };
    struct AlbumParams {
        SocialParams requestParams{};
        SocialCallback callback{};
        bool blockInterface = true;
        std::string analytics = "QZ-Post Photo to Album";
    };
    void postPhotoToUserAlbum(AlbumParams params);
    void showDialog(DialogParams params);
    /// `analytics` defaults to "QZ-Send Message".
    void showMessageDialog(DialogParams params);
    void getPlatformInfo();

    struct GetPictureParams {
        std::string userId = "me";
        PictureParams requestParams{};
        bool invalidateCache = false;
        std::function<void(const std::optional<PictureFile>& picture)> callback{};
    };
    void getPicture(GetPictureParams params);
    /// `userList` is a list of records with an `id`.
    void getUserListPictures(const Json& userList, PictureParams requestParams,
                             std::function<void(const std::vector<UserPicture>& pictures)> callback);

    void setEnableScoreSync(bool enabled, std::function<void(bool enabled)> callback);
    [[nodiscard]] bool getEnableScoreSync() const;
    [[nodiscard]] std::string getStoreName() const;
    [[nodiscard]] std::string getSupportedDevices() const;
    void openQuillmarkFBPage() const;
    /// The achievements reporter asks for this; the social network takes no achievements from this client.
    void completeAchievement(std::string_view /*achievementUrl*/) const {}

private:
    class Impl;
    void withPermissions(std::string_view operation, const SocialRequestPtr& request,
                         std::function<void()> onFailure);

    std::unique_ptr<Impl> impl_;
};

}  // namespace qz
