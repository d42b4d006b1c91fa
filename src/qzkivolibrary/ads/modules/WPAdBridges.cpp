/*
 * Maps plugin calls to host events, and host events back to callbacks, by joining a prefix to a
 * fixed suffix. The prefix tells bridges apart: InMobi and Vmax have a fixed one, while the
 * factory numbers its AdX bridges and sends the host each name first. The network kind matters
 * only where argument, field or event names differ.
 */
#include "qzkivolibrary/ads/modules/WPAdBridges.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <utility>

namespace qz {

WPAdBridge::WPAdBridge(engine::RuntimeEvents& events, Network network, std::string prefix)
    : host_(events), network_(network), prefix_(std::move(prefix)) {}

// With the prefix "WP8Vmax-", the suffix "callHideBanner" goes out as "WP8Vmax-callHideBanner".
std::optional<Json> WPAdBridge::call(const std::string& suffix, Json fields) const {
    return host_.call(prefix_ + suffix, std::move(fields));
}

// Registering again adds a listener beside the earlier one and does not replace it.
void WPAdBridge::listen(const std::string& suffix, std::function<void(const HostEvent& event)> listener) {
    listeners_.push_back(host_.listen(prefix_ + suffix, std::move(listener)));
}

// The order is banner id, then interstitial id: {"b", "i"} sends "b" as `bannerId` and "i" as
// `interstitialId`. An argument that was not given goes as null, so {"b"} still sends both fields.
void WPAdBridge::init(const std::vector<std::string>& arguments) {
    const auto argument = [&](std::size_t index) {
        return index < arguments.size() ? Json(arguments[index]) : Json();
    };
    if (network_ == Network::InMobi) {
        call("callInit", {{"appId", argument(0)}});
    } else {
        call("callInit", {{"interstitialId", argument(1)}, {"bannerId", argument(0)}});
    }
}

void WPAdBridge::setAutorefresh(bool autorefresh) {
    call("callSetAutorefresh", {{"enabled", autorefresh}});
}

void WPAdBridge::registerBannerLoadedCallback(Flag callback) {
    // InMobi reports the result in another field than AdX and Vmax. If the field is missing,
    // `truthy` gets null.
    const char* field = network_ == Network::InMobi ? "type" : "success";
    listen("bannerLoadedEvent", [callback = std::move(callback), field](const HostEvent& event) {
        if (callback) callback(truthy(event.fields.value(field, Json())));
    });
}

void WPAdBridge::registerInterstitialLoadedCallback(ScreenReport callback) {
    listen("interstitialLoadedEvent", [callback = std::move(callback)](const HostEvent& event) {
        // The event's screen is not read, so the report carries an empty screen name.
        if (callback) callback(truthy(event.fields.value("success", Json())), "");
    });
}

void WPAdBridge::registerInterstitialClosedCallback(Report callback) {
    // AdX names this event differently; with the wrong suffix the close would never be heard.
    listen(network_ == Network::AdX ? "interstitialClosed" : "didCloseEvent",
           [callback = std::move(callback)](const HostEvent&) {
               if (callback) callback();
           });
}

void WPAdBridge::registerBlockInterface(Report callback) {
    listen("willBlockUiEvent", [callback = std::move(callback)](const HostEvent&) {
        if (callback) callback();
    });
}

void WPAdBridge::registerDidClickCallback(std::function<void(const HostEvent& event)> callback) {
    listen("didClickEvent", [callback = std::move(callback)](const HostEvent& event) {
        if (callback) callback(event);
    });
}

void WPAdBridge::cacheInterstitial(const std::string& /*screen*/) {
    call("callCacheInterstitial");
}

void WPAdBridge::showInterstitial(const std::string& /*screen*/) {
    call("callShowInterstitial");
}

bool WPAdBridge::hasInterstitialReady(const std::string& /*screen*/) {
    return truthy(call("callHasInterstitialReady"));
}

void WPAdBridge::interstitialEnabled(bool enabled) {
    call("callSetInterstitialEnabled", {{"enabled", enabled}});
}

void WPAdBridge::showBanner(const BannerRequest& request) {
    Json fields = {{"x", request.point.x}, {"y", request.point.y}};
    // Without a size name the field is left out, not sent as null.
    if (request.sizeName) fields["onPhone"] = *request.sizeName;
    call("callShowBanner", std::move(fields));
}

void WPAdBridge::hideBanner() {
    call("callHideBanner");
}

// The first bridge is named "WPAdx-1" and gets the prefix "WPAdx-1-", so its banner call is
// "WPAdx-1-callShowBanner". The count goes up before the name is built, and the host is asked for
// the instance before any event with that prefix is sent.
std::shared_ptr<AdPlugin> WPAdxFactory::create() {
    lastName_ = fmt::format("{}-{}", kBaseName, ++count_);
    WPHost(events_).call("WP8AdxFactory-new", {{"instanceName", lastName_}});
    return std::make_shared<WPAdBridge>(events_, WPAdBridge::Network::AdX, lastName_ + "-");
}

std::shared_ptr<WPAdBridge> makeWPInMobi(engine::RuntimeEvents& events) {
    return std::make_shared<WPAdBridge>(events, WPAdBridge::Network::InMobi, "WP8InMobi-");
}

std::shared_ptr<WPAdBridge> makeWPVmax(engine::RuntimeEvents& events) {
    return std::make_shared<WPAdBridge>(events, WPAdBridge::Network::Vmax, "WP8Vmax-");
}

}  // namespace qz
