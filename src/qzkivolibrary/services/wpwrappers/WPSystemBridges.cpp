/*
 * Turns typed calls for sharing, local notifications, Facebook and screen capture into named
 * events for the phone's native host, sent through WPHost. Facebook outcomes come back as separate
 * host events, which are translated and passed to the listener with the latest call's label.
 * Capture to a file works by polling: a request is stored as pending and offered to the host on
 * each frame until it is accepted, and then its callback runs. captureBounds needs no host, as it
 * crops a bitmap rendered by the engine.
 */
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "engine/display/Offscreen.hpp"
#include "engine/render/Texture.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {
namespace {

// Gives the Lua names of the JSON kinds for error messages; objects and arrays are both "table".
std::string_view typeName(const Json& value) {
    if (value.is_null()) return "nil";
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "boolean";
    if (value.is_number()) return "number";
    return "table";
}

Json paramsRecord(const SocialParams& params) {
    Json record = Json::object();
    for (const auto& [key, value] : params) record[key] = value;
    return record;
}

// An unknown or missing type or phase leaves the event's default in place. If present, both must
// be strings, because value() throws on another kind.
SocialEvent socialEvent(const Json& fields, SocialCall call) {
    SocialEvent event;
    const std::string type = fields.value("type", std::string());
    if (type == "session") event.type = SocialEventType::Session;
    if (type == "request") event.type = SocialEventType::Request;
    if (type == "dialog") event.type = SocialEventType::Dialog;
    const std::string phase = fields.value("phase", std::string());
    if (phase == "login") event.phase = SessionPhase::Login;
    if (phase == "logout") event.phase = SessionPhase::Logout;
    if (phase == "loginFailed") event.phase = SessionPhase::LoginFailed;
    if (phase == "loginCancelled") event.phase = SessionPhase::LoginCancelled;
    event.isError = truthy(fields.value("isError", Json()));
    if (const auto response = fields.find("response"); response != fields.end()) {
        // A string is passed on bare, since dump() would put quotes around it; anything else
        // becomes its JSON text.
        event.response = response->is_string() ? response->get<std::string>() : response->dump();
    }
    event.call = call;
    return event;
}

}  // namespace

std::optional<std::string> wpAnonymousId(engine::RuntimeEvents& events) {
    const auto answer = WPHost(events).call("WP8-getAnonId");
    if (!answer || !answer->is_string()) return std::nullopt;
    return answer->get<std::string>();
}

void wpShare(engine::RuntimeEvents& events, std::string_view message, std::string_view url,
             const std::optional<ShareImage>& image) {
    WPHost(events).call("WP8-QZShare",
                        {{"message", message}, {"url", url}, {"filename", image ? image->filename : ""}});
}

// A number is a delay in seconds, so 60 becomes secondsFromNow 60, and an object or array is a
// point in time in UTC. Anything else throws before the host is called.
std::optional<Json> WPLocalNotifications::scheduleNotification(const Json& when, const Json& options) {
    Json fields = Json::object();
    if (when.is_number()) {
        fields["secondsFromNow"] = when;
    } else if (when.is_object() || when.is_array()) {
        fields["coordinatedUniversalTime"] = when;
    } else {
        throw std::invalid_argument(
            "Invalid first argument to WPLocalNotifications.scheduleNotification: expected either number or "
            "table, got " +
            std::string(typeName(when)));
    }
    // Of the options, only the alert is passed on; the title is the app's name, whatever the
    // options say.
    if (options.is_object() && options.contains("alert")) fields["alert"] = options["alert"];
    fields["title"] = appName_;
    return host_.call("WP8-scheduleNotification", std::move(fields));
}

std::optional<Json> WPLocalNotifications::cancelNotification(const std::optional<Json>& notificationId) {
    Json fields = Json::object();
    // Without an id, or with a null one, the field is left out altogether and the host gets an
    // empty record.
    if (notificationId && !notificationId->is_null()) fields["notificationId"] = *notificationId;
    return host_.call("WP8-cancelNotification", std::move(fields));
}

WPFacebookWrapper::WPFacebookWrapper(engine::RuntimeEvents& events) : host_(events) {
    // The callback uses this object, so the handle is kept as a member and the subscription is not
    // left to outlast it.
    hostListener_ = host_.listen(kListenerEvent, [this](const HostEvent& event) {
        if (listener_) listener_(socialEvent(event.fields, lastCall_));
    });
}

void WPFacebookWrapper::login(SocialCall call, std::string_view appId,
                              const std::vector<std::string>& permissions) {
    // Noted before the call goes out, because the host may raise its event while the call is still
    // being dispatched, and the listener labels that event with lastCall_. The other calls keep
    // the same order.
    lastCall_ = call;
    host_.call("WP8-WPFacebookWrapper.login", {{"appId", appId}, {"permissions", permissions}});
}

void WPFacebookWrapper::logout(SocialCall call) {
    lastCall_ = call;
    host_.call("WP8-WPFacebookWrapper.logout");
}

void WPFacebookWrapper::request(SocialCall call, std::string_view path, std::string_view method,
                                const SocialParams& params) {
    lastCall_ = call;
    host_.call("WP8-WPFacebookWrapper.request",
               {{"path", path}, {"httpMethod", method}, {"params", paramsRecord(params)}});
}

void WPFacebookWrapper::showDialog(SocialCall call, std::string_view action, const SocialParams& params) {
    lastCall_ = call;
    host_.call("WP8-WPFacebookWrapper.showDialog", {{"action", action}, {"params", paramsRecord(params)}});
}

// Without a string token there is no result at all. The expiry and the permissions are optional:
// an expiry keeps the form it came in, number or string, and permissions that are not strings are
// skipped.
std::optional<SocialAccessToken> WPFacebookWrapper::accessToken() const {
    const auto answer = host_.call("WP8-WPFacebookWrapper.getCurrentAccessToken");
    if (!answer || !answer->is_object()) return std::nullopt;
    const auto token = answer->find("token");
    if (token == answer->end() || !token->is_string()) return std::nullopt;
    SocialAccessToken result{.token = token->get<std::string>(), .permissions = {}};
    if (const auto expiration = answer->find("expirationDate"); expiration != answer->end()) {
        if (expiration->is_number()) result.expirationDate = expiration->get<double>();
        if (expiration->is_string()) result.expirationDate = expiration->get<std::string>();
    }
    if (const auto granted = answer->find("grantedPermissions");
        granted != answer->end() && granted->is_array()) {
        for (const Json& permission : *granted) {
            if (permission.is_string()) result.permissions.push_back(permission.get<std::string>());
        }
    }
    return result;
}

WPDisplayWrapper::WPDisplayWrapper(engine::Engine& engine) : engine_(engine), host_(engine.runtime) {
    start();
}

void WPDisplayWrapper::start() {
    // Runs on every frame, but tryCapture returns at once while nothing is pending.
    frameListener_ = engine_.onEnterFrame.listen([this](double) { tryCapture(); });
}

void WPDisplayWrapper::setBackgroundRendering(bool enable) const {
    host_.call("WP8-Display.SetBackgroundRendering", {{"enable", enable}});
}

void WPDisplayWrapper::captureScreenToFile(const std::string& filename, Callback callback) {
    captureScreenRegionToFile(filename, {}, std::move(callback));
}

// Only stores the request; the host is first asked on a later frame. There is a single slot, so a
// new request replaces the path, region and callback of one still pending. Background rendering
// stays off from here until tryCapture succeeds.
void WPDisplayWrapper::captureScreenRegionToFile(const std::string& filename, engine::Box region,
                                                 Callback callback) {
    setBackgroundRendering(false);
    pending_ = true;
    path_ = filename;
    region_ = region;
    done_ = std::move(callback);
}

void WPDisplayWrapper::tryCapture() {
    if (!pending_) return;
    const auto answer = host_.call("WP8-Display.TryCaptureScreen", {{"filename", path_},
                                                                    {"xMin", region_.xMin},
                                                                    {"xMax", region_.xMax},
                                                                    {"yMin", region_.yMin},
                                                                    {"yMax", region_.yMax}});
    // A refusal, or no host to answer, leaves the request pending, and the next frame tries again.
    if (!truthy(answer)) return;
    pending_ = false;
    path_.clear();
    region_ = {};
    // The callback may ask for another capture, so it is taken out and all state is settled before
    // it runs. Were background rendering switched on after it, that would undo the switching off
    // done by the new request.
    auto done = std::move(done_);
    done_ = nullptr;
    setBackgroundRendering(true);
    if (done) done();
}

void WPDisplayWrapper::save(std::optional<engine::Box> bounds, const std::optional<std::string>& filename,
                            engine::Directory baseDir) {
    // Reset first, so that waitForFile does not take an earlier file for the one now asked for.
    fileAvailable_ = false;
    const engine::Box box = bounds.value_or(engine::Box{});
    const engine::ScreenGeometry& screen = engine_.display.screen();
    // Pixels per content unit, used for both axes. With 960 pixels over 480 units the scale is 2,
    // and an xMin of 10 in a window starting at -20 becomes pixel 60.
    const double scale = screen.pixels.height / screen.window.height();
    const engine::Box pixels{(box.xMin - screen.window.xMin) * scale, (box.yMin - screen.window.yMin) * scale,
                             (box.xMax - screen.window.xMin) * scale,
                             (box.yMax - screen.window.yMin) * scale};
    if (!filename) return;
    captureScreenRegionToFile(engine_.files.pathFor(*filename, baseDir).string(), pixels, [this] {
        fileAvailable_ = true;
        // Emptied before the call, so the callback can itself wait for a further file. The
        // explicit null is needed because a moved-from std::function has an unspecified state.
        auto waiting = std::move(waiting_);
        waiting_ = nullptr;
        if (waiting) waiting();
    });
}

engine::NodePtr WPDisplayWrapper::captureBounds(engine::Box bounds, bool /*saveToAlbum*/) const {
    const engine::Bitmap whole = engine::Offscreen(engine_.display).capture();
    const engine::ScreenGeometry& screen = engine_.display.screen();
    // Taken from the captured bitmap's own height, so the crop fits whatever size the capture has.
    const double scale = whole.size().height / screen.window.height();
    const auto pixel = [scale](double units, double origin, int limit) {
        return std::clamp(static_cast<int>(std::lround((units - origin) * scale)), 0, limit);
    };
    const int left = pixel(bounds.xMin, screen.window.xMin, whole.size().width);
    // Keeps the part at least one pixel wide, even for bounds that are empty or off the screen;
    // bottom does the same for the height.
    const int right = std::max(pixel(bounds.xMax, screen.window.xMin, whole.size().width), left + 1);
    const int top = pixel(bounds.yMin, screen.window.yMin, whole.size().height);
    const int bottom = std::max(pixel(bounds.yMax, screen.window.yMin, whole.size().height), top + 1);
    engine::Bitmap part({right - left, bottom - top});
    for (int y = 0; y < part.size().height; ++y) {
        for (int x = 0; x < part.size().width; ++x) {
            // Needed when the one-pixel minimum reaches past the edge: in a bitmap 640 wide, left
            // 640 and right 641 would read column 640, so column 639 is taken.
            part.at(x, y) = whole.at(std::min(left + x, whole.size().width - 1),
                                     std::min(top + y, whole.size().height - 1));
        }
    }
    // The lambda holds its own copy of the pixels, which therefore outlast this method.
    auto texture = std::make_shared<engine::Texture>(part.size(), scale, [part] { return part; });
    auto image = std::make_shared<engine::Image>(engine_.display, std::move(texture), bounds.size());
    // The position below is the upper left corner of the bounds, so the anchor has to be that
    // corner too. The image is sized in content units, not pixels.
    image->setAnchor({0, 0});
    image->setPosition({bounds.xMin, bounds.yMin});
    return image;
}

// Runs the callback at once if the last save has finished, and otherwise when it does. Only one
// callback is held, so a later one takes the place of one still waiting.
void WPDisplayWrapper::waitForFile(Callback callback) {
    waiting_ = std::move(callback);
    if (fileAvailable_ && waiting_) {
        auto waiting = std::move(waiting_);
        waiting_ = nullptr;
        waiting();
    }
}

}  // namespace qz
