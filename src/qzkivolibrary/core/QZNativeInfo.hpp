#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Geometry.hpp"

namespace engine {
class Engine;
}

namespace qz {

struct Platform;
struct ScreenDimensions;

/// The native side of `QZNativeInfo`. Only the user agent is required of it.
class QZNNativeInfo {
public:
    virtual ~QZNNativeInfo() = default;

    virtual std::string getUserAgent() = 0;
    virtual std::optional<std::string> getAdvertisingId() { return std::nullopt; }
    virtual std::optional<std::string> getDeviceId() { return std::nullopt; }
    virtual std::optional<engine::Vec2> convertKivoPointToNative(engine::Vec2 /*point*/) {
        return std::nullopt;
    }
    virtual bool hasAppInstalled(std::string_view /*bundleId*/) { return false; }
};

/// Answers what only native code knows, with fallbacks for a build without the plugin.
class QZNativeInfo {
public:
    QZNativeInfo(const engine::Engine& engine, const Platform& platform, const ScreenDimensions& screen);

    [[nodiscard]] std::string getUserAgent() const;
    [[nodiscard]] std::optional<std::string> getAdvertisingId() const;
    [[nodiscard]] std::optional<std::string> getDeviceId() const;
    /// By bundle identifier or URL scheme.
    [[nodiscard]] bool hasAppInstalled(std::string_view bundleId) const;

    /// How many content units make one native unit: a point on iOS, a density-independent pixel on Android.
    [[nodiscard]] engine::Vec2 calculateKivoToNativeScale() const;
    /// Despite its name, takes a banner's native size and yields its extent in content units.
    [[nodiscard]] engine::Size convertKivoSizeToNative(engine::Size size) const;
    [[nodiscard]] engine::Vec2 convertKivoPointToNative(engine::Vec2 point) const;

private:
    const engine::Engine& engine_;
    const Platform& platform_;
    const ScreenDimensions& screen_;
    std::shared_ptr<QZNNativeInfo> plugin_;
};

}  // namespace qz
