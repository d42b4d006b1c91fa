#include "qzkivolibrary/core/QZNativeInfo.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"

namespace qz {
namespace {

constexpr const char* kAndroidUserAgent =
    "Mozilla/5.0 (Linux; U; Android 2.2; en-us; Nexus One Build/FRF91) AppleWebKit/533.1 (KHTML, like Gecko) "
    "Version/4.0 Mobile Safari/533.1";
constexpr const char* kDefaultUserAgent =
    "Mozilla/5.0 (iPhone; U; CPU iPhone OS 4_2 like Mac OS X; en) AppleWebKit/533.17.9 (KHTML, like Gecko) "
    "Version/5.0.2 Mobile/8F190 Safari/6533.18.5";

constexpr double kDenseIPadScale = 0.3;
constexpr double kAndroidBaseDpi = 160;

}  // namespace

QZNativeInfo::QZNativeInfo(const engine::Engine& engine, const Platform& platform,
                           const ScreenDimensions& screen)
    : engine_(engine), platform_(platform), screen_(screen), plugin_(engine.plugins.find<QZNNativeInfo>()) {
    if (!plugin_) printLine("QZNativeInfo: the plugin QZNNativeInfo is missing.");
}

std::string QZNativeInfo::getUserAgent() const {
    if (!plugin_) return kDefaultUserAgent;
    if (auto agent = plugin_->getUserAgent(); !agent.empty()) return agent;
    return platform_.android ? kAndroidUserAgent : kDefaultUserAgent;
}

std::optional<std::string> QZNativeInfo::getAdvertisingId() const {
    return plugin_ ? plugin_->getAdvertisingId() : std::nullopt;
}

std::optional<std::string> QZNativeInfo::getDeviceId() const {
    if (auto id = plugin_ ? plugin_->getDeviceId() : std::nullopt) return id;
    return platform_.ios ? std::optional(engine_.device.deviceId) : std::nullopt;
}

bool QZNativeInfo::hasAppInstalled(std::string_view bundleId) const {
    return plugin_ && plugin_->hasAppInstalled(bundleId);
}

engine::Vec2 QZNativeInfo::calculateKivoToNativeScale() const {
    const engine::Vec2 contentScale = engine_.display.screen().contentScale;
    engine::Vec2 scale = platform_.tablet || !platform_.ios ? contentScale : engine::Vec2{1, 1};
    if (platform_.iPad && contentScale.x < kDenseIPadScale) scale = scale * 2;
    if (platform_.android)
        scale = scale * (engine_.device.approximateDpi.value_or(kAndroidBaseDpi) / kAndroidBaseDpi);
    return scale;
}

engine::Size QZNativeInfo::convertKivoSizeToNative(engine::Size size) const {
    if (platform_.winphone) return size;
    const engine::Vec2 scale = calculateKivoToNativeScale();
    return {size.width * scale.x, size.height * scale.y};
}

engine::Vec2 QZNativeInfo::convertKivoPointToNative(engine::Vec2 point) const {
    if (const auto native = plugin_ ? plugin_->convertKivoPointToNative(point) : std::nullopt) return *native;
    const engine::Vec2 scale = calculateKivoToNativeScale();
    return {(point.x - screen_.screenLeft) / scale.x, (point.y - screen_.screenTop) / scale.y};
}

}  // namespace qz
