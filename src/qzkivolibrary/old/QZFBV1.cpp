/*
 * Runs requests to a social network through a plugin, one at a time, and brings the answers back
 * to their callbacks. makeRequest starts a request, or lets it wait while another is current or a
 * login is needed; dispatch hands it to the plugin, and listen takes the event that answers it.
 * From there the request is failed, sent again for its next page, or completed by finish, after
 * which the next waiting one starts. Callbacks are kept by request address until they are called.
 * Scores and achievements are posted over HTTP outside this line, once the user's id is known.
 */
#include "qzkivolibrary/old/QZFBV1.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <regex>

namespace qz::old::v1 {
namespace {

constexpr std::string_view kDidLoginKey = "kQZFBDidLogin";

Json failureOf(const SocialEvent& event) {
    return {{"isError", true}, {"response", event.response}};
}

// Besides the log, these names serve as the response text that waiting requests get when a session
// ends in anything but a login.
std::string_view phaseName(SessionPhase phase) {
    switch (phase) {
        case SessionPhase::Login: return "login";
        case SessionPhase::Logout: return "logout";
        case SessionPhase::LoginFailed: return "loginFailed";
        case SessionPhase::LoginCancelled: return "loginCancelled";
        case SessionPhase::None: break;
    }
    return "";
}

}  // namespace

std::string maskTokens(std::string text) {
    // The value pattern steps over escaped quotes, so "token":"a\"b" is masked whole. It allows no
    // space after the colon and so needs compact JSON.
    static const std::regex kField(R"re("(token|access_token)":"(?:[^"\\]|\\.)*")re");
    // A name counts only at the start or after "?" or "&": "?access_token=abc&x=1" becomes
    // "?access_token=****&x=1", while "mytoken=abc" is left alone.
    static const std::regex kQuery(R"re((^|[?&])(token|access_token)=[^&"]*)re");
    text = std::regex_replace(text, kField, R"("$1":"****")");
    return std::regex_replace(text, kQuery, "$1$2=****");
}

const std::vector<std::string> QZFB::defaultPermissions{"basic_info", "publish_stream", "user_likes",
                                                        "friends_likes", "publish_actions"};

// buffer_ must read config_, not the parameter, which has been moved from by then. This works
// because config_ is declared before buffer_ in the class.
QZFB::QZFB(engine::Engine& engine, QZSettingsFile& settings, std::shared_ptr<SocialPlugin> plugin,
           QZFBConfig config)
    : engine_(engine),
      settings_(settings),
      plugin_(std::move(plugin)),
      config_(std::move(config)),
      buffer_(config_.graphBase, NextPagePath::Rest) {}

QZFB::~QZFB() {
    // The listener captures this object, and the plugin is shared and may live longer, so it must
    // be detached here.
    if (plugin_) plugin_->setListener({});
}

// This is the saved flag, which survives a restart. loggedIn_ begins as false in each new object,
// so this can be true while the next request still logs in first.
bool QZFB::didLogin() const {
    return settings_.read<bool>(kDidLoginKey, false);
}

void QZFB::makeRequest(SocialRequestPtr request) {
    // Null is accepted because finish and listen pass on whatever takeNext gives them.
    if (!request) return;
    if (line_.current()) {
        line_.wait(std::move(request));
        return;
    }
    printLine("MAKING REQUEST OLD");
    printLine(maskTokens(encodeJson({{"type", static_cast<int>(request->type)},
                                     {"path", request->path},
                                     {"httpMethod", request->httpMethod},
                                     {"action", request->action},
                                     {"cleanbuffer", request->cleanbuffer}})));
    if (!loggedIn_ && request->type != RequestType::Login) {
        // The request joins the line before login() is called, so that it is already there when
        // the login finishes and the next one is taken. login() comes back into makeRequest, where
        // its type gets it past this check.
        line_.wait(std::move(request));
        login();
        return;
    }
    line_.setCurrent(request);
    // Both buffers go together: finish prefers plainBuffer_, so a record left from an earlier
    // request would hide the list collected for this one.
    if (request->cleanbuffer) {
        buffer_.clear();
        plainBuffer_.reset();
    }
    dispatch(request);
}

void QZFB::dispatch(const SocialRequestPtr& request) {
    if (!plugin_) {
        // Nothing would ever answer.
        handles_[nextHandle_++] = engine_.timers.after(0, [this] {
            listen({.type = SocialEventType::Session,
                    .phase = SessionPhase::LoginFailed,
                    .isError = true,
                    .response = "no social plugin"});
        });
        return;
    }
    // The listener is set before the call goes out, so that an answer given during the call itself
    // is heard.
    plugin_->setListener([this](const SocialEvent& event) { listen(event); });
    const SocialCall call = line_.beginCall();
    switch (request->type) {
        case RequestType::Login: plugin_->login(call, config_.appId, request->permissions); break;
        case RequestType::Logout: plugin_->logout(call); break;
        case RequestType::Graph:
            plugin_->request(call, request->path, request->httpMethod, request->params);
            break;
        case RequestType::Dialog: plugin_->showDialog(call, request->action, request->params); break;
    }
}

void QZFB::finish() {
    const SocialRequestPtr request = line_.current();
    const Json result = plainBuffer_ ? *plainBuffer_ : buffer_.collected();
    printLine("FINISH currentRequest");
    printLine(maskTokens(encodeJson(result)));
    if (request) {
        if (const auto callback = callbacks_.find(request.get()); callback != callbacks_.end()) {
            // The callback is copied and its entry erased before it is called, so it runs once and
            // may itself change callbacks_. The request is still current at this point, so a
            // request made from the callback joins the line.
            const ResultCallback call = callback->second;
            callbacks_.erase(callback);
            if (call) call(result);
        }
    }
    // The current request must be cleared first, or makeRequest would put the next one straight
    // back in line.
    line_.takeCurrent();
    makeRequest(line_.takeNext());
}

// Requests made without registering a callback, such as the dialog's, have no entry here and end
// silently.
void QZFB::fail(const SocialRequestPtr& request, const Json& failure) {
    const auto callback = callbacks_.find(request.get());
    if (callback == callbacks_.end()) return;
    const ResultCallback call = callback->second;
    callbacks_.erase(callback);
    if (call) call(failure);
}

void QZFB::listen(const SocialEvent& event) {
    printLine("FB LISTENER");
    printLine(maskTokens(encodeJson({{"type", event.type ? socialEventTypeName(*event.type) : ""},
                                     {"phase", phaseName(event.phase)},
                                     {"isError", event.isError},
                                     {"response", event.response},
                                     {"token", event.token}})));
    const SocialRequestPtr current = line_.current();
    // Events that come with no request under way, or that the line does not match to its last
    // call, are dropped after being logged.
    if (!current || !line_.answersLastCall(event)) return;
    if (event.isError) {
        handles_[nextHandle_++] =
            engine_.alerts.show({.title = "FB-Error", .message = event.response, .buttons = {"OK"}});
        const Json failure = failureOf(event);
        // Just a session error ends the login, which makes the next request log in again. Other
        // errors leave it in place, though the waiting requests fail either way.
        if (event.type == SocialEventType::Session) {
            loggedIn_ = false;
            userId_.clear();
            settings_.write(kDidLoginKey, false);
        }
        // Waiting requests fail while the current one is still set, so anything their callbacks
        // ask for joins the line and is not started until this failure has been dealt with.
        for (const auto& waiting : line_.takeWaiting()) fail(waiting, failure);
        line_.takeCurrent();
        fail(current, failure);
        makeRequest(line_.takeNext());
        return;
    }
    if (event.type == SocialEventType::Session) {
        if (event.phase == SessionPhase::Login) {
            // The flag must be set before finish() runs, since that starts the next request, which
            // would otherwise ask for another login.
            loggedIn_ = true;
            settings_.write(kDidLoginKey, true);
        } else {
            loggedIn_ = false;
            userId_.clear();
            // If a logout is answered while two requests wait, both callbacks get {isError: true,
            // response: "logout"}.
            const Json failure =
                failureOf({.isError = true, .response = std::string(phaseName(event.phase))});
            for (const auto& waiting : line_.takeWaiting()) fail(waiting, failure);
            settings_.write(kDidLoginKey, false);
        }
        finish();
        return;
    }
    // Dialog answers and requests without a processor are not parsed; their callbacks get whatever
    // the buffers hold.
    if (event.type != SocialEventType::Request || current->processResponse == ResponseProcessor::None) {
        finish();
        return;
    }
    auto decoded = tryDecodeJson(event.response);
    // A list answer must be an object whose "data" is an array. With Decode any valid JSON passes,
    // so a record such as {"error": ...} reaches the callback as a result.
    const bool listShaped = decoded && findField(*decoded, "data") && (*decoded)["data"].is_array();
    if (!decoded || (current->processResponse == ResponseProcessor::Data && !listShaped)) {
        // An unreadable answer fails this request alone, with the raw text as its response; those
        // waiting go on.
        line_.takeCurrent();
        fail(current, failureOf({.isError = true, .response = event.response}));
        makeRequest(line_.takeNext());
        return;
    }
    if (current->processResponse == ResponseProcessor::Decode) {
        plainBuffer_ = std::make_unique<Json>(std::move(*decoded));
        finish();
        return;
    }
    // While add names a next page, the same request object is sent again, which keeps its callback
    // entry valid. It goes directly to dispatch, ahead of the waiting ones, so a list of three
    // pages takes three calls and one callback.
    if (const auto next = buffer_.add(*decoded, current->filters)) {
        current->path = *next;
        current->cleanbuffer = false;
        line_.takeCurrent();
        line_.setCurrent(current);
        dispatch(current);
        return;
    }
    finish();
}

SocialRequestPtr QZFB::graph(std::string path, std::string method, ResultCallback callback,
                             ResponseProcessor processor) {
    auto request = std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Graph,
                                                                 .cleanbuffer = true,
                                                                 .path = std::move(path),
                                                                 .httpMethod = std::move(method),
                                                                 .processResponse = processor});
    // The address is the key, so finish and fail must be given this same object. Callers set the
    // remaining fields before makeRequest, which may dispatch at once.
    callbacks_[request.get()] = std::move(callback);
    return request;
}

void QZFB::login(ResultCallback callback, const std::optional<std::vector<std::string>>& permissions) {
    // Leaving the permissions out asks for the defaults, whereas an empty list is passed on as
    // empty.
    auto request = std::make_shared<SocialRequest>(
        SocialRequest{.type = RequestType::Login, .permissions = permissions.value_or(defaultPermissions)});
    callbacks_[request.get()] = std::move(callback);
    makeRequest(request);
}

void QZFB::logout(ResultCallback callback) {
    auto request = std::make_shared<SocialRequest>(SocialRequest{.type = RequestType::Logout});
    callbacks_[request.get()] = std::move(callback);
    makeRequest(request);
}

void QZFB::postToWall(SocialParams info, ResultCallback callback, const std::string& userId) {
    if (!callback) {
        callback = [this](const Json& answer) {
            // A failure event carries "isError" and a refusal in a decoded answer carries "error";
            // neither may be announced as posted.
            if (!answer.is_object() || answer.contains("isError") || answer.contains("error")) return;
            handles_[nextHandle_++] = engine_.alerts.show(
                {.title = "Share on Facebook", .message = "Message posted!", .buttons = {"Ok"}});
        };
    }
    auto request = graph(urlEscape(userId) + "/feed", "POST", std::move(callback), ResponseProcessor::Decode);
    request->cleanbuffer = false;
    request->params = std::move(info);
    makeRequest(request);
}

void QZFB::postPhotoToWall(SocialParams info, ResultCallback callback, const std::string& userId) {
    postToWall(std::move(info), std::move(callback), userId);
}

void QZFB::postPhotoToUserAlbum(const std::string& /*description*/, const std::string& baseDir,
                                const std::string& fileName, ResultCallback callback) {
    auto request = graph("me/photos", "POST", std::move(callback), ResponseProcessor::Decode);
    request->cleanbuffer = false;
    // The source is a JSON description of where the file lies, not its contents.
    request->params = {
        {"source", encodeJson({{"baseDir", baseDir}, {"filename", fileName}, {"type", "image"}})}};
    makeRequest(request);
}

void QZFB::showDialog() {
    makeRequest(std::make_shared<SocialRequest>(
        SocialRequest{.type = RequestType::Dialog, .action = "stream.publish"}));
}

void QZFB::getPlatformInfo() {
    makeRequest(graph("platform", "", {}, ResponseProcessor::None));
}

void QZFB::getUserInfo(ResultCallback callback, const std::string& userId) {
    makeRequest(graph(
        urlEscape(userId), "",
        [this, callback = std::move(callback)](const Json& answer) {
            // The id is stored before the callback runs because withUserId checks it from inside
            // that callback.
            if (const auto id = answer.is_object() ? optionalField<std::string>(answer, "id") : std::nullopt)
                userId_ = *id;
            if (callback) callback(answer);
        },
        ResponseProcessor::Decode));
}

void QZFB::getUserFriends(ResultCallback callback, const std::string& userId) {
    makeRequest(graph(urlEscape(userId) + "/friends", "", std::move(callback), ResponseProcessor::Data));
}

void QZFB::getUserFriendsWithApp(ResultCallback callback, const std::string& userId) {
    // "installed" has to be asked for by name here, since the filter below tests that field.
    auto request = graph(urlEscape(userId) + "/friends?fields=name,installed", "", std::move(callback),
                         ResponseProcessor::Data);
    request->filters = {{"installed", "true"}};
    makeRequest(request);
}

void QZFB::likeObject(const std::string& objectId, ResultCallback callback) {
    makeRequest(graph(
        urlEscape(objectId) + "/likes", "POST",
        [callback = std::move(callback)](const Json&) {
            // The callback gets an empty object after a failure as well, so it tells that the
            // request is over, not that the like was accepted.
            if (callback) callback(Json::object());
        },
        ResponseProcessor::None));
}

// Runs `then` at once when the id is known, otherwise after a lookup through the request line. If
// the lookup brings no id, `then` is dropped, and with it the score or achievement and its
// callback.
void QZFB::withUserId(std::function<void()> then) {
    if (!userId_.empty()) {
        then();
        return;
    }
    getUserInfo([this, then = std::move(then)](const Json&) {
        if (!userId_.empty()) then();
    });
}

void QZFB::directPost(const std::string& path, std::function<void(const engine::HttpResponse&)> done) {
    if (config_.graphBase.empty()) return done(engine::HttpResponse{.error = "no graph address"});
    // The number is taken before the request is made so that the answer can remove its own handle.
    const int id = nextHandle_++;
    handles_[id] =
        engine_.http.request({.url = config_.graphBase + path, .method = engine::HttpMethod::Post},
                             [this, id, done = std::move(done)](const engine::HttpResponse& response) {
                                 // Erasing the handle may destroy this very lambda and the `done`
                                 // it owns, so a local copy is called afterwards.
                                 const auto keep = done;
                                 handles_.erase(id);
                                 keep(response);
                             });
}

void QZFB::setScore(double score, std::function<void()> callback) {
    withUserId([this, score, callback] {
        directPost(fmt::format("{}/scores?score={}&access_token={}", urlEscape(userId_),
                               urlEscape(fmt::format("{}", score)), urlEscape(config_.appToken)),
                   [callback](const engine::HttpResponse&) {
                       // The response is not looked at: the callback runs after a failed post too.
                       if (callback) callback();
                   });
    });
}

void QZFB::completeAchievement(const std::string& achievementUrl,
                               std::function<void(bool didComplete)> callback) {
    withUserId([this, achievementUrl, callback] {
        directPost(fmt::format("{}/achievements?achievement={}&access_token={}", urlEscape(userId_),
                               urlEscape(achievementUrl), urlEscape(config_.appToken)),
                   [callback](const engine::HttpResponse& response) {
                       if (!callback) return;
                       const auto answer = tryDecodeJson(response.body);
                       const Json* error = answer ? findField(*answer, "error") : nullptr;
                       bool didComplete = !response.isError() && (response.succeeded() || error != nullptr);
                       // An error in the body overrides the HTTP outcome: code 3501 counts as
                       // completed even with a failing status, and another or missing code does
                       // not, even with a good one. Without an error field the status decides.
                       // `error` points into `answer`, which must stay alive until here.
                       if (error != nullptr) didComplete = fieldOr<int>(*error, "code", 0) == 3501;
                       callback(didComplete);
                   });
    });
}

}  // namespace qz::old::v1
