#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"

// The native side of an ad network, as the app's native part registers it among the engine's plugins under
// the network's plugin name. A desktop build registers none.

namespace qz {

/// Which of the optional calls of `AdPlugin` a plugin answers. The others it may leave as they are.
struct AdPluginCapabilities {
    /// `backKeyPressed`: its full-screen views handle the back key.
    bool backKey = false;
    bool moreGamesCache = false;
    /// `registerIncentivizedInterstitialAvailabilityChangedCallback`.
    bool availabilityReports = false;
    /// `registerInterstitialInvalidatedCallback`.
    bool interstitialInvalidated = false;
    /// `registerRemoveBackKeyListener`: it says when its interstitial has gone.
    bool removeBackKeyListener = false;
};

/// Where and how the banner goes. Each network reads the fields that it needs.
struct BannerRequest {
    /// In native units, except where the network takes content units.
    engine::Vec2 point{};
    std::optional<std::string> sizeName{};
    std::optional<std::string> bannerId{};
    std::optional<bool> phone{};
};

/// Every report may come late, twice, unasked, or before the call that caused it returns.
class AdPlugin {
public:
    using Report = std::function<void()>;
    using Flag = std::function<void(bool)>;
    using ScreenReport = std::function<void(bool loaded, const std::string& screen)>;

    AdPlugin() = default;
    AdPlugin(const AdPlugin&) = delete;
    AdPlugin& operator=(const AdPlugin&) = delete;
    virtual ~AdPlugin() = default;

    [[nodiscard]] virtual AdPluginCapabilities capabilities() const { return {}; }

    /// The arguments are the network's own, in its order.
    virtual void init(const std::vector<std::string>& arguments) = 0;
    virtual void setAutorefresh(bool /*autorefresh*/) {}

    /// A later registration replaces an earlier one.
    virtual void registerVideoCallbacks(Report /*onStart*/, Report /*onStop*/) {}
    /// The screen is empty for a network that keeps one interstitial for all screens.
    virtual void registerInterstitialLoadedCallback(ScreenReport /*callback*/) {}
    virtual void registerInterstitialClosedCallback(Report /*callback*/) {}
    virtual void registerInterstitialInvalidatedCallback(Report /*callback*/) {}
    virtual void registerIncentivizedInterstitialLoadedCallback(Flag /*callback*/) {}
    /// With whether the video was watched to the end.
    virtual void registerIncentivizedInterstitialClosedCallback(Flag /*callback*/) {}
    virtual void registerIncentivizedInterstitialAvailabilityChangedCallback(Flag /*callback*/) {}
    virtual void registerBannerLoadedCallback(Flag /*callback*/) {}
    /// The banner is about to take over the screen.
    virtual void registerBlockInterface(Report /*callback*/) {}
    virtual void registerMoreGamesClosedCallback(Report /*callback*/) {}
    virtual void registerMoreGamesFailCallback(Report /*callback*/) {}
    virtual void registerRemoveBackKeyListener(Report /*callback*/) {}

    virtual void cacheInterstitial(const std::string& /*screen*/) {}
    virtual void showInterstitial(const std::string& /*screen*/) {}
    [[nodiscard]] virtual bool hasInterstitialReady(const std::string& /*screen*/) { return false; }

    virtual void cacheIncentivizedInterstitial() {}
    virtual void showIncentivizedInterstitial() {}
    [[nodiscard]] virtual bool hasIncentivizedInterstitialReady() { return false; }

    virtual void showBanner(const BannerRequest& /*request*/) {}
    virtual void hideBanner() {}

    virtual void showMoreGames() {}
    virtual void enableMoreGamesCache() {}
    virtual void backKeyPressed() {}
};

/// Makes a plugin instance for each network of a kind that has several.
class AdPluginFactory {
public:
    virtual ~AdPluginFactory() = default;

    [[nodiscard]] virtual std::shared_ptr<AdPlugin> create() = 0;
};

}  // namespace qz
