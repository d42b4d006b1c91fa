#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/ads/AdConstants.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

class QZNativeInfo;
struct AdsContext;
struct Platform;

/// How a slot gets an ad ready when it holds none.
enum class AdLoad {
    /// It does not serve the type.
    None,
    /// Asks the plugin to cache one, and waits for its loaded report.
    CacheCall,
    /// The same, one for each screen name, which the plugin names in its report.
    CachePerScreen,
    /// Takes the plugin's readiness on the next frame as its loaded report.
    PollNextFrame,
    /// Waits for the plugin's own loaded report.
    PluginReport,
};

/// The ids that a network's calls need, for this device.
struct AdPluginIds {
    std::optional<std::string> banner{};
    std::optional<std::string> interstitial{};
    std::optional<std::string> incentivizedInterstitial{};
};

/// The banner's nominal size, in content units before conversion, and the name that the plugin takes.
struct BannerFormat {
    engine::Size size{};
    std::optional<std::string> sizeName{};
};

/// What the plugin's `init` is given, and what the slots may use.
struct AdPluginSetup {
    const AdsContext& context;
    const QZNativeInfo& nativeInfo;
};

/// One ad network over an `AdPlugin`: everything in which one network differs from another.
struct AdPluginRow {
    /// What the ad document calls it.
    std::string network;
    /// The plugin's name among the engine's plugins.
    std::string plugin;
    /// Asserts what `init` needs of the parameters.
    std::function<void(const Json& params, const Platform& platform)> check{};
    /// Whether the check is made also without a plugin, instead of answering false first.
    bool checksWithoutPlugin = true;
    /// The arguments of the plugin's `init`; nothing for no call at all, after which it counts as initialised
    /// nonetheless. Empty for a call without arguments.
    std::function<std::optional<std::vector<std::string>>(const Json& params, const AdPluginSetup& setup)>
        initArguments{};
    /// Without one, the network needs no ids.
    std::function<AdPluginIds(const Json& params, const Platform& platform)> ids{};

    AdLoad interstitial = AdLoad::None;
    AdLoad incentivizedInterstitial = AdLoad::None;
    /// Whether its videos post `kQZAdsWillStartVideo` and `kQZAdsDidStopVideo`.
    bool videoSignals = false;
    bool autoCache = false;
    /// Whether it tells when a video comes and goes, and needs the advertising id to start.
    bool availabilityReports = false;
    bool needsAdvertisingId = false;
    /// Whether its full-screen views take the back key from the game.
    bool holdsBackKey = false;
    bool moreGames = false;
    /// Android: whether the first back press over its interstitial does nothing.
    bool swallowsBackPress = false;
    /// Whether `validateCache` asks the plugin instead of answering true.
    bool validates = true;
    /// Whether each later report of a cached interstitial, or of a failed cache, goes to the latest prepare
    /// callback too, and not only the first.
    bool reportsToLatestPrepare = false;

    /// Without one, it serves no banners.
    std::function<BannerFormat(const Json& params, const Platform& platform)> banner{};
    /// Whether the banner's point goes to the plugin in native units.
    bool bannerPointConverted = true;
    bool bannerSizeName = false;
    bool bannerId = false;
    bool bannerPhoneFlag = false;
};

}  // namespace qz
