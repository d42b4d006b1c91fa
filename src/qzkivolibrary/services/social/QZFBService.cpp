/*
 * Turns the social client's answers into entries of a saved store, which tells listeners about
 * changes. start() subscribes to the client's request signals, restores the saved entries and may
 * log in; a finished login leads to a user fetch, and the beginning of a logout empties the store.
 * Fetches write through store() when their answer arrives, and that method drops values that don't
 * count as a result. Their callbacks reach the service through the shared self_ cell, which the
 * destructor sets to null.
 */
#include "qzkivolibrary/services/social/QZFBService.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Print.hpp"

#include <nlohmann/json.hpp>

namespace qz {
namespace {

constexpr std::string_view kUserInfo = "userInfo";
constexpr std::string_view kFriends = "friendsList";
constexpr std::string_view kInbound = "inboundRequests";
constexpr std::string_view kPictures = "pictures";

QZAsyncDataConfig dataConfig(QZFBServiceConfig config) {
    QZAsyncDataConfig data{.filename = std::move(config.filename),
                           .notificationsPrefix = std::move(config.notificationsPrefix),
                           .shouldNotifyNils = true,
                           .staticFields = true};
    // The key doubles as the signal path, so a new key has to join this list to get a path of its
    // own.
    for (const std::string_view key : {kUserInfo, kFriends, kInbound, kPictures})
        data.dataNotifications.emplace(std::string(key), SignalPath{std::string(key)});
    return data;
}

std::string requestId(const Json& request) {
    return fieldOr<std::string>(request, "id", "");
}

/// A request's data as JSON, when it is text that decodes.
std::optional<Json> decodedData(const Json& request) {
    const Json* data = findField(request, "data");
    if (data == nullptr) return std::nullopt;
    // Text holding {"a":1} and a plain object {"a":1} come out equal, so the duplicate search
    // compares content and not spelling. Text that doesn't decode gives no value.
    return data->is_string() ? tryDecodeJson(data->get<std::string>()) : std::optional<Json>(*data);
}

}  // namespace

QZFBService::QZFBService(QZFB& fb, QZNotification& bus, TableStore& store, engine::Engine& engine,
                         AnalyticsSink& analytics, bool dontReconnectOnStart, QZFBServiceConfig config)
    : fb_(fb),
      bus_(bus),
      engine_(engine),
      analytics_(analytics),
      dontReconnectOnStart_(dontReconnectOnStart),
      data_(bus, store, dataConfig(std::move(config))),
      self_(std::make_shared<QZFBService*>(this)) {}

// Callbacks still waiting in the client own a copy of self_, so the cell outlives this object and
// they read null instead of a dangling address.
QZFBService::~QZFBService() {
    *self_ = nullptr;
}

// The listeners must be in place before connect(), or the outcome of the login begun here could go
// unheard.
void QZFBService::start() {
    listeners_.push_back(bus_.registerListener(kQZFBRequestFinished / static_cast<int>(RequestType::Login),
                                               *this, &QZFBService::onLoginFinished));
    listeners_.push_back(bus_.registerListener(kQZFBRequestBegan / static_cast<int>(RequestType::Logout),
                                               *this, [this](const SocialRequest&) { onLogoutBegan(); }));
    data_.restoreLocalData();
    if (fb_.didLogin() && !dontReconnectOnStart_) connect();
}

// Login and logout signals no longer arrive after this, but answers to fetches already under way
// still write, because self_ stays set until destruction.
void QZFBService::stop() {
    listeners_.clear();
    data_.hibernateData();
}

void QZFBService::connect() {
    fb_.login();
}
void QZFBService::disconnect() {
    fb_.logout();
}

void QZFBService::onLoginFinished(const SocialRequest& request, const SocialEvent& event) {
    const bool success = !event.isError;
    // A login that only adds permissions leaves the session alone: success fetches nothing again
    // and a refusal doesn't log out. The signal below is posted in either case.
    if (!request.additionalPermissions) {
        if (success) {
            fetchUserInfo(true);
        } else {
            disconnect();
        }
    }
    bus_.notify(kFacebookServiceLoggedIn, Json(success), "loggedIn");
}

void QZFBService::onLogoutBegan() {
    // Cleared before the signal goes out, so a listener that reads the store on "loggedIn" false
    // no longer finds the old user's data.
    data_.clearLocalDataAndSave();
    bus_.notify(kFacebookServiceLoggedIn, Json(false), "loggedIn");
}

// Strings, numbers and booleans pass, as do filled arrays and filled objects without "isError";
// null, {} and error records are dropped and the old entry stays. An empty array passes only for
// the friends list, where having no friends who play is a real answer.
void QZFBService::store(const std::string& key, const Json& value) {
    const bool plain = value.is_string() || value.is_number() || value.is_boolean();
    const bool record = (value.is_object() && !value.empty() && !value.contains("isError")) ||
                        (value.is_array() && (!value.empty() || key == kFriends));
    if (plain || record) data_.writeLocalDataAndSave(key, value);
}

std::string QZFBService::storedUserId() const {
    return fieldOr<std::string>(data_.getLocalData(std::string(kUserInfo)), "id", "");
}

void QZFBService::broadcastCurrentState() {
    const Json& pictures = data_.getLocalData(std::string(kPictures));
    if (pictures.is_object() && !pictures.empty()) {
        // Picture files lie in the temporary directory and may vanish while their entries stay
        // saved, so entries whose file is missing are left out. The write skips store(), which
        // would refuse the result if no entry survived.
        Json kept = Json::object();
        for (const auto& [user, entry] : pictures.items()) {
            const std::string file = fieldOr<std::string>(entry, "filename", "");
            if (!file.empty() && engine_.files.exists(file, engine::Directory::Temporary)) kept[user] = entry;
        }
        data_.writeLocalDataAndSave(std::string(kPictures), kept);
    }
    data_.notifyAllCurrentData();
}

void QZFBService::fetchUserInfo(bool disconnectOnFailure) {
    fb_.getUserInfo({.callback = [self = self_, disconnectOnFailure](const SocialAnswer& answer) {
        QZFBService* service = *self;
        if (service == nullptr) return;
        // A failed request is recorded as false, since store() would ignore null and keep the
        // earlier user.
        service->store(std::string(kUserInfo), answer.value ? *answer.value : Json(false));
        if (disconnectOnFailure && answer.value == nullptr) service->disconnect();
    }});
}

void QZFBService::fetchInboundRequests(bool filterDuplicatedRequests) {
    fb_.getReceivedRequests({.callback = [self = self_,
                                          filterDuplicatedRequests](const SocialAnswer& answer) {
        QZFBService* service = *self;
        // A failed or empty answer leaves the stored list as it was.
        if (service == nullptr || answer.value == nullptr || answer.value->empty()) return;
        Json requests = *answer.value;
        if (filterDuplicatedRequests) {
            std::map<std::string, std::vector<Json>> stayed;  // sender to the data of the requests kept
            std::vector<std::size_t> duplicates;
            for (std::size_t index = 0; index < requests.size(); ++index) {
                const Json* from = findField(requests[index], "from");
                const std::string sender = from ? fieldOr<std::string>(*from, "id", "") : "";
                const auto data = decodedData(requests[index]);
                auto& kept = stayed[sender];
                // A duplicate has the same sender and equal data as an earlier request, so the
                // first one stays. Requests with no sender id or with undecodable data are never
                // treated as duplicates.
                if (!sender.empty() && data && std::ranges::find(kept, *data) != kept.end()) {
                    duplicates.push_back(index);
                } else if (data) {
                    kept.push_back(*data);
                }
            }
            // Erasing from the back keeps the remaining indices valid: with duplicates 1 and 3,
            // removing 3 first leaves 1 in place, whereas removing 1 first would shift 3 to 2. The
            // copy is taken before the erase because the callback needs the request later.
            for (auto index = duplicates.rbegin(); index != duplicates.rend(); ++index) {
                const Json duplicate = requests[*index];
                requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(*index));
                service->fb_.deleteRequest(requestId(duplicate), [duplicate](const SocialAnswer& deleted) {
                    if (deleted.value == nullptr) printLine("Delete request ERROR " + encodeJson(duplicate));
                });
            }
        }
        Json withData = Json::array();
        for (const Json& request : requests) {
            if (findField(request, "data") != nullptr) {
                withData.push_back(request);
            } else {
                // A request without data is deleted at the service too, and this call also drops
                // it from the list stored earlier.
                service->deleteRequest(request);
            }
        }
        service->store(std::string(kInbound), withData);
    }});
}

void QZFBService::fetchPicture(PictureParams params) {
    const std::optional<std::string> asked = params.userId ? params.userId : std::optional(storedUserId());
    const std::string user = asked.value_or("");
    // Both checks are needed: the set remembers users fetched in this run, but a logout empties
    // the store without emptying the set. Size plays no part, so asking for 80 by 80 after 40 by
    // 40 announces the 40 by 40 entry again unless ignoreSessionCache is set.
    if (!params.ignoreSessionCache && picturesOfThisRun_.contains(user) &&
        findField(data_.getLocalData(std::string(kPictures)), user) != nullptr) {
        // Posted from a timer, so the caller gets its notification after this method has returned.
        repost_ = engine_.timers.after(0, [this] { data_.sendDataNotification(std::string(kPictures)); });
        return;
    }
    fb_.getPicture({.userId = user.empty() ? "me" : user,
                    .requestParams = {.width = params.width, .height = params.height},
                    .callback = [self = self_, user, params](const std::optional<PictureFile>& file) {
                        QZFBService* service = *self;
                        if (service == nullptr || !file || file->filename.empty()) return;
                        // With no user known at the time of asking, the request went out for "me";
                        // the id is looked up again here, as the user record may have arrived
                        // meanwhile.
                        const std::string key = user.empty() ? service->storedUserId() : user;
                        // Works on a copy holding the other users' pictures, so writing the whole
                        // map back keeps them.
                        Json pictures = service->data_.getLocalData(std::string(kPictures));
                        if (!pictures.is_object()) pictures = Json::object();
                        pictures[key] = {{"filename", file->filename},
                                         {"directory", "TemporaryDirectory"},
                                         {"width", jsonNumber(params.width)},
                                         {"height", jsonNumber(params.height)}};
                        service->picturesOfThisRun_.insert(key);
                        service->store(std::string(kPictures), pictures);
                    }});
}

void QZFBService::fetchUserFriendsList(std::vector<std::string> fields) {
    fb_.getUserFriendsWithApp(
        {.fields = std::move(fields), .callback = [self = self_](const SocialAnswer& answer) {
             QZFBService* service = *self;
             // When the permission was refused the stored list stays; any other failure replaces
             // it with false below.
             if (service == nullptr || answer.permissionFailed) return;
             if (answer.value) {
                 service->analytics_.logEvent(
                     "qz_fb_friends", {{"qz_number_of_friends", static_cast<int>(answer.value->size())}});
             }
             service->store(std::string(kFriends), answer.value ? *answer.value : Json(false));
         }});
}

void QZFBService::sendRequest(SocialParams request, AnswerCallback callback) {
    fb_.showRequestDialog(std::move(request), std::move(callback));
}

void QZFBService::deleteRequest(const Json& request, AnswerCallback callback, bool doNotDeleteLocal) {
    if (!request.is_object() || request.empty() || request.contains("isError")) return;
    const std::string id = requestId(request);
    fb_.deleteRequest(id, std::move(callback));
    // The remote deletion is already under way here, and the local entry goes without waiting for
    // its outcome.
    if (doNotDeleteLocal) return;
    Json stored = data_.getLocalData(std::string(kInbound));
    if (!stored.is_array()) return;
    const auto found =
        std::ranges::find_if(stored, [&](const Json& entry) { return requestId(entry) == id; });
    if (found == stored.end()) return;
    stored.erase(found);
    // Written directly, because store() would refuse the empty array left after removing the last
    // request.
    data_.writeLocalDataAndSave(std::string(kInbound), stored);
}

void QZFBService::deleteAllInboundRequests() {
    const Json& stored = data_.getLocalData(std::string(kInbound));
    if (!stored.is_array() || stored.empty()) return;
    for (const Json& request : stored) fb_.deleteRequest(requestId(request));
    data_.writeLocalDataAndSave(std::string(kInbound), Json::array());
}

}  // namespace qz
