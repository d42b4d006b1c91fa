/*
 * Forwards game events to an analytics plugin and hands remote configuration the channel data that
 * an earlier run saved. The constructor installs the channel callback, tries to switch the module
 * on, then registers it with the analytics hub; until a key and a user id are found, on_ stays
 * false and the sending methods return at once. Parameters pass through one flatness check before
 * they reach the plugin as JSON text. Channel answers go to disk, and initGTM loads that file into
 * memory for the typed getters. An HTTP implementation of the plugin interface sits at the end.
 */
#include "qzkivolibrary/services/analytics/QZOmniata.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"
#include "qzkivolibrary/core/QZNativePluginLoader.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/core/Url.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

/// The player's profile, as the social data service announces it.
const Signal<void(const Json& value, const std::string& key)> kProfile{"kFacebookService", "userInfo"};

// Stands in for the device id on a simulator, in debug and release alike, whereas the key below is
// used on a simulator in debug builds alone.
constexpr std::string_view kSimulatorUser = "<SIMULATOR>";
constexpr std::string_view kSimulatorKey = "<SIMULATOR API KEY>";

// Prints calls in place of sending them. It drops the channel callback, so no channel contents
// ever arrive through it.
class MockOmniata final : public QZNOmniata {
public:
    explicit MockOmniata(PluginCallPrinter printer) : print_(std::move(printer)) {}

    void initialize(std::string_view apiKey, std::string_view userId,
                    std::string_view organization) override {
        print_("initialize", apiKey, userId, organization);
    }
    void track(std::string_view eventName, std::string_view parameters) override {
        print_("track", eventName, parameters);
    }
    void trackLoad(std::string_view parameters) override { print_("trackLoad", parameters); }
    void requestChannel(double channelId) override { print_("requestChannel", channelId); }
    void setChannelCallback(ChannelCallback /*callback*/) override { print_("setChannelCallback"); }
    void enablePushNotifications(std::string_view deviceToken) override {
        print_("enablePushNotifications", deviceToken);
    }

private:
    PluginCallPrinter print_;
};

// Words the failure message of encodeParameters. Numbers, strings and booleans would all read
// "other", but those pass the check, so their name is never shown.
std::string_view typeName(const Json& value) {
    if (value.is_null()) return "nil";
    if (isTable(value)) return "table";
    return "other";
}

// Turns parameters into the text the plugin takes, and is the one place where flatness is
// enforced. {"level": 3, "won": true} passes, while {"pos": {"x": 1}} fails the check because the
// value under "pos" is a table.
std::string encodeParameters(const Json& parameters) {
    check(parameters.is_null() || isTable(parameters), "parameters must be nil or a table");
    // A null value also counts as empty in nlohmann::json, so both null and an empty table become
    // "{}" and the plugin is never handed the text "null".
    if (parameters.empty()) return "{}";
    for (const Json& value : parameters) {
        check(value.is_number() || value.is_string() || value.is_boolean(),
              "parameters contents must be {{number,string,boolean}}, not {}", typeName(value));
    }
    return encodeJson(parameters);
}

/// Records under one key merge key by key; anything else of `source` replaces what `target` holds.
void mergeInto(Json& target, const Json& source) {
    for (const auto& [key, value] : source.items()) {
        // Both sides must hold an object to be merged. With target {"a": {"x": 1, "y": 2}} and
        // source {"a": {"x": 5}} the result is {"a": {"x": 5, "y": 2}}; an array or a plain value
        // from the source replaces the old one whole.
        if (value.is_object() && target.contains(key) && target[key].is_object()) {
            mergeInto(target[key], value);
        } else {
            target[key] = value;
        }
    }
}

}  // namespace

QZOmniata::QZOmniata(const CoreContext& core, const QZNativePluginLoader& loader,
                     const QZNativeInfo& nativeInfo, TableStore& store, QZAnalytics& analytics,
                     QZOmniataConfig config)
    : core_(core),
      nativeInfo_(nativeInfo),
      store_(store),
      channelIds_(std::move(config.channelId)),
      plugin_(loader.loadPlugin<QZNOmniata, MockOmniata>(
          {.plugin_name = std::string(QZNOmniata::kName),
           .secretFunctions = {"initialize", "enablePushNotifications"}})),
      self_(std::make_shared<QZOmniata*>(this)),
      analytics_(analytics) {
    // The callback holds a weak pointer to self_ rather than a bare this, because the plugin is
    // shared and may answer after this object has gone. It is set before initialize so that it is
    // in place ahead of any channel request.
    plugin_->setChannelCallback([weak = std::weak_ptr(self_)](const std::optional<std::string>& contents) {
        if (const auto self = weak.lock(); self && *self) (*self)->onChannel(contents);
    });
    // The initializer list has moved channelId out of config by now; initialize may still use
    // config because it reads nothing but apiKey.
    initialize(config);
    analytics_.addModule(*this);
}

// Clearing the shared pointer first makes a late channel answer a no-op even if the callback has
// already locked it.
QZOmniata::~QZOmniata() {
    *self_ = nullptr;
    analytics_.removeModule(*this);
}

// Decides whether the module is on. No key table at all is a deliberate off and stays silent; a
// table without a usable key for this environment and store also sends an error hit; a missing
// device id leaves the module off without a report.
void QZOmniata::initialize(const QZOmniataConfig& config) {
    if (!config.apiKey) return;
    const std::string environment = core_.configQZ.debug ? "development" : "production";
    std::optional<std::string> key;
    // A debug build on a simulator skips the key table, so it needs no entry for its store. A
    // release build on a simulator still looks its key up under "production".
    if (core_.configQZ.debug && core_.platform.simulator) {
        key = std::string(kSimulatorKey);
    } else if (const auto keys = config.apiKey->find(environment); keys != config.apiKey->end()) {
        key = core_.store.indexTable(keys->second);
    }
    if (!key || key->empty()) {
        const auto store = core_.store.getCurrentStore();
        core_.errors.sendErrorHit(fmt::format("Omniata: Missing ApiKey for environment '{}' in store '{}'.",
                                              environment, store ? storeName(*store) : ""));
        return;
    }
    const auto userId =
        core_.platform.simulator ? std::optional(std::string(kSimulatorUser)) : nativeInfo_.getDeviceId();
    if (!userId) return;

    // Set before the listeners are added, since trackLoad, track and enablePushNotifications all
    // return early while it is false.
    on_ = true;
    plugin_->initialize(*key, *userId, kOrganization);
    listeners_.push_back(core_.engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Start || event == engine::ApplicationEvent::Resume)
            trackLoad(Json::object());
    }));
    listeners_.push_back(
        core_.engine.notifications.received.listen([this](const engine::NotificationEvent& event) {
            if (event.type == engine::NotificationEvent::Type::RemoteRegistration && !event.token.empty())
                enablePushNotifications(event.token);
        }));
    listeners_.push_back(core_.bus.registerListener(kProfile, *this, [this](const Json& profile) {
        if (!profile.is_object()) return;
        Json parameters = Json::object();
        // Absent fields are skipped, and so are nested ones, which encodeParameters would reject.
        // A profile {"gender": "f", "age_range": {"min": 21}, "id": "7"} is sent as {"gender":
        // "f", "age_min": 21, "fb_id": "7"}.
        const auto copy = [&](const Json* from, const char* to) {
            if (from != nullptr && !isTable(*from)) parameters[to] = *from;
        };
        copy(findField(profile, "gender"), "gender");
        const Json* range = findField(profile, "age_range");
        copy(range ? findField(*range, "min") : nullptr, "age_min");
        copy(range ? findField(*range, "max") : nullptr, "age_max");
        copy(findField(profile, "id"), "fb_id");
        track("om_user", parameters);
    }));
}

// While the module is off the parameters are not even checked, so a nested value goes unnoticed in
// a build without a key.
void QZOmniata::track(std::string_view eventName, const Json& parameters) {
    if (!on_) return;
    plugin_->track(eventName, encodeParameters(parameters));
}

void QZOmniata::trackLoad(const Json& userParameters) {
    if (!on_) return;
    Json parameters = {{"om_bundle_version", core_.buildSettings ? core_.buildSettings->version : "Unknown"}};
    // The caller's values are merged over the default, so a caller that passes its own
    // om_bundle_version wins.
    if (userParameters.is_object()) mergeInto(parameters, userParameters);
    plugin_->trackLoad(encodeParameters(parameters));
    // Every load retries the alias; once the saved flag is found, this costs a read of the store
    // and nothing more.
    sendAlias();
}

void QZOmniata::enablePushNotifications(std::string_view deviceToken) {
    if (!on_ || deviceToken.empty()) return;
    plugin_->enablePushNotifications(deviceToken);
}

/// A step that ends early is tried again at the next load.
void QZOmniata::sendAlias() {
    // A missing file, or one that is not an object, counts as not sent.
    const auto sent = store_.read({std::string(kAliasFile)});
    if (sent && sent->is_object() && sent->value("sent", false)) return;

    Json parameters = Json::object();
    if (core_.platform.ios) {
        const auto advertisingId = nativeInfo_.getAdvertisingId();
        if (!advertisingId) return;
        parameters["om_idfa"] = *advertisingId;
    } else if (core_.platform.android) {
        const auto deviceId = nativeInfo_.getDeviceId();
        if (!deviceId) return;
        parameters["om_android_id"] = *deviceId;
        // The Google advertising id is required for the Google store alone. There its absence
        // postpones the whole alias, so that the two ids go out together; on other Android stores
        // the device id is enough.
        if (core_.store.getCurrentStore() == Store::Google) {
            const auto advertisingId = nativeInfo_.getAdvertisingId();
            if (!advertisingId) return;
            parameters["om_google_aid"] = *advertisingId;
        }
    } else {
        return;
    }
    track("om_alias", parameters);
    // Written after track, so a throw on the way leaves the flag unset and the alias is tried
    // again.
    store_.write({{"sent", true}}, {std::string(kAliasFile)});
}

// Loads the saved data before asking for new data. An answer to the request only rewrites the
// file, so the values served do not change midway through a run.
void QZOmniata::initGTM() {
    if (!on_) return;
    if (auto saved = store_.read({std::string(kChannelFile)}); saved && saved->is_object())
        channelData_ = std::make_shared<const Json>(std::move(*saved));
    const auto channel = core_.store.indexTable(channelIds_);
    // A store without a channel id still serves what was saved, but asks for nothing.
    if (!channel) return;
    plugin_->requestChannel(*channel);
    listeners_.push_back(
        core_.engine.onApplication.listen([this, id = *channel](engine::ApplicationEvent event) {
            if (event == engine::ApplicationEvent::Resume) plugin_->requestChannel(id);
        }));
}

/// New data is saved for the next start; what this run reads stays as it was.
void QZOmniata::onChannel(const std::optional<std::string>& contents) {
    if (!contents) return;
    const auto decoded = tryDecodeJson(*contents);
    if (!decoded || !decoded->is_array()) return;
    Json merged = Json::object();
    // Walks the array backwards so that earlier entries are merged last and win. [{"a": 1}, {"a":
    // 2, "b": 3}] gives {"a": 1, "b": 3}. Entries that are not objects are skipped, and an empty
    // array saves an empty object.
    for (auto entry = decoded->rbegin(); entry != decoded->rend(); ++entry) {
        if (entry->is_object()) mergeInto(merged, *entry);
    }
    store_.write(merged, {std::string(kChannelFile)});
}

// Returns a pointer into channelData_, valid only while that data is held; the getters below copy
// the value out before returning.
const Json* QZOmniata::channelValue(const std::string& key) const {
    return channelData_ ? findField(*channelData_, key) : nullptr;
}

std::shared_ptr<const Json> QZOmniata::getTable(const std::string& key) {
    const Json* value = channelValue(key);
    return value != nullptr && isTable(*value) ? std::make_shared<const Json>(*value) : nullptr;
}

std::optional<std::string> QZOmniata::getString(const std::string& key) {
    const Json* value = channelValue(key);
    return value != nullptr && value->is_string() ? std::optional(value->get<std::string>()) : std::nullopt;
}

// The getters do not convert between types: a saved 3 is read as 3.0, but a saved "3" gives
// nothing here and is found by getString.
std::optional<double> QZOmniata::getNumber(const std::string& key) {
    const Json* value = channelValue(key);
    return value != nullptr && value->is_number() ? std::optional(value->get<double>()) : std::nullopt;
}

std::optional<bool> QZOmniata::getBoolean(const std::string& key) {
    const Json* value = channelValue(key);
    return value != nullptr && value->is_boolean() ? std::optional(value->get<bool>()) : std::nullopt;
}

OmniataOverHttp::OmniataOverHttp(engine::Http& http, std::string address)
    : http_(http), address_(std::move(address)) {}

// Only remembers the credentials, which later requests carry; it must therefore run before any of
// them. No request is made here.
void OmniataOverHttp::initialize(std::string_view apiKey, std::string_view userId,
                                 std::string_view organization) {
    apiKey_ = apiKey;
    userId_ = userId;
    organization_ = organization;
}

void OmniataOverHttp::track(std::string_view eventName, std::string_view parameters) {
    // The text is decoded again so that the parameters are nested in the body as JSON rather than
    // as a quoted string.
    post("om_event", {{"event", eventName}, {"parameters", decodeJson(parameters)}});
}

void OmniataOverHttp::trackLoad(std::string_view parameters) {
    post("om_load", {{"parameters", decodeJson(parameters)}});
}

void OmniataOverHttp::enablePushNotifications(std::string_view deviceToken) {
    post("om_push", {{"token", deviceToken}});
}

void OmniataOverHttp::post(std::string_view type, const Json& fields) {
    if (address_.empty()) return;
    Json body = {{"api_key", apiKey_}, {"uid", userId_}, {"org", organization_}, {"type", type}};
    // The call's own fields are laid over the common ones, so a field named like one of those,
    // such as "type", would replace it.
    body.update(fields);
    // Handles of finished requests are dropped before a new one is added, which keeps the list
    // from growing with every event.
    std::erase_if(requests_, [](const engine::Handle& request) { return !request.active(); });
    requests_.push_back(http_.request({.url = address_ + "/event",
                                       .method = engine::HttpMethod::Post,
                                       .headers = {{"Content-Type", "application/json"}},
                                       .body = encodeJson(body)},
                                      [](const engine::HttpResponse&) {}));
}

/// Only a whole answer in the 200s is the channel; anything else delivers nothing.
void OmniataOverHttp::requestChannel(double channelId) {
    if (address_.empty()) return;
    // The key and user id are escaped because they stand in a query string, where a character such
    // as "&" would end the value early.
    const std::string url = fmt::format("{}/channel/{}?api_key={}&uid={}", address_,
                                        jsonNumber(channelId).dump(), urlEscape(apiKey_), urlEscape(userId_));
    std::erase_if(requests_, [](const engine::Handle& request) { return !request.active(); });
    requests_.push_back(http_.request({.url = url}, [this](const engine::HttpResponse& response) {
        if (response.succeeded() && channelCallback_) channelCallback_(response.body);
    }));
}

}  // namespace qz
