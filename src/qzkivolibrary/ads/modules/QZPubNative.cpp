/*
 * Turns a screen's entry in the network parameters into one native ad and then into an icon node
 * that can open the ad's target. `init` stores the parameters, `prepareNative` builds a client
 * request from them, and the object it answers with carries the icon file and the ad on to
 * `createNative`. Both steps read the icon size from the stored parameters, so `init` has to come
 * first. A build without a client takes the same path through a request that reports an error.
 */
#include "qzkivolibrary/ads/modules/QZPubNative.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/NativeAdsClient.hpp"
#include "qzkivolibrary/ads/modules/PluginSlots.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

namespace qz {

NativeAdView::NativeAdView(engine::Display& display, NativeAdsClient::AdPtr ad)
    : Group(display), ad_(std::move(ad)) {}

void NativeAdView::open() {
    ad_->openClickTarget();
}

namespace {

constexpr auto kDefaultBannerSize = "1200x627";

/// What the client found for a screen.
struct NativeAdObject final : AdObject {
    std::string image;
    NativeAdsClient::AdPtr ad;
};

// Completes inside `start` with an error and no ads, so `prepareNative` needs no separate path for
// a missing client: it prints the message and finishes the attempt with false.
class FailingRequest final : public NativeAdsClient::Request {
public:
    void setParameter(const std::string&, const std::string&) override {}
    void start(NativeAdsClient::Completion completion) override {
        completion("this build has no native-ads client", {});
    }
};

// `dump` would put quotes around a string, so strings are taken bare and the rest as JSON text:
// "abc" stays abc, 3 becomes 3 and true becomes true.
std::string parameterText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

std::shared_ptr<NativeAdsClient::Request> AbsentNativeAdsClient::createRequest() {
    return std::make_shared<FailingRequest>();
}

// A null client is replaced here, so `prepareNative` can use `client_` without a check. The
// context is held by reference and must outlive the network.
QZPubNative::QZPubNative(const AdsContext& context, std::shared_ptr<NativeAdsClient> client)
    : context_(context), client_(client ? std::move(client) : std::make_shared<AbsentNativeAdsClient>()) {}

// The first accepted parameters stay: a later call returns true and ignores what it is given. The
// token is checked before `config_` is set, as `prepareNative` later reads it as a required field.
bool QZPubNative::init(const Json& networkParams, const AdCallbacks&) {
    if (config_) return true;
    if (!optionalField<std::string>(networkParams, "app_token")) qz::fail("PubNative: app_token missing");
    config_ = networkParams;
    return true;
}

// Dereferences `config_` without a check, so callers need a finished `init`. A screen with no
// entry, no "icon_size", or a width or height that is no number gives nullopt, which
// `prepareNative` takes to mean that the screen has no native ad.
std::optional<engine::Size> QZPubNative::iconSize(const std::string& screen) const {
    const Json* entry = findField(recordField(*config_, "screens"), screen);
    const Json* size = entry ? findField(*entry, "icon_size") : nullptr;
    const Json* width = size ? findField(*size, "width") : nullptr;
    const Json* height = size ? findField(*size, "height") : nullptr;
    if (!width || !height || !width->is_number() || !height->is_number()) return std::nullopt;
    return engine::Size{width->get<double>(), height->get<double>()};
}

void QZPubNative::prepareNative(const std::string& screen, PrepareCallback callback) {
    // `config_` is tested first because `iconSize` dereferences it.
    const auto icon = config_ ? iconSize(screen) : std::nullopt;
    if (!icon) {
        // The refusal waits for the next frame, so the caller is not called back while still
        // inside this call.
        context_.timers.nextFrame([callback = std::move(callback)] { callback(false, nullptr); });
        return;
    }
    const auto request = client_->createRequest();
    request->setParameter("app_token", requiredField<std::string>(*config_, "app_token"));
    request->setParameter("bundle_id", context_.buildSettings ? context_.buildSettings->bundleId : "");
    request->setParameter("ad_count", "1");
    if (context_.platform.android) {
        const QZNativeInfo nativeInfo(context_.engine, context_.platform, context_.screen);
        request->setParameter("android_advertiser_id", nativeInfo.getAdvertisingId().value_or(""));
    }
    // The lookup can be dereferenced because `iconSize` has already found this screen's entry.
    const Json& parameters = recordField(*findField(recordField(*config_, "screens"), screen), "parameters");
    for (const auto& [name, value] : parameters.items()) request->setParameter(name, parameterText(value));
    if (!parameters.contains("banner_size")) request->setParameter("banner_size", kDefaultBannerSize);
    // Asks for twice the size in content units, with the fraction cut off: 75 by 60 gives
    // "150x120", and a width of 50.3 gives 100.
    request->setParameter("icon_size", fmt::format("{}x{}", static_cast<int>(icon->width * 2),
                                                   static_cast<int>(icon->height * 2)));

    const auto attempt = makeAttempt(std::move(callback));
    // The completion captures the attempt and the screen but not the network, so it can still
    // answer after the network is gone.
    request->start(
        [attempt, screen](const std::string& error, const std::vector<NativeAdsClient::AdPtr>& ads) {
            // An empty list or a null first ad counts as a failure just like an error, but has no
            // message to print.
            if (!error.empty() || ads.empty() || !ads.front()) {
                if (!error.empty()) qz::print("QZAds :: PubNative :: {}", error);
                attempt->finish(false, nullptr);
                return;
            }
            auto object = std::make_shared<NativeAdObject>();
            object->screen = screen;
            object->image = ads.front()->iconFile();
            object->ad = ads.front();
            attempt->finish(true, object);
        });
}

std::shared_ptr<engine::Node> QZPubNative::createNative(const AdObjectPtr& ad, const std::string& screen,
                                                        const Json&) {
    // The cast gives null for a null object and for one made by another network, so both end in
    // the failure below.
    const auto native = std::dynamic_pointer_cast<NativeAdObject>(ad);
    if (!native) qz::fail("PubNative: not one of its ads");
    engine::Display& display = context_.engine.display;
    auto view = display.create<NativeAdView>(native->ad);
    // The screen the ad was fetched for wins over the argument: an ad prepared for "menu" and
    // shown on "game" keeps the icon size of "menu".
    const auto size = iconSize(native->screen.value_or(screen));
    const std::string path = context_.engine.files.pathFor(native->image, engine::Directory::Caches).string();
    // Without a texture or a size the view is still returned, but its `image` stays null, so code
    // that uses the image has to check it.
    if (const auto texture = display.textures().load(path); texture && size) {
        view->image = view->add<engine::Image>(texture, *size);
        view->image->setAnchor({0, 0});
        view->image->setPosition({0, 0});
    } else {
        qz::print("QZAds :: PubNative :: Warning :: Cannot draw the icon {}", native->image);
    }
    native->ad->confirmImpression();
    view->setAnchorChildren(true);
    return view;
}

}  // namespace qz
