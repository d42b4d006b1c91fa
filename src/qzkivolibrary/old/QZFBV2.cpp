/*
 * Talks to the social network through a plugin that answers by events, with one request out at a
 * time and the others waiting in line_. The public operations build a SocialRequest and give it to
 * makeRequest, which first puts a login in front of it when there is no session or a permission is
 * missing. Answers come back through listen, are decoded or gathered page by page in process, and
 * end in finish, which starts the next request and then runs the callback. Operations whose path
 * carries the access token go through guarded, so that the token is there before the path is
 * built. Login state, granted permissions and caches live in Impl and are dropped together when
 * the session ends.
 */
#include "qzkivolibrary/old/QZFBV2.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace qz::old::v2 {
namespace {

// Set when a session opens and unset when one ends or fails. It is kept in the settings, so it
// tells of a login from an earlier run as well.
constexpr std::string_view kDidLoginKey = "kQZFBDidLogin";

// Each name is escaped before joining, so the commas between names stay plain separators while a
// comma inside a name does not split it. An empty list gives an empty string.
std::string joinedEscaped(const std::vector<std::string>& names) {
    std::vector<std::string> escaped;
    for (const auto& name : names) escaped.push_back(urlEscape(name));
    return fmt::format("{}", fmt::join(escaped, ","));
}

}  // namespace

// Asked for by login() when the caller gives no list at all; an empty list given on purpose is
// kept empty.
const std::vector<std::string> QZFB::defaultPermissions{"basic_info", "user_likes", "friends_likes",
                                                        "publish_stream", "publish_actions"};

// Keyed by the operation names that the methods below pass as strings, so a key and its uses must
// change together. The same entry serves twice: guarded checks it before a path is built, and
// makeRequest checks the copy that the request carries.
const PermissionTable QZFB::permissionsTable{
    {"getUserInfo", {"basic_info"}},
    {"getUserFriends", {"basic_info", "user_friends"}},
    {"postPhotoToUserAlbum", {"basic_info", "photo_upload"}},
    {"postToWall", {"basic_info", "publish_stream"}},
    {"showDialog", {"basic_info", "publish_stream"}},
    {"showMessageDialog", {"basic_info", "publish_stream"}},
    {"setScore", {"basic_info", "publish_actions"}},
    {"deleteScore", {"basic_info", "publish_actions"}},
    {"deleteRequest", {"basic_info", "publish_actions"}},
};

// Holds the session state and drives the request line. A request is in one of three places:
// current, waiting in line_, or held by the callback of a login that must succeed before it can go
// out.
class QZFB::Impl {
public:
    Impl(QZFB& owner, engine::Engine& engine, QZSettingsFile& settings, QZAnalytics& analytics,
         ErrorSink& errors, std::shared_ptr<SocialPlugin> plugin, QZFBConfig config)
        : owner_(owner),
          engine_(engine),
          settings_(settings),
          analytics_(analytics),
          errors_(errors),
          plugin_(std::move(plugin)),
          config_(std::move(config)),
          collector_(config_.graphBase, NextPagePath::RestAndAmpersand),
          pictures_(engine.files, engine.http) {
        // The listener captures this object, which is why the destructor takes it off again and
        // why copying is forbidden.
        if (plugin_) plugin_->setListener([this](const SocialEvent& event) { listen(event); });
    }

    // The plugin is shared and may outlive this object, so an event arriving later must find no
    // listener that points here.
    ~Impl() {
        if (plugin_) plugin_->setListener({});
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    bool loggedIn = false;
    std::string token;
    // Names granted to the current user, refilled after each successful login by
    // refreshPermissions. It is what hasPermissions compares with.
    std::vector<std::string> granted;
    // Permission data by user id. Callbacks of getPermissions receive pointers into this map, good
    // until the entry is erased or replaced.
    std::map<std::string, Json> permissionsCache;
    // Success callbacks of logins under way, by the address of their request. finish erases the
    // entry, so that a later request at the same address cannot pick up an old callback.
    std::map<const SocialRequest*, LoginCallback> loginCallbacks;

    engine::Engine& engine() { return engine_; }
    QZAnalytics& analytics() { return analytics_; }
    QZSettingsFile& settings() { return settings_; }
    PictureCache& pictures() { return pictures_; }

    // Sends the request, lets it wait, or holds it back behind a login. The same request can pass
    // through here several times: after waiting, after a login and for each further page. A null
    // request is ignored, which lets finish hand over an empty line's next request unchecked.
    void makeRequest(const SocialRequestPtr& request) {
        if (!request) return;
        request->timeoutTimer = {};
        // One request is with the plugin at a time, since answers are matched against the last
        // call alone. The checks below run again when the request's turn comes, as the session may
        // have changed by then.
        if (line_.current()) {
            line_.wait(request);
            return;
        }
        // Without a session, a login for basic_info goes first, even before a login that asks for
        // more. For example, showDialog while logged out sends this login, then the permission
        // query, then comes back here; if basic_info alone was granted, the check further down
        // asks for publish_stream in a second login.
        if (!loggedIn) {
            auto initial = std::make_shared<SocialRequest>(
                SocialRequest{.type = RequestType::Login, .permissions = {"basic_info"}});
            attachLogin(*initial, continueAfterLogin(request));
            line_.setCurrent(initial);
            if (request->cleanbuffer) collector_.clear();
            armTimeout(*initial);
            if (plugin_) plugin_->login(line_.beginCall(), config_.appId, initial->permissions);
            return;
        }
        // The collector is shared by all requests, so a new one starts by emptying it. A request
        // for a following page has cleanbuffer off, to keep the entries gathered so far.
        if (request->cleanbuffer) collector_.clear();
        switch (request->type) {
            case RequestType::Login:
                line_.setCurrent(request);
                if (plugin_) plugin_->login(line_.beginCall(), config_.appId, request->permissions);
                armTimeout(*request);
                return;
            case RequestType::Logout:
                line_.setCurrent(request);
                if (plugin_) plugin_->logout(line_.beginCall());
                armTimeout(*request);
                return;
            case RequestType::Graph:
            case RequestType::Dialog: break;
        }
        if (!owner_.hasPermissions(&request->permissions)) {
            // A permission declined once fails the request, rather than being asked for again and again.
            if (std::exchange(request->requestedPermissions, true)) {
                failRequest(*request);
                return;
            }
            // Nothing is current at this point, so the login goes out at once. The request itself
            // is not in the line meanwhile: the callback keeps it alive and either fails it or
            // sends it through makeRequest again.
            owner_.login(request->permissions,
                         [this, request](const LoginResult& result) { continueAfterLogin(request)(result); });
            return;
        }
        line_.setCurrent(request);
        dispatch(request);
    }

    /// The login's callback: the event of a failed one at once, the permissions after a successful one.
    void attachLogin(SocialRequest& login, LoginCallback callback) {
        // This callback reports nothing but failure, a time-out included. A successful login has
        // it cleared by refreshPermissions and is answered from loginCallbacks instead, once the
        // permissions are known.
        login.callback = [callback](const SocialEvent& event) {
            if (callback) callback({.success = false, .event = event});
        };
        loginCallbacks[&login] = std::move(callback);
    }

    // Gives a login callback that resumes the held request. It is marked urgent, so that it goes
    // ahead of requests that came in while the login was running.
    LoginCallback continueAfterLogin(const SocialRequestPtr& request) {
        return [this, request](const LoginResult& result) {
            if (!result.success) {
                failRequest(*request);
                return;
            }
            request->queuePush = true;
            makeRequest(request);
        };
    }

    // Reports an error for a request that is not current. The line is left as it is; a current
    // request has to end through finish, or the requests behind it would not start.
    void failRequest(SocialRequest& request) {
        request.timeoutTimer = {};
        if (request.callback) safeCall(errors_, request.callback, SocialEvent{.isError = true});
    }

private:
    // Opens a new call before handing over a graph or dialog request, so that late answers to
    // earlier calls can be told apart. The time-out is armed anew at each dispatch, which gives
    // every page of a long list its full time.
    void dispatch(const SocialRequestPtr& request) {
        const SocialCall call = line_.beginCall();
        if (plugin_) {
            if (request->type == RequestType::Graph) {
                plugin_->request(call, request->path, request->httpMethod, request->params);
            } else {
                plugin_->showDialog(call, request->action, request->params);
            }
        }
        armTimeout(*request);
    }

    // Without a plugin nothing answers, so a request gives up on the next frame.
    void armTimeout(SocialRequest& request) {
        // The timer ends whatever request is current when it fires and does not know its own. It
        // therefore has to be dropped as soon as its request leaves the line, as finish and
        // makeRequest do.
        request.timeoutTimer = engine_.timers.after(plugin_ ? config_.timeoutTime : 0,
                                                    [this] { finish(SocialEvent{.isError = true}); });
    }

    // Entry point for plugin events. Those that come with no request current, or that answer an
    // older call, such as one that has timed out, are dropped. The rest are worked on as a copy,
    // because a failed login or a bad answer changes the event before the callback sees it.
    void listen(const SocialEvent& received) {
        const SocialRequestPtr current = line_.current();
        if (!current || !line_.answersLastCall(received)) return;
        SocialEvent event = received;
        if (event.type == SocialEventType::Session) {
            if (event.phase == SessionPhase::Login) {
                loggedIn = true;
                token = event.token;
                settings_.write(kDidLoginKey, true);
                // Has to run before finish: the login is still current, so the permission query is
                // put in the line instead of being sent, and finish then starts it as the next
                // request.
                refreshPermissions(current);
            } else {
                // A phase that is neither login nor logout means that the session failed, so the
                // current request gets an error. A logout that was asked for is reported as a
                // success.
                if (event.phase != SessionPhase::Logout) event.isError = true;
                forgetUser();
                // Waiting requests belonged to the session that ended. They fail while the current
                // request still holds the line, so a request made from one of their callbacks
                // waits and is started by finish, after the state has been cleared.
                for (const auto& waiting : line_.takeWaiting()) failRequest(*waiting);
                settings_.write(kDidLoginKey, false);
            }
            finish(event);
            return;
        }
        if (event.type != SocialEventType::Request && event.type != SocialEventType::Dialog) {
            finish(event);
            return;
        }
        if (event.isError) {
            errors_.sendErrorHit("FB-Error: " + event.response);
            finish(event);
            return;
        }
        // When process has asked for another page, the request is still running and its callback
        // must not be called yet.
        if (process(current, event)) finish(event);
    }

    // Clears what belongs to the user, in one place, so that nothing carries over to the next
    // login. The picture data under "me" goes too, since that id will then mean someone else.
    void forgetUser() {
        loggedIn = false;
        token.clear();
        granted.clear();
        permissionsCache.clear();
        pictures_.dropUser("me");
    }

    void refreshPermissions(const SocialRequestPtr& login) {
        // The callback is taken out of the map first, because finish erases the login's entry long
        // before the permissions arrive.
        LoginCallback taken;
        if (const auto found = loginCallbacks.find(login.get()); found != loginCallbacks.end()) {
            taken = std::move(found->second);
            loginCallbacks.erase(found);
        }
        login->callback = {};
        // The old cache entry is skipped, as the login may have changed what is granted. The query
        // lists no permissions of its own, so it does not start another login.
        owner_.getPermissions("me", true, true, [this, taken](const Json* data) {
            granted.clear();
            // The answer is a list whose first object has permission names as keys:
            // [{"basic_info":1,"user_likes":1}] gives basic_info and user_likes. The values are
            // not looked at. If the query fails, granted stays empty, yet the login still counts
            // as a success, with null permissions.
            if (data != nullptr && data->is_array() && !data->empty()) {
                for (const auto& [name, mark] : data->front().items()) granted.push_back(name);
            }
            if (taken) taken({.success = true, .permissions = data});
        });
    }

    // Turns the raw response into event.decoded or marks the event as an error. Returns false when
    // the request went out again for its next page, and true when the event is ready for finish.
    bool process(const SocialRequestPtr& request, SocialEvent& event) {
        if (request->processResponse == ResponseProcessor::None) return true;
        if (request->processResponse == ResponseProcessor::PostToWall) {
            // The dialog's answer is a success only if it holds this marker; anything else is
            // treated as a cancel and becomes an error. The response need not be JSON, so decoded
            // may stay empty after a successful post.
            if (event.response.find("success?post_id") == std::string::npos) {
                event.isError = true;
                event.response = "User cancelled";
            } else if (auto decoded = tryDecodeJson(event.response)) {
                event.decoded = std::make_shared<const Json>(std::move(*decoded));
            }
            return true;
        }
        auto decoded = tryDecodeJson(event.response);
        if (!decoded) {
            event.isError = true;
            return true;
        }
        if (request->processResponse == ResponseProcessor::Decode) {
            event.decoded = std::make_shared<const Json>(std::move(*decoded));
            return true;
        }
        if (!decoded->is_object()) {
            event.isError = true;
            return true;
        }
        // The collector takes this page's entries and gives the path of the next page, if there is
        // one. The request leaves the line before it is sent again, or makeRequest would see it as
        // current and make it wait behind itself.
        if (const auto next = collector_.add(*decoded, request->filters)) {
            request->path = *next;
            request->cleanbuffer = false;
            line_.takeCurrent();
            request->queuePush = true;
            makeRequest(request);
            return false;
        }
        (*decoded)["data"] = collector_.collected();
        event.decoded = std::make_shared<const Json>(std::move(*decoded));
        return true;
    }

    // Ends the current request, whether answered, failed or timed out. The next one starts before
    // the callback runs, so requests made inside the callback join the line behind it. An
    // exception derived from std::exception is reported here and does not reach the plugin or the
    // timer.
    void finish(const SocialEvent& event) {
        const SocialRequestPtr request = line_.takeCurrent();
        if (!request) return;
        request->timeoutTimer = {};
        const SocialCallback callback = std::move(request->callback);
        loginCallbacks.erase(request.get());
        makeRequest(line_.takeNext());
        if (callback) {
            try {
                callback(event);
            } catch (const std::exception& error) {
                printLine(std::string("Failed on request callback ") + error.what());
                errors_.reportCaught();
            }
        }
    }

    QZFB& owner_;
    engine::Engine& engine_;
    QZSettingsFile& settings_;
    QZAnalytics& analytics_;
    ErrorSink& errors_;
    std::shared_ptr<SocialPlugin> plugin_;
    // Must stay declared before collector_, which reads graphBase from it: members are initialised
    // in the order of declaration.
    QZFBConfig config_;
    RequestLine line_;
    PageCollector collector_;
    PictureCache pictures_;
};

QZFB::QZFB(engine::Engine& engine, QZSettingsFile& settings, QZAnalytics& analytics, ErrorSink& errors,
           std::shared_ptr<SocialPlugin> plugin, QZFBConfig config)
    : impl_(std::make_unique<Impl>(*this, engine, settings, analytics, errors, std::move(plugin),
                                   std::move(config))) {}

// Defined here because unique_ptr needs the complete Impl to destroy it.
QZFB::~QZFB() = default;

bool QZFB::isLoggedIn() const {
    return impl_->loggedIn;
}
bool QZFB::didLogin() const {
    return impl_->settings().read<bool>(kDidLoginKey, false);
}

// A null list means that nothing is required.
bool QZFB::hasPermissions(const std::vector<std::string>* permissions) const {
    return permissions == nullptr || allGranted(*permissions, impl_->granted);
}

bool QZFB::hasPermissionsForRequest(std::string_view operation) const {
    return hasPermissions(&permissionsFor(permissionsTable, operation));
}

void QZFB::makeRequest(SocialRequestPtr request) {
    impl_->makeRequest(request);
}

// The callback runs after the permission query that follows the login, not when the session opens,
// so the new permissions can be used in it straight away.
void QZFB::login(const std::optional<std::vector<std::string>>& permissions, LoginCallback callback) {
    auto request = std::make_shared<SocialRequest>(
        SocialRequest{.type = RequestType::Login, .permissions = permissions.value_or(defaultPermissions)});
    impl_->attachLogin(*request, std::move(callback));
    makeRequest(request);
}

void QZFB::logout(SocialCallback callback) {
    makeRequest(std::make_shared<SocialRequest>(
        SocialRequest{.type = RequestType::Logout, .callback = std::move(callback)}));
}

void QZFB::getPermissions(const std::string& userId, bool invalidateCache, bool queuePush,
                          ValueCallback callback) {
    auto& cache = impl_->permissionsCache;
    if (invalidateCache) cache.erase(userId);
    // A cached answer calls back before this method returns, while a fresh one arrives later, so
    // callers must cope with both.
    if (const auto cached = cache.find(userId); cached != cache.end()) {
        if (callback) callback(&cached->second);
        return;
    }
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Graph,
        .callback =
            [this, userId, callback](const SocialEvent& event) {
                const Json* data =
                    !event.isError && event.decoded ? findField(*event.decoded, "data") : nullptr;
                // The data is copied into the cache and the callback gets the cached copy, which
                // outlasts the event. A failure gives null and caches nothing.
                if (data != nullptr) data = &(impl_->permissionsCache[userId] = *data);
                if (callback) callback(data);
            },
        .queuePush = queuePush,
        .cleanbuffer = true,
        .path = urlEscape(userId) + "/permissions",
        .httpMethod = "GET",
        .processResponse = ResponseProcessor::Data,
    }));
}

namespace {

SocialRequestPtr dialogRequest(std::string action, SocialParams params, std::vector<std::string> permissions,
                               SocialCallback callback, ResponseProcessor processor) {
    return std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Dialog,
                                                         .permissions = std::move(permissions),
                                                         .callback = std::move(callback),
                                                         .params = std::move(params),
                                                         .action = std::move(action),
                                                         .processResponse = processor});
}

/// The decoded answer, or its `data`, of an event that did not fail.
SocialCallback valueOf(ValueCallback callback, bool data) {
    return [callback = std::move(callback), data](const SocialEvent& event) {
        if (!callback) return;
        // The value belongs to the event, so the callback must copy whatever it wants to keep.
        const Json* value = event.isError || !event.decoded ? nullptr : event.decoded.get();
        if (value != nullptr && data) value = findField(*value, "data");
        callback(value);
    };
}

// Wraps the raw response in a JSON string without parsing it. The value is a local, gone once the
// callback returns.
SocialCallback textOf(ValueCallback callback) {
    return [callback = std::move(callback)](const SocialEvent& event) {
        if (!callback) return;
        if (event.isError) return callback(nullptr);
        const Json text(event.response);
        callback(&text);
    };
}

}  // namespace

void QZFB::postToWall(SocialParams requestParams, SocialCallback callback) {
    // Sent before the dialog opens, so it counts attempts, cancelled ones included.
    impl_->analytics().sendSocialHit("Facebook", "Post to Wall");
    makeRequest(dialogRequest("feed", std::move(requestParams),
                              permissionsFor(permissionsTable, "postToWall"), std::move(callback),
                              ResponseProcessor::PostToWall));
}

void QZFB::postPhotoToWall(SocialParams requestParams, SocialCallback callback) {
    postToWall(std::move(requestParams), std::move(callback));
}

void QZFB::postPhotoToUserAlbum(SocialParams requestParams, SocialCallback callback) {
    auto request = graphRequest("me/photos", "POST", std::move(callback), ResponseProcessor::Decode,
                                permissionsFor(permissionsTable, "postPhotoToUserAlbum"));
    // The Decode processor does not use the collector, so there is nothing to empty for this
    // request.
    request->cleanbuffer = false;
    request->params = std::move(requestParams);
    makeRequest(request);
    impl_->analytics().sendSocialHit("Facebook", "Post Photo to Album");
}

void QZFB::showDialog(SocialParams requestParams, SocialCallback callback) {
    impl_->analytics().sendSocialHit("Facebook", "Show Dialog");
    makeRequest(dialogRequest("feed", std::move(requestParams),
                              permissionsFor(permissionsTable, "showDialog"), std::move(callback),
                              ResponseProcessor::PostToWall));
}

void QZFB::showMessageDialog(SocialParams requestParams, SocialCallback callback) {
    impl_->analytics().sendSocialHit("Facebook", "Send Message");
    makeRequest(dialogRequest("send", std::move(requestParams),
                              permissionsFor(permissionsTable, "showMessageDialog"), std::move(callback),
                              ResponseProcessor::PostToWall));
}

void QZFB::showRequestDialog(SocialParams requestParams, ValueCallback callback) {
    impl_->analytics().sendSocialHit("Facebook", "App Request");
    makeRequest(dialogRequest("apprequests", std::move(requestParams), {}, textOf(std::move(callback)),
                              ResponseProcessor::None));
}

void QZFB::getPlatformInfo() {
    makeRequest(graphRequest("platform", "", {}, ResponseProcessor::None));
}

void QZFB::getUserInfo(const std::string& userId, ValueCallback callback) {
    makeRequest(graphRequest(urlEscape(userId), "", valueOf(std::move(callback), false),
                             ResponseProcessor::Decode, permissionsFor(permissionsTable, "getUserInfo")));
}

// Runs act once the permissions and a token are there, otherwise fail. act has to read the token
// when it runs and not when it is created, since the login made here may be what supplies it.
void QZFB::guarded(std::string_view operation, std::function<void()> act, std::function<void()> fail) {
    if (hasPermissionsForRequest(operation) && !impl_->token.empty()) {
        act();
        return;
    }
    login(permissionsFor(permissionsTable, operation),
          [this, name = std::string(operation), act, fail](const LoginResult& result) {
              if (result.success && hasPermissionsForRequest(name) && !impl_->token.empty()) {
                  act();
              } else {
                  fail();
              }
          });
}

void QZFB::getUserFriends(FriendsParams params) {
    // Shared because act, fail and the answer's callback each need the parameters after this
    // method has returned.
    auto shared = std::make_shared<FriendsParams>(std::move(params));
    guarded(
        "getUserFriends",
        [this, shared] {
            std::string path = urlEscape(shared->userId) + "/friends";
            const std::string token = "access_token=" + urlEscape(impl_->token) + "&";
            // With the fields name and installed, the path for "me" becomes
            // me/friends?fields=name,installed&access_token=...&, and without fields
            // me/friends?access_token=...&.
            path += shared->fields.empty() ? "?" + token
                                           : "?fields=" + joinedEscaped(shared->fields) + "&" + token;
            auto request = graphRequest(
                std::move(path), "GET",
                [shared](const SocialEvent& event) {
                    if (!shared->callback) return;
                    const Json* data =
                        event.isError || !event.decoded ? nullptr : findField(*event.decoded, "data");
                    // The second argument is false even for a failed request; it is true only when
                    // the login made by guarded did not bring what was needed.
                    shared->callback(data, false);
                },
                ResponseProcessor::Data, permissionsFor(permissionsTable, "getUserFriends"));
            request->filters = shared->filters;
            makeRequest(request);
        },
        [shared] {
            if (shared->callback) shared->callback(nullptr, true);
        });
}

void QZFB::getUserFriendsWithApp(FriendsParams params) {
    // The filter below tests installed, so that field has to be in the answer. Fields
    // {"id","name"} become {"id","name","installed"}, without repeating name. Filters set by the
    // caller are replaced.
    for (const std::string field : {"name", "installed"}) {
        if (std::ranges::find(params.fields, field) == params.fields.end()) params.fields.push_back(field);
    }
    params.filters = {{"installed", "true"}};
    getUserFriends(std::move(params));
}

void QZFB::setScore(const std::string& userId, double score, SocialCallback callback) {
    guarded(
        "setScore",
        [this, userId, score, callback] {
            makeRequest(graphRequest(
                fmt::format("{}/scores?score={}&access_token={}&", urlEscape(userId),
                            urlEscape(fmt::format("{}", score)), urlEscape(impl_->token)),
                "POST", callback, ResponseProcessor::None, permissionsFor(permissionsTable, "setScore")));
        },
        [callback] {
            if (callback) callback(SocialEvent{.isError = true});
        });
}

void QZFB::getScore(const std::string& userId, ValueCallback callback) {
    makeRequest(graphRequest(urlEscape(userId) + "/scores", "GET", valueOf(std::move(callback), true),
                             ResponseProcessor::Data));
}

void QZFB::deleteScore(const std::string& userId, SocialCallback callback) {
    guarded(
        "deleteScore",
        [this, userId, callback] {
            // The deletion goes out as a POST, with the real method named in the query.
            makeRequest(graphRequest(fmt::format("{}/scores?method=delete&access_token={}&",
                                                 urlEscape(userId), urlEscape(impl_->token)),
                                     "POST", callback, ResponseProcessor::None,
                                     permissionsFor(permissionsTable, "deleteScore")));
        },
        [callback] {
            if (callback) callback(SocialEvent{.isError = true});
        });
}

void QZFB::getReceivedRequests(const std::string& userId, const std::vector<std::string>& fields,
                               ValueCallback callback) {
    std::string path = urlEscape(userId) + "/apprequests";
    if (!fields.empty()) path += "?fields=" + joinedEscaped(fields);
    makeRequest(
        graphRequest(std::move(path), "GET", valueOf(std::move(callback), true), ResponseProcessor::Data));
}

void QZFB::deleteRequest(const std::string& requestId, ValueCallback callback) {
    // An empty id would leave a path that starts at the query and names no request to delete.
    if (requestId.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    guarded(
        "deleteRequest",
        [this, requestId, callback] {
            makeRequest(graphRequest(fmt::format("{}?method=delete&access_token={}&", urlEscape(requestId),
                                                 urlEscape(impl_->token)),
                                     "POST", textOf(callback), ResponseProcessor::None,
                                     permissionsFor(permissionsTable, "deleteRequest")));
        },
        [callback] {
            if (callback) callback(nullptr);
        });
}

void QZFB::getPicture(PictureParams params,
                      std::function<void(const std::optional<PictureFile>& file)> callback) {
    // Names the variant by type and size, so that one user's pictures in different sizes have
    // separate records.
    const std::string kind = pictureKind(params.type, params.width, params.height);
    const bool invalidate = params.invalidateCache;
    auto deliver = guardPictureCallback(std::move(callback));
    auto download = [this, invalidate, deliver](const Json* data) {
        impl_->pictures().fetchRecordFile(data, invalidate, deliver);
    };
    // Dropping the record first makes the lookup below miss, which forces a new request.
    if (invalidate) impl_->pictures().dropRecord(params.userId, kind);
    if (const Json* cached = impl_->pictures().record(params.userId, kind)) return download(cached);

    std::string path = picturePath(params.userId, params.type, params.width, params.height, params.other,
                                   impl_->engine().display.screen().contentScale);
    makeRequest(graphRequest(
        std::move(path), "GET",
        [this, user = std::move(params.userId), kind, download](const SocialEvent& event) {
            const Json* data = event.isError || !event.decoded ? nullptr : findField(*event.decoded, "data");
            if (data != nullptr && data->is_object()) {
                impl_->pictures().keepRecord(user, kind, *data);
                // The record is read back from the cache because data belongs to the event.
                download(impl_->pictures().record(user, kind));
            } else {
                download(nullptr);
            }
        },
        ResponseProcessor::Data));
}

void QZFB::getUserListPictures(const Json& userList, const PictureParams& requestParams,
                               std::function<void(const std::vector<UserPicture>& pictures)> callback) {
    // Every step waits for a frame; the timers are dropped once the list is handed over.
    auto frames = std::make_shared<std::vector<engine::Handle>>();
    walkUserPictures(
        userList,
        [this, asked = requestParams](const Json& user, PictureCache::FileCallback answer) {
            // Copied for each user, as the steps run after this method has returned. A user
            // without an id is asked for with an empty one.
            PictureParams one = asked;
            one.userId = fieldOr<std::string>(user, "id", "");
            getPicture(std::move(one), std::move(answer));
        },
        [this, frames](bool, std::function<void()> next) {
            frames->push_back(impl_->engine().timers.after(0, std::move(next)));
        },
        [frames, callback = std::move(callback)](const std::vector<UserPicture>& pictures) {
            if (callback) callback(pictures);
            frames->clear();
        });
}

}  // namespace qz::old::v2
