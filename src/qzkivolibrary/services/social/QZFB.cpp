/*
 * Carries out social operations over a plugin that answers asynchronously, handling one request at
 * a time. Each plugin operation builds a request record and hands it to `makeRequest`, which
 * starts it or lets it wait while another is current. The plugin's answers all enter through one
 * listener, which matches them to the current request, decodes or pages the response, runs the
 * callback and then starts the next in line. A missing token or permission puts a login in front
 * of the request, which is submitted again afterwards. Profile pictures go around this line, over
 * plain HTTP and a cache.
 */
#include "qzkivolibrary/services/social/QZFB.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/core/Traceback.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "qzkivolibrary/ui/effects/QZActivityIndicator.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <map>
#include <regex>

namespace qz {
namespace {

constexpr std::string_view kDidLoginKey = "kQZFBDidLogin";
constexpr std::string_view kDataKey = "kQZFBData";
// A boolean field inside the object stored under `kDataKey`. While it is absent,
// `getEnableScoreSync` answers from the granted permissions instead.
constexpr std::string_view kScoreSyncField = "enabledScoreSync";

// Login and logout are both answered by a session event, so the listener must look at the event's
// phase to tell them apart.
SocialEventType answeringType(RequestType type) {
    switch (type) {
        case RequestType::Login:
        case RequestType::Logout: return SocialEventType::Session;
        case RequestType::Graph: return SocialEventType::Request;
        case RequestType::Dialog: return SocialEventType::Dialog;
    }
    return SocialEventType::Request;
}

// Sets no type. Login callbacks test `event.type` as well as `isError`, so a timed-out login
// counts as failed on both grounds.
SocialEvent failure() {
    return SocialEvent{.isError = true};
}

}  // namespace

// The keys are the operation names that the methods below pass as plain strings, so a renamed key
// must be changed at its callers too. Some operations use the list to log in before the request is
// submitted (`withPermissions`); others only attach it, and `processRequest` compares it with the
// token when the request's turn comes.
const PermissionTable QZFB::permissionsTable{
    {"setScore", {"public_profile", "publish_actions"}},
    {"deleteScore", {"public_profile", "publish_actions"}},
    {"showDialog", {"public_profile", "publish_actions"}},
    {"showMessageDialog", {"public_profile", "publish_actions"}},
    {"postPhotoToUserAlbum", {"public_profile", "publish_actions"}},
    {"getUserFriends", {"public_profile", "user_friends"}},
    {"showRequestDialog", {"public_profile"}},
    {"deleteRequest", {"public_profile"}},
    {"postToWall", {"public_profile"}},
    {"getUserInfo", {"public_profile"}},
};

// Holds the request line and all state behind the public class. Plugin listener, timers and HTTP
// callbacks capture `this`, so the object must stay at one address and cut those ties when it
// goes.
class QZFB::Impl {
public:
    Impl(const CoreContext& core, QZSettingsFile& settings, QZAnalytics& analytics,
         const QZActivityIndicator& indicator, const QZI18n& i18n, QZFBConfig config,
         std::shared_ptr<SocialPlugin> plugin)
        : core_(core),
          engine_(core.engine),
          settings_(settings),
          analytics_(analytics),
          indicator_(indicator),
          i18n_(i18n),
          config_(std::move(config)),
          plugin_(std::move(plugin)),
          collector_(config_.graphBase, NextPagePath::VersionlessAndAmpersand),
          pictures_(core.engine.files, core.engine.http),
          permissionsCache_(std::make_unique<std::map<std::string, SocialEvent>>()) {
        // `setEnableScoreSync` dereferences what it reads under this key without a null check, so
        // the key has to exist from construction on.
        if (settings_.read(kDataKey) == nullptr) settings_.write(kDataKey, Json::object());
        if (plugin_) plugin_->setListener([this](const SocialEvent& event) { fbListener(event); });
    }

    ~Impl() {
        // The plugin is shared and may outlive this object; an empty listener keeps it from
        // calling back into freed memory.
        if (plugin_) plugin_->setListener({});
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // The line.

    void makeRequest(SocialRequestPtr request) {
        // `finishCurrentRequest` passes on whatever `takeNext` returns, so null simply means that
        // nothing is left to run.
        if (!request) return;
        request->timeoutTimer = {};
        // A request comes through here again after its login. Only an empty trace is filled, so
        // the one kept is that of the first submission.
        if (core_.configQZ.debug && request->debugTraceback.empty())
            request->debugTraceback = traceback(std::source_location::current());
        // A finished request is still current while its callback runs, so a request made from a
        // callback waits here and starts once the finished one has left the line, instead of
        // running nested inside it.
        if (line_.current()) {
            line_.wait(std::move(request));
        } else {
            processRequest(request);
        }
    }

    [[nodiscard]] std::optional<SocialAccessToken> accessToken() const {
        return plugin_ ? plugin_->accessToken() : std::nullopt;
    }

    // A null list asks only whether there is a token. Without a plugin there is none, so the
    // answer is false for any list.
    [[nodiscard]] bool hasPermissions(const std::vector<std::string>* permissions) const {
        const auto token = accessToken();
        if (!token) return false;
        return permissions == nullptr || allGranted(*permissions, token->permissions);
    }

    // Reads the saved flag, not the token. The listener sets it on a login event and clears it on
    // any other session event, so it lasts between runs and can differ from what `accessToken`
    // says.
    [[nodiscard]] bool didLogin() const { return settings_.read<bool>(kDidLoginKey, false); }

    // Operations need these.

    engine::Engine& engine() { return engine_; }
    QZSettingsFile& settings() { return settings_; }
    QZAnalytics& analytics() { return analytics_; }
    const QZI18n& i18n() { return i18n_; }
    const CoreContext& core() { return core_; }
    const QZFBConfig& config() { return config_; }
    PictureCache& pictures() { return pictures_; }
    std::map<std::string, SocialEvent>& permissionsCache() { return *permissionsCache_; }

    /// Runs on the next frame, unless this client has gone.
    void nextFrame(std::function<void()> run) {
        // `nextFrame` and `keepRequest` draw from the same counter because both keep their handles
        // in `tasks_`; separate counters could let one overwrite the other's handle.
        const int id = nextTask_++;
        tasks_[id] = engine_.timers.after(0, [this, id, run = std::move(run)] {
            // Erasing the handle can destroy this lambda with its captures while it is running.
            // The function is therefore copied to the stack first, and nothing captured is used
            // after the erase.
            const auto keep = run;
            tasks_.erase(id);
            keep();
        });
    }

    /// Keeps an HTTP request until it completes or this client goes.
    void keepRequest(engine::HttpRequest request,
                     std::function<void(const engine::HttpResponse&)> onComplete) {
        const int id = nextTask_++;
        tasks_[id] = engine_.http.request(std::move(request), [this, id, done = std::move(onComplete)](
                                                                  const engine::HttpResponse& response) {
            // Copied out before the erase for the same reason as in `nextFrame`.
            const auto keep = done;
            tasks_.erase(id);
            keep(response);
        });
    }

    /// Fails the request when the login failed, else submits it again to run next.
    SocialCallback continueAfterLogin(const SocialRequestPtr& request) {
        // The captured pointer keeps the waiting request alive while the login runs, since it is
        // not in the line during that time.
        return [this, request](const SocialEvent& event) {
            // A session event that is no error but has another phase than login is a failure here
            // too, because the request still has no session to run in.
            if (!event.type || event.isError || event.phase != SessionPhase::Login) {
                failRequest(*request);
            } else {
                // The login is still current when this callback runs, so the request has to wait a
                // moment; pushing it puts it ahead of those already waiting.
                request->queuePush = true;
                makeRequest(request);
            }
        };
    }

private:
    // Called only while no request is current. Each path makes either this request or a login for
    // it the current one, so the line is busy again when it returns.
    void processRequest(const SocialRequestPtr& request) {
        switch (request->type) {
            case RequestType::Logout: {
                // Made current before the waiting requests fail. A failure callback that submits a
                // new request then finds the line busy, and its request waits until the logout is
                // done instead of starting in the middle of it.
                line_.setCurrent(request);
                startTimeout(*request);
                for (const auto& waiting : line_.takeWaiting()) failRequest(*waiting);
                // The "me" entry describes whoever is logged in, so it must not survive into
                // another user's session. Entries under explicit user ids stay.
                std::erase_if(*permissionsCache_, [](const auto& entry) { return entry.first == "me"; });
                begin(*request);
                // The value from `beginCall` marks this call. The listener drops answers that do
                // not belong to the last call, which is how an answer arriving after a timeout is
                // kept from finishing a later request.
                if (plugin_) plugin_->logout(line_.beginCall());
                return;
            }
            case RequestType::Login: {
                line_.setCurrent(request);
                if (request->blockInterface) showIndicator();
                startTimeout(*request);
                begin(*request);
                if (plugin_) plugin_->login(line_.beginCall(), config_.appId, request->permissions);
                return;
            }
            case RequestType::Graph:
            case RequestType::Dialog: break;
        }
        if (accessToken()) {
            // Empties the pages gathered for an earlier list. Later pages of the same list go
            // straight to `dispatchToPlugin` and never pass here, so they do not wipe what was
            // collected.
            if (request->cleanbuffer) collector_.clear();
            // Permissions are asked for once per request. On the first pass a request lacking one
            // sets `requestedPermissions` and logs in; on the second it is sent even if the user
            // refused, and the service decides. Without the flag, a refusal would ask again
            // without end.
            if (request->requestedPermissions || hasPermissions(&request->permissions)) {
                line_.setCurrent(request);
                if (request->blockInterface) showIndicator();
                dispatchToPlugin(request);
            } else {
                request->requestedPermissions = true;
                // Nothing is current at this point, so this login starts at once rather than
                // joining the line.
                submitLogin({.permissions = request->permissions,
                             .callback = continueAfterLogin(request),
                             .queuePush = true,
                             .additionalPermissions = true});
            }
            return;
        }
        // Without a token the request first gets a login with the basic permissions only. When it
        // returns with a token but still lacks a permission of its own, it takes the branch above,
        // so one request can lead to two logins.
        auto login = std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Login,
                                                                   .permissions = basicPermissions,
                                                                   .callback = continueAfterLogin(request),
                                                                   .cleanbuffer = true});
        line_.setCurrent(login);
        if (request->cleanbuffer) collector_.clear();
        startTimeout(*login);
        begin(*login);
        if (plugin_) plugin_->login(line_.beginCall(), config_.appId, login->permissions);
    }

public:
    void submitLogin(const LoginParams& params) {
        makeRequest(std::make_shared<SocialRequest>(SocialRequest{
            .type = RequestType::Login,
            .permissions = params.permissions.value_or(basicPermissions),
            .callback = params.callback,
            .blockInterface = params.blockInterface,
            .queuePush = params.queuePush,
            .additionalPermissions = params.additionalPermissions,
        }));
    }

    // For requests that are not current: those still waiting, or held back by a failed login. It
    // leaves the line alone and posts no finished notification, unlike `finishCurrentRequest`.
    void failRequest(SocialRequest& request) {
        request.timeoutTimer = {};
        if (!request.analytics.empty()) {
            core_.errors.sendErrorHit("FB-Request Failed (Login Failure): " + request.analytics);
        }
        if (request.callback) safeCall(core_.errors, request.callback, failure());
    }

private:
    /// Sends a graph request or shows a dialog for the current request; a list's later pages come here too.
    void dispatchToPlugin(const SocialRequestPtr& request) {
        // Dialogs get no timeout, since they stay open for as long as the user takes. For a list
        // the timer starts afresh with each page, so `timeoutTime` limits one page, not the whole
        // list. Observers likewise get a began notification for each page but a single finished
        // one.
        if (request->type == RequestType::Graph) startTimeout(*request);
        begin(*request);
        if (!plugin_) return;
        const SocialCall call = line_.beginCall();
        if (request->type == RequestType::Graph) {
            plugin_->request(call, request->path, request->httpMethod, request->params);
        } else {
            plugin_->showDialog(call, request->action, request->params);
        }
    }

    void begin(const SocialRequest& request) {
        // The type's number becomes part of the notification's key, so observers can follow one
        // kind of request.
        core_.bus.notify(kQZFBRequestBegan / static_cast<int>(request.type), request);
    }

    // Without a plugin nothing answers, so a request gives up on the next frame.
    void startTimeout(SocialRequest& request) {
        const double delay = plugin_ ? config_.timeoutTime : 0;
        // The timer belongs to the request and is cleared when that request finishes, so the one
        // that is current when it fires is the one that timed out.
        request.timeoutTimer = engine_.timers.after(delay, [this] {
            hideIndicator();
            finishCurrentRequest(failure());
        });
    }

    void showIndicator() {
        indicatorShown_ = true;
        indicator_.setActivityIndicator(true);
    }

    void hideIndicator() {
        // Turns off only an indicator that this client turned on, leaving one shown by other code
        // alone.
        if (!indicatorShown_) return;
        indicatorShown_ = false;
        indicator_.setActivityIndicator(false);
    }

    void fbListener(const SocialEvent& received) {
        hideIndicator();
        const SocialRequestPtr current = line_.current();
        if (!current || !received.type) return;
        if (!line_.answersLastCall(received)) return;  // its request has given up already
        const SocialEventType expected = answeringType(current->type);
        if (*received.type != expected) {
            if (core_.configQZ.debug) {
                core_.errors.sendErrorHit(fmt::format("Unexpected response type. Expecting {}, got {}",
                                                      socialEventTypeName(expected),
                                                      socialEventTypeName(*received.type)));
            }
            // The request stays current and goes on waiting for an answer of its own type.
            return;
        }
        // Processing changes the event (error flag, response text, decoded value), and the
        // received one is const.
        SocialEvent event = received;
        if (expected == SocialEventType::Session) {
            if (event.phase == SessionPhase::Login) {
                settings_.write(kDidLoginKey, true);
            } else {
                // A phase that is neither login nor logout means that the session could not be
                // opened, so the current request must see an error.
                if (event.phase != SessionPhase::Logout) event.isError = true;
                // Without a session the waiting requests cannot run. A logout has already failed
                // those present when it began; this catches the ones added since, and everything
                // waiting behind a failed login. They fail from the back of the line to the front,
                // before the current request finishes.
                auto waiting = line_.takeWaiting();
                for (auto request = waiting.rbegin(); request != waiting.rend(); ++request)
                    failRequest(**request);
                settings_.write(kDidLoginKey, false);
            }
            finishCurrentRequest(event);
            return;
        }
        if (event.isError) {
            core_.errors.sendErrorHit(fmt::format("FB-Error ({}): {}",
                                                  current->analytics.empty() ? "Unk" : current->analytics,
                                                  event.response));
            if (core_.configQZ.debug)
                printLine(fmt::format("Request failed: {}. {}: ", event.response, current->debugTraceback));
            finishCurrentRequest(event);
            return;
        }
        // False means that the next page was asked for: the request stays current and its callback
        // has to wait.
        if (process(current, event)) finishCurrentRequest(event);
    }

    /// Answers whether the request is finished.
    bool process(const SocialRequestPtr& request, SocialEvent& event) {
        switch (request->processResponse) {
            case ResponseProcessor::None: return true;
            case ResponseProcessor::Decode: decode(event); return true;
            case ResponseProcessor::PostToWall: readPost(event); return true;
            case ResponseProcessor::Data: break;
        }
        if (!decode(event)) return true;
        // The page collector works on an object, so valid JSON of another shape, such as a bare
        // array, ends the request as an error.
        if (!event.decoded->is_object()) {
            event.isError = true;
            return true;
        }
        // A returned path means that there are more pages. The same request is sent again with
        // that path, skipping `processRequest`, so its permissions are not checked again between
        // pages.
        if (const auto next = collector_.add(*event.decoded, request->filters)) {
            request->path = *next;
            request->cleanbuffer = false;
            dispatchToPlugin(request);
            return false;
        }
        // The decoded value is const and shared, so a copy of the last page is altered and put in
        // its place. With no filters, pages of 25, 25 and 10 records reach the callback as one
        // event with 60 records in `data`; the other fields are those of the last page.
        auto whole = std::make_shared<Json>(*event.decoded);
        (*whole)["data"] = collector_.collected();
        event.decoded = std::move(whole);
        return true;
    }

    /// An answer that is not JSON is an error.
    static bool decode(SocialEvent& event) {
        auto decoded = tryDecodeJson(event.response);
        if (!decoded) {
            event.isError = true;
            return false;
        }
        event.decoded = std::make_shared<const Json>(std::move(*decoded));
        return true;
    }

    // A dialog that succeeds may answer nothing, or the address that it returned to.
    static void readPost(SocialEvent& event) {
        const std::string& text = event.response;
        if (text.find("was cancelled by user") != std::string::npos ||
            text == "fbconnect://success?PostID=(null)" || text == "fbconnect://success?PostID=") {
            event.isError = true;
            event.response = "User cancelled";
            return;
        }
        if (text.empty() || text.starts_with("fbconnect://success")) return;
        decode(event);
    }

    // The order matters: callback, analytics, finished notification, and only then is the request
    // taken off the line and the next one started. Callback and observers thus see the line as
    // busy, and whatever they submit has to wait.
    void finishCurrentRequest(const SocialEvent& event) {
        // This copy keeps the request alive to the end of the function, even after it has left the
        // line.
        const SocialRequestPtr request = line_.current();
        if (!request) return;
        request->timeoutTimer = {};
        if (request->callback) {
            if (!safeCall(core_.errors, request->callback, event) && core_.configQZ.debug)
                printLine("Requested started at: " + request->debugTraceback);
        }
        if (!event.isError) {
            if (!request->analytics.empty()) analytics_.sendSocialHit("Facebook", request->analytics);
            if (!request->omniataAnalytics.empty())
                core_.analytics.logEvent(request->omniataAnalytics, Json::object());
        }
        core_.bus.notify(kQZFBRequestFinished / static_cast<int>(request->type), *request, event);
        // The callback and the observers have run by now and can reach back into this client, so
        // the request is removed only if it is still the current one.
        if (line_.current() == request) line_.takeCurrent();
        makeRequest(line_.takeNext());
    }

    const CoreContext& core_;
    engine::Engine& engine_;
    QZSettingsFile& settings_;
    QZAnalytics& analytics_;
    const QZActivityIndicator& indicator_;
    const QZI18n& i18n_;
    // Must stay declared before `collector_`, whose initializer reads `graphBase` from it. Members
    // are initialized in the order of declaration, and the constructor's parameter has been moved
    // from by then.
    const QZFBConfig config_;
    // May be null. There is then never a token, and a request ends as a failed login on the next
    // frame.
    std::shared_ptr<SocialPlugin> plugin_;
    RequestLine line_;
    PageCollector collector_;
    PictureCache pictures_;
    // Permission answers by user id, "me" being the user logged in. Only `getPermissions` fills
    // it, and only with answers that did not fail.
    std::unique_ptr<std::map<std::string, SocialEvent>> permissionsCache_;
    bool indicatorShown_ = false;
    // Owns the handles of pending timers and HTTP requests. Destroying the map drops them, so
    // their callbacks, which use `this`, do not run after this object is gone.
    std::map<int, engine::Handle> tasks_;
    int nextTask_ = 0;
};

QZFB::QZFB(const CoreContext& core, QZSettingsFile& settings, QZAnalytics& analytics,
           const QZActivityIndicator& indicator, const QZI18n& i18n, QZFBConfig config,
           std::shared_ptr<SocialPlugin> plugin)
    : impl_(std::make_unique<Impl>(core, settings, analytics, indicator, i18n, std::move(config),
                                   std::move(plugin))) {}

// Defined here because deleting the `Impl` needs its complete type, which only this source has.
QZFB::~QZFB() = default;

void QZFB::login(const LoginParams& params) {
    impl_->submitLogin(params);
}

// Pushed ahead of the waiting requests, which then fail as soon as the logout starts.
void QZFB::logout(SocialCallback callback) {
    makeRequest(std::make_shared<SocialRequest>(
        SocialRequest{.type = RequestType::Logout, .callback = std::move(callback), .queuePush = true}));
}

std::optional<SocialAccessToken> QZFB::getAccessToken() const {
    return impl_->accessToken();
}
bool QZFB::didLogin() const {
    return impl_->didLogin();
}
void QZFB::makeRequest(SocialRequestPtr request) {
    impl_->makeRequest(std::move(request));
}

bool QZFB::hasPermissionsForRequest(std::string_view operation) const {
    return impl_->hasPermissions(&permissionsFor(permissionsTable, operation));
}

std::vector<std::string> QZFB::getPermissionsForRequest(std::string_view operation) const {
    return permissionsFor(permissionsTable, operation);
}

bool QZFB::hasPermissions(const std::vector<std::string>* permissions) const {
    return impl_->hasPermissions(permissions);
}

}  // namespace qz

// The operations.

namespace qz {
namespace {

/// The decoded record, or its `data` list, of an answer that did not fail.
SocialCallback answering(AnswerCallback callback, bool list) {
    // The value points into the event's JSON and is valid only during the callback. Every failure
    // gives null, but an empty list does not: with `list` set, {"data":[]} gives an empty array
    // and {"data":{}} gives null.
    return [callback = std::move(callback), list](const SocialEvent& event) {
        if (!callback) return;
        const Json* value = event.isError || !event.decoded ? nullptr : event.decoded.get();
        if (value != nullptr && list) value = findField(*value, "data");
        if (value != nullptr && !(list ? value->is_array() : value->is_object())) value = nullptr;
        callback({.value = value});
    };
}

SocialCallback answeringText(AnswerCallback callback) {
    return [callback = std::move(callback)](const SocialEvent& event) {
        if (!callback) return;
        if (event.isError) {
            callback({});
            return;
        }
        // The response is wrapped undecoded as a JSON string. It lives on this stack frame, so a
        // callback that wants to keep the text must copy it.
        const Json text(event.response);
        callback({.value = &text});
    };
}

std::string fieldsText(const std::vector<std::string>& fields) {
    return fmt::format("{}", fmt::join(fields, ","));
}

// Only the user part is escaped, so a slash in an id cannot add a path segment; `rest` is appended
// as it is. For example, "me" and "/scores" give "me/scores".
std::string userPath(const std::string& user, std::string_view rest) {
    return urlEscape(user) + std::string(rest);
}

}  // namespace

// Stricter than the check in `processRequest`: if the permissions are still missing after the
// login, the request is not sent and `onFailure` runs instead. `onFailure` is called without a
// test, so it must not be empty.
void QZFB::withPermissions(std::string_view operation, const SocialRequestPtr& request,
                           std::function<void()> onFailure) {
    request->permissions = permissionsFor(permissionsTable, operation);
    if (hasPermissionsForRequest(operation)) {
        makeRequest(request);
        return;
    }
    // The operation's name is copied into a string because the view may not last until the login
    // answers.
    impl_->submitLogin({.permissions = request->permissions,
                        .callback = [this, name = std::string(operation), request,
                                     fail = std::move(onFailure)](const SocialEvent& event) {
                            // A login can succeed while the user grants less than was asked, so
                            // the token is checked again.
                            if (!event.isError && event.type && hasPermissionsForRequest(name)) {
                                makeRequest(request);
                            } else {
                                fail();
                            }
                        }});
}

void QZFB::getPermissions(const PermissionsParams& params) {
    auto& cache = impl_->permissionsCache();
    if (params.invalidateCache) cache.erase(params.userId);
    if (const auto cached = cache.find(params.userId); cached != cache.end()) {
        // A cached answer arrives before `getPermissions` returns, a fetched one later, so callers
        // must cope with both orders.
        if (params.callback) params.callback(cached->second);
        return;
    }
    auto request = graphRequest(
        userPath(params.userId, "/permissions"), "GET",
        [&cache, user = params.userId, callback = params.callback](const SocialEvent& event) {
            // Failed or undecoded answers are not kept, so the next call asks the service again.
            if (!event.isError && event.decoded) cache[user] = event;
            if (callback) callback(event);
        },
        ResponseProcessor::Data);
    request->queuePush = params.queuePush;
    makeRequest(request);
}

void QZFB::getUserInfo(UserParams params) {
    auto request = graphRequest(params.userId == "me" ? "me" : urlEscape(params.userId), "GET",
                                answering(std::move(params.callback), false), ResponseProcessor::Decode);
    request->params = {{"fields", "name,first_name,last_name,age_range,gender"}};
    // Only attached: `processRequest` asks for a missing permission when the request's turn comes,
    // then sends the request whatever the user answers.
    request->permissions = permissionsFor(permissionsTable, "getUserInfo");
    makeRequest(request);
}

void QZFB::getScore(UserParams params) {
    makeRequest(graphRequest(userPath(params.userId, "/scores"), "GET",
                             answering(std::move(params.callback), true), ResponseProcessor::Data));
}

void QZFB::getUserFriends(FriendsParams params) {
    // The callback is copied here, not moved, because the failure lambda below needs it too. Just
    // one of the two gets to run it.
    auto request =
        graphRequest(userPath(params.userId, params.friendsWithoutApp ? "/invitable_friends" : "/friends"),
                     "GET", answering(params.callback, true), ResponseProcessor::Data);
    if (!params.fields.empty()) request->params = {{"fields", fieldsText(params.fields)}};
    request->filters = std::move(params.filters);
    withPermissions("getUserFriends", request, [callback = std::move(params.callback)] {
        if (callback) callback({.permissionFailed = true});
    });
}

void QZFB::getUserFriendsWithoutApp(FriendsParams params) {
    params.friendsWithoutApp = true;
    getUserFriends(std::move(params));
}

void QZFB::setScore(ScoreParams params) {
    // With score sync off nothing is sent and the callback does not run, so a caller must not wait
    // for it.
    if (!getEnableScoreSync()) return;
    auto request =
        graphRequest(userPath(params.userId, "/scores"), "POST", params.callback, ResponseProcessor::None);
    request->params = {{"score", fmt::format("{}", params.score)}};
    withPermissions("setScore", request, [callback = std::move(params.callback)] {
        if (callback) callback(SocialEvent{.isError = true});
    });
}

void QZFB::deleteScore(ScoreParams params) {
    // Deletion is sent as a POST with a `method` parameter of "delete". Unlike `setScore`, it does
    // not depend on the score sync setting.
    auto request =
        graphRequest(userPath(params.userId, "/scores"), "POST", params.callback, ResponseProcessor::None);
    request->params = {{"method", "delete"}};
    withPermissions("deleteScore", request, [callback = std::move(params.callback)] {
        if (callback) callback(SocialEvent{.isError = true});
    });
}

void QZFB::getReceivedRequests(ReceivedRequestsParams params) {
    std::string path = userPath(params.userId, "/apprequests");
    if (!params.fields.empty()) {
        std::vector<std::string> escaped;
        // Each field is escaped by itself before joining, so the separating commas stay literal:
        // "id" and "from" for the user "me" give "me/apprequests?fields=id,from".
        for (const auto& field : params.fields) escaped.push_back(urlEscape(field));
        path += "?fields=" + fieldsText(escaped);
    }
    makeRequest(graphRequest(std::move(path), "GET", answering(std::move(params.callback), true),
                             ResponseProcessor::Data));
}

void QZFB::deleteRequest(const std::string& requestId, AnswerCallback callback) {
    // An empty id would leave the request without a path. The answer is a null value, given at
    // once, without `permissionFailed`, as permissions were not the cause.
    if (requestId.empty()) {
        if (callback) callback({});
        return;
    }
    auto request =
        graphRequest(urlEscape(requestId), "POST", answeringText(callback), ResponseProcessor::None);
    request->params = {{"method", "delete"}};
    withPermissions("deleteRequest", request, [callback = std::move(callback)] {
        if (callback) callback({.permissionFailed = true});
    });
}

void QZFB::showRequestDialog(SocialParams requestParams, AnswerCallback callback) {
    // Copies "filters" to "filter" unless the caller set "filter" itself; the original entry is
    // sent along as well.
    if (!requestParams.contains("filter")) {
        if (const auto filters = requestParams.find("filters"); filters != requestParams.end())
            requestParams["filter"] = filters->second;
    }
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Dialog,
                                                              .callback = answeringText(std::move(callback)),
                                                              .params = std::move(requestParams),
                                                              .action = "requests"}));
}

void QZFB::showInviteFriendsWithoutAppDialog(SocialParams requestParams, SocialCallback callback) {
    // These two entries replace whatever the caller passed under the same names.
    requestParams["app_id"] = impl_->config().appId;
    requestParams["filters"] = "app_non_users";
    auto read = [callback = std::move(callback)](const SocialEvent& answered) {
        SocialEvent event = answered;
        if (!event.isError) {
            static const std::regex kCode("error_code=(\\d+)");
            std::smatch code;
            // Tested before the general pattern, which would match this code too and lose the
            // cancel message. Here `code` is the number 4201, while the branch below stores the
            // matched digits as a string: "error_code=100" gives "100". Code that compares them
            // has to allow for both.
            if (event.response.find("error_code=4201") != std::string::npos) {
                event.isError = true;
                event.error = std::make_shared<const Json>(
                    Json{{"code", 4201}, {"message", "User cancelled the Dialog flow"}});
            } else if (std::regex_search(event.response, code, kCode)) {
                event.isError = true;
                event.error = std::make_shared<const Json>(
                    Json{{"code", code[1].str()}, {"message", "See error code"}});
            } else if (event.response.find("success") == std::string::npos) {
                event.isError = true;
                event.error = std::make_shared<const Json>(Json{{"message", "Unknown error"}});
            }
        }
        if (callback) callback(event);
    };
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Dialog,
                                                              .callback = std::move(read),
                                                              .params = std::move(requestParams),
                                                              .action = "requests"}));
}

void QZFB::postToWall(PostParams params) {
    WallPost& post = params.requestParams;
    // The three fields are dereferenced further down, so they must be present before anything else
    // happens. An empty text passes.
    check(post.name && post.caption && post.description,
          "ERROR : QZFB : postToWall - missing at least one of the required fields 'name', 'caption' and "
          "'description'.");
    const QZI18n& i18n = impl_->i18n();
    // `try_emplace` leaves a value that the caller supplied under the same name untouched.
    post.descriptionOptions.try_emplace("store_name", i18n.t(getStoreName()));
    post.captionOptions.try_emplace("device_name", i18n.t(getSupportedDevices()));
    const auto options = [](const std::map<std::string, std::string, std::less<>>& values) {
        TranslationOptions translation;
        for (const auto& [name, value] : values) translation.variables.emplace(name, value);
        return translation;
    };
    // Starts from the caller's extra parameters, so the three translated texts written next win
    // over entries of the same name.
    SocialParams dialog = post.other;
    dialog["name"] = i18n.t(*post.name);
    dialog["caption"] = i18n.t(*post.caption, options(post.captionOptions));
    dialog["description"] = i18n.t(*post.description, options(post.descriptionOptions));
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Dialog,
        .permissions = permissionsFor(permissionsTable, "postToWall"),
        .callback = std::move(params.callback),
        .blockInterface = params.blockInterface,
        .params = std::move(dialog),
        .action = "feed",
        .processResponse = ResponseProcessor::PostToWall,
        .analytics = std::move(params.analytics),
        .omniataAnalytics = std::move(params.omniataAnalytics),
    }));
}

void QZFB::postPhotoToUserAlbum(AlbumParams params) {
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Graph,
        .permissions = permissionsFor(permissionsTable, "postPhotoToUserAlbum"),
        .callback = std::move(params.callback),
        .blockInterface = params.blockInterface,
        .path = "me/photos",
        .httpMethod = "POST",
        .params = std::move(params.requestParams),
        .processResponse = ResponseProcessor::Decode,
        .analytics = std::move(params.analytics),
    }));
}

void QZFB::showDialog(DialogParams params) {
    // Shows the same "feed" dialog as `postToWall` and reads its answer in the same way, but sends
    // the caller's parameters untranslated and requires none of them.
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Dialog,
        .permissions = permissionsFor(permissionsTable, "showDialog"),
        .callback = std::move(params.callback),
        .blockInterface = params.blockInterface,
        .params = std::move(params.requestParams),
        .action = "feed",
        .processResponse = ResponseProcessor::PostToWall,
        .analytics = std::move(params.analytics),
    }));
}

void QZFB::showMessageDialog(DialogParams params) {
    makeRequest(std::make_shared<SocialRequest>(SocialRequest{
        .type = RequestType::Dialog,
        .permissions = permissionsFor(permissionsTable, "showMessageDialog"),
        .callback = std::move(params.callback),
        .blockInterface = params.blockInterface,
        .params = std::move(params.requestParams),
        .action = "send",
        .processResponse = ResponseProcessor::PostToWall,
        .analytics = params.analytics.empty() ? "QZ-Send Message" : std::move(params.analytics),
    }));
}

void QZFB::getPlatformInfo() {
    // No callback is given, so the answer reaches only the observers of the finished notification.
    makeRequest(graphRequest("platform", "", {}, ResponseProcessor::None));
}

void QZFB::getPicture(GetPictureParams params) {
    const PictureParams& asked = params.requestParams;
    const std::string kind = pictureKind(asked.type, asked.width, asked.height);
    auto deliver =
        guardPictureCallback(std::move(params.callback), [this] { impl_->core().errors.reportCaught(); });
    const bool invalidate = params.invalidateCache;
    PictureCache& pictures = impl_->pictures();
    // Dropped before the lookup, so that the lookup misses and the record is fetched anew. The
    // flag is passed on as well, for the file itself.
    if (invalidate) pictures.dropRecord(params.userId, kind);
    if (const Json* record = pictures.record(params.userId, kind)) {
        pictures.fetchRecordFile(record, invalidate, deliver);
        return;
    }
    const std::string& base = impl_->config().graphBase;
    // With no service address configured only cached records can be served; everything else
    // answers with no picture, at once.
    if (base.empty()) {
        deliver(std::nullopt);
        return;
    }
    // The base is joined as it stands, so it has to end in a slash.
    const std::string address = base + "v2.5/" +
                                picturePath(params.userId, asked.type, asked.width, asked.height, asked.other,
                                            impl_->engine().display.screen().contentScale);
    // Capturing `this` is possible because `keepRequest` drops the request together with the
    // `Impl`. The handler touches the cache only through `impl_`.
    impl_->keepRequest({.url = address}, [this, user = params.userId, kind, invalidate,
                                          deliver](const engine::HttpResponse& response) {
        // A transport error, any status but 200 and a body that is not JSON all end as no picture;
        // nothing is cached then, so a later call tries again.
        const auto decoded =
            response.status == 200 && !response.isError() ? tryDecodeJson(response.body) : std::nullopt;
        const Json* data = decoded ? findField(*decoded, "data") : nullptr;
        if (data == nullptr || !data->is_object()) {
            deliver(std::nullopt);
            return;
        }
        impl_->pictures().keepRecord(user, kind, *data);
        impl_->pictures().fetchRecordFile(data, invalidate, deliver);
    });
}

void QZFB::getUserListPictures(const Json& userList, PictureParams requestParams,
                               std::function<void(const std::vector<UserPicture>& pictures)> callback) {
    walkUserPictures(
        userList,
        [this, asked = std::move(requestParams)](const Json& user, PictureCache::FileCallback answer) {
            getPicture({.userId = fieldOr<std::string>(user, "id", ""),
                        .requestParams = asked,
                        .callback = std::move(answer)});
        },
        // One user at a time, each on the frame after the previous answer.
        [this](bool last, std::function<void()> next) {
            if (last) {
                next();
            } else {
                // A cached picture is answered at once, so going straight on would nest one more
                // call for each user. Waiting a frame unwinds the stack, and the walk stops if
                // this client goes.
                impl_->nextFrame(std::move(next));
            }
        },
        std::move(callback));
}

void QZFB::setEnableScoreSync(bool enabled, std::function<void(bool enabled)> callback) {
    check(static_cast<bool>(callback), "ERROR : QZFB : setEnableScoreSync - a callback must be given");
    // Reads the whole object, changes one field and writes it back, so other fields under the same
    // key survive.
    const auto store = [this](bool choice) {
        Json data = *impl_->settings().read(kDataKey);
        if (!data.is_object()) data = Json::object();
        data[kScoreSyncField] = choice;
        impl_->settings().write(kDataKey, data, Save::Later);
    };
    // Only switching on needs the permission; switching off is stored without a login.
    if (enabled && !hasPermissionsForRequest("setScore")) {
        impl_->submitLogin({.permissions = permissionsFor(permissionsTable, "setScore"),
                            .callback = [this, store, callback](const SocialEvent&) {
                                // The login's event is ignored and the token alone decides. If the
                                // user refuses, false is stored and reported although true was
                                // asked for.
                                const bool granted = hasPermissionsForRequest("setScore");
                                store(granted);
                                callback(granted);
                            }});
        return;
    }
    store(enabled);
    // Put off by a frame so that the callback does not run inside this call.
    impl_->nextFrame([callback, enabled] { callback(enabled); });
}

bool QZFB::getEnableScoreSync() const {
    const Json* data = impl_->settings().read(kDataKey);
    // A stored choice wins over the permissions. With "publish_actions" granted and nothing stored
    // the result is true; after `setEnableScoreSync(false)` it is false, though the permission is
    // still there. A stored value that is not a boolean counts as none.
    if (const Json* choice = data == nullptr ? nullptr : findField(*data, kScoreSyncField);
        choice && choice->is_boolean())
        return choice->get<bool>();
    return hasPermissionsForRequest("setScore");
}

std::string QZFB::getStoreName() const {
    // An unknown store counts as Apple and gets the default text. The result is a translation key,
    // which `postToWall` passes through `i18n.t`, not a text to show.
    switch (impl_->core().store.getCurrentStore().value_or(Store::Apple)) {
        case Store::Amazon: return "QZFB Store Amazon";
        case Store::Microsoft: return "QZFB Store Microsoft";
        default: return "QZFB Store Default";
    }
}

std::string QZFB::getSupportedDevices() const {
    switch (impl_->core().store.getCurrentStore().value_or(Store::Apple)) {
        case Store::Amazon: return "QZFB Device Amazon";
        case Store::Microsoft: return "QZFB Device Microsoft";
        default: return "QZFB Device Default";
    }
}

void QZFB::openQuillmarkFBPage() const {
    impl_->analytics().sendEventHit("QZ-Social", "Facebook Like");
    impl_->core().analytics.logEvent("qz_opened_facebook_page", Json::object());
    const Platform& platform = impl_->core().platform;
    const engine::UrlOpener& urls = impl_->engine().urls;
    const std::string& page = impl_->config().pageId;
    if (platform.android || platform.ios) {
        const std::string app = (platform.android ? "fb://page/" : "fb://profile/") + urlEscape(page);
        // Tries the installed app first and falls back to the web page when its address cannot be
        // opened. Platforms other than the three named open nothing, though the two analytics
        // events have been sent by then.
        if (!urls.open(app)) urls.open(impl_->config().pageUrl);
    } else if (platform.winphone) {
        urls.open(impl_->config().pageUrl);
    }
}

}  // namespace qz
