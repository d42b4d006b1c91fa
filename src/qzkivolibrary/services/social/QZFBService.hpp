#pragma once

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/social/QZFB.hpp"
#include "qzkivolibrary/storage/QZAsyncData.hpp"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace qz {

class AnalyticsSink;
class TableStore;

struct QZFBServiceConfig {
    std::string filename = "qzfbservice.json";
    SignalPath notificationsPrefix{"kFacebookService"};
};

/// Each key of the service's store, with its value and key; a key without a value posts null.
inline const Signal<void(const Json& value, const std::string& key)> kFacebookService{"kFacebookService"};
/// After every finished login, and with false when a logout begins.
inline const Signal<void(const Json& success, const std::string& key)> kFacebookServiceLoggedIn{
    "kFacebookService", "loggedIn"};

/// Keeps the player's social data (the user, the friends who play, the received app requests and the
/// profile pictures) in a saved store that announces every change, and follows the client's logins.
class QZFBService {
public:
    QZFBService(QZFB& fb, QZNotification& bus, TableStore& store, engine::Engine& engine,
                AnalyticsSink& analytics, bool dontReconnectOnStart, QZFBServiceConfig config = {});
    QZFBService(const QZFBService&) = delete;
    QZFBService& operator=(const QZFBService&) = delete;
    ~QZFBService();

    void start();
    void stop();
    void connect();
    void disconnect();
    void broadcastCurrentState();

    void fetchUserInfo(bool disconnectOnFailure = false);
    void fetchInboundRequests(bool filterDuplicatedRequests = false);

    struct PictureParams {
        std::optional<std::string> userId{};  ///< the stored user's when absent
        double width = 40;                    ///< content units
        double height = 40;
        bool ignoreSessionCache = false;
    };
    void fetchPicture(PictureParams params);
    void fetchUserFriendsList(std::vector<std::string> fields = {});

    void sendRequest(SocialParams request, AnswerCallback callback = {});
    /// `request` is a received app request with its `id`.
    void deleteRequest(const Json& request, AnswerCallback callback = {}, bool doNotDeleteLocal = false);
    void deleteAllInboundRequests();

    [[nodiscard]] const QZAsyncData& data() const { return data_; }

private:
    void onLoginFinished(const SocialRequest& request, const SocialEvent& event);
    void onLogoutBegan();
    /// Stores the result by the rule of what counts as one.
    void store(const std::string& key, const Json& value);
    [[nodiscard]] std::string storedUserId() const;

    QZFB& fb_;
    QZNotification& bus_;
    engine::Engine& engine_;
    AnalyticsSink& analytics_;
    bool dontReconnectOnStart_;
    QZAsyncData data_;
    std::set<std::string> picturesOfThisRun_;
    std::vector<Subscription> listeners_;
    std::shared_ptr<QZFBService*> self_;  // answers that come after the service has gone find null
    engine::Handle repost_;
};

}  // namespace qz
