/*
 * Describes each plugin-backed ad network as a row of data and turns the rows into adapters. A
 * function per network fills an AdPluginRow with its checks, init arguments, load modes and banner
 * formats; pluginNetworks pairs each row with the ad types it serves and a way to find its plugin;
 * pluginAdapters wraps each pair in a create function. Plugins are looked up when that function
 * runs, not when the list is built. Two networks, vungle and pubnative, have classes of their own
 * and skip the rows.
 */
#include "qzkivolibrary/ads/modules/PluginNetworks.hpp"

#include <fmt/format.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"
#include "qzkivolibrary/ads/modules/LeadboltShim.hpp"
#include "qzkivolibrary/ads/modules/NativeAdsClient.hpp"
#include "qzkivolibrary/ads/modules/QZPluginAdapter.hpp"
#include "qzkivolibrary/ads/modules/QZPubNative.hpp"
#include "qzkivolibrary/ads/modules/QZVungle.hpp"
#include "qzkivolibrary/ads/modules/WPAdBridges.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"
#include "qzkivolibrary/core/QZDevices.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

namespace qz {
namespace {

using Arguments = std::optional<std::vector<std::string>>;

constexpr engine::Size kPhoneBanner{320, 50};
constexpr engine::Size kLargeBanner{728, 90};

// An absent parameter reads as an empty string, so callers need no separate test for absence.
std::string text(const Json& params, std::string_view key) {
    return fieldOr(params, key, std::string());
}

// An empty string counts as missing too, so the checks below also reject an id that is present but
// empty.
bool has(const Json& params, std::string_view key) {
    return !text(params, key).empty();
}

/// The arguments are the parameters of those names, empty when absent.
std::function<Arguments(const Json&, const AdPluginSetup&)> initWith(std::vector<std::string> keys) {
    return [keys = std::move(keys)](const Json& params, const AdPluginSetup&) {
        std::vector<std::string> arguments;
        // The order of the keys is the order of the arguments, and an absent key still takes its
        // place: for bannerId and interstitialId with only the second given, the plugin gets an
        // empty string and then the id.
        for (const std::string& key : keys) arguments.push_back(text(params, key));
        return Arguments(std::move(arguments));
    };
}

// Yields only the name. What it measures is up to each row: smallBanner is 480 by 60 for adx, 468
// by 60 for inmobi and 600 by 90 for amazon.
std::string tabletBannerSize(const Json& params, const char* fallback = "smallBanner") {
    return fieldOr(params, "tabletBannerSize", std::string(fallback));
}

/// The QZNativeInfo of all the plugin networks, made with the first of them.
class SharedNativeInfo {
public:
    // The first caller's context fills the info, and later contexts are ignored. The reference
    // points into this object and is valid for as long as it lives; the create functions in
    // pluginAdapters share its ownership.
    const QZNativeInfo& get(const AdsContext& context) {
        if (!info_) info_.emplace(context.engine, context.platform, context.screen);
        return *info_;
    }

private:
    std::optional<QZNativeInfo> info_;
};

using FindPlugin = std::function<std::shared_ptr<AdPlugin>(const AdsContext&)>;

FindPlugin byName(std::string name) {
    // Keeps the name by value and puts the lookup off until there is a context, so that rows can
    // be built without an engine at hand.
    return [name = std::move(name)](const AdsContext& context) {
        return context.engine.plugins.find<AdPlugin>(name);
    };
}

/// On Windows Phone, where the host stands in for a missing plugin, its bridge.
FindPlugin orBridge(std::string name, std::shared_ptr<AdPlugin> (*bridge)(engine::RuntimeEvents& events)) {
    return [name = std::move(name), bridge](const AdsContext& context) {
        auto plugin = context.engine.plugins.find<AdPlugin>(name);
        // A registered plugin wins over the bridge. On other platforms the result stays null when
        // nothing is registered.
        if (!plugin && context.platform.winphone) plugin = bridge(context.engine.runtime);
        return plugin;
    };
}

struct PluginNetwork {
    std::vector<AdType> types;
    AdPluginRow row;
    // Reads row, which must therefore stay declared before it: members are initialised in
    // declaration order. An entry with its own finder replaces this one, and then the plugin's
    // name in the row has to be kept equal to the one in the finder by hand.
    FindPlugin find = byName(row.plugin);
    bool instancePerName = false;
    /// Whether a missing plugin keeps the network from loading at all, instead of leaving it without ads.
    bool needsPlugin = false;
};

// The only row that caches per screen, so the loaded report of this plugin has to name the screen.
// It is also the only one with more games and with views that hold the back key.
AdPluginRow chartboost() {
    return {.network = "chartboost",
            .plugin = "QZNChartboost",
            .check =
                [](const Json& params, const Platform&) {
                    if (!has(params, "appId") || !has(params, "appSignature")) {
                        qz::fail("QZChartboost - missing app info");
                    }
                },
            .initArguments = initWith({"appId", "appSignature"}),
            .interstitial = AdLoad::CachePerScreen,
            .incentivizedInterstitial = AdLoad::CacheCall,
            .videoSignals = true,
            .autoCache = true,
            .holdsBackKey = true,
            .moreGames = true};
}

AdPluginRow adcolony() {
    // The first argument packs two facts into one string, which reads "version:Unknown,store:nil"
    // when there are neither build settings nor a current store. The app and zone ids follow by
    // position, empty when absent, since this row has no check that would demand them.
    const auto arguments = [](const Json& params, const AdPluginSetup& setup) {
        const CoreContext& context = setup.context;
        const auto store = context.store.getCurrentStore();
        const std::string version = context.buildSettings ? context.buildSettings->version : "Unknown";
        return Arguments({fmt::format("version:{},store:{}", version, store ? storeName(*store) : "nil"),
                          text(params, "appId"), text(params, "interstitialZoneID"),
                          text(params, "rewardedZoneID")});
    };
    return {.network = "adcolony",
            .plugin = "QZNAdcolony",
            .initArguments = arguments,
            .interstitial = AdLoad::PollNextFrame,
            // Only the plugin knows whether it holds a video.
            .incentivizedInterstitial = AdLoad::PluginReport,
            .videoSignals = true,
            .autoCache = true};
}

// Has no check, ids or init arguments: nothing in this row reads the network's parameters.
AdPluginRow applovin() {
    return {.network = "applovin",
            .plugin = "QZNAppLovin",
            .interstitial = AdLoad::CacheCall,
            .incentivizedInterstitial = AdLoad::CacheCall,
            .videoSignals = true,
            .autoCache = true};
}

AdPluginRow mobilecore() {
    return {.network = "mobilecore",
            .plugin = "QZNMobileCore",
            .interstitial = AdLoad::CacheCall,
            .swallowsBackPress = true};
}

AdPluginRow supersonic() {
    // The advertising id goes first and falls back to an empty string when the device gives none;
    // needsAdvertisingId below marks that the network depends on it to start.
    const auto arguments = [](const Json& params, const AdPluginSetup& setup) {
        return Arguments({setup.nativeInfo.getAdvertisingId().value_or(""), text(params, "appKey")});
    };
    return {.network = "supersonic",
            .plugin = "plugin.supersonic",
            .initArguments = arguments,
            .interstitial = AdLoad::PollNextFrame,
            .incentivizedInterstitial = AdLoad::PollNextFrame,
            .videoSignals = true,
            .availabilityReports = true,
            .needsAdvertisingId = true};
}

AdPluginRow mopub() {
    const auto ids = [](const Json& params, const Platform& platform) {
        const std::string device = platform.tablet ? "tablet" : "phone";
        const auto id = [&](const char* kind) -> std::optional<std::string> {
            // The parameter's name is the device class followed by the kind: on a tablet, "tablet"
            // and "BannerId" make tabletBannerId.
            const std::string key = device + kind;
            return has(params, key) ? std::optional(text(params, key)) : std::nullopt;
        };
        AdPluginIds found{.banner = id("BannerId"), .interstitial = id("InterstitialId")};
        // The incentivized id counts only beside an interstitial id, because without the latter
        // init is not called. With tabletIncentivizedInterstitialId as the only parameter, all
        // three ids stay unset.
        if (found.interstitial) found.incentivizedInterstitial = id("IncentivizedInterstitialId");
        return found;
    };
    const auto arguments = [ids](const Json& params, const AdPluginSetup& setup) -> Arguments {
        // Goes through a copy of the same lambda that the row hands out as ids, so that init and
        // the slots agree on which ids this device has.
        const AdPluginIds own = ids(params, setup.context.platform);
        // A device with a banner id alone gets no init call, yet the network counts as
        // initialised, so its banners can still be served.
        if (!own.interstitial) return std::nullopt;
        return Arguments({*own.interstitial, setup.context.configQZ.appstoreID,
                          own.incentivizedInterstitial.value_or("")});
    };
    return {
        .network = "mopub",
        .plugin = "QZNMoPub",
        .check =
            [](const Json& params, const Platform&) {
                for (const char* key :
                     {"phoneBannerId", "phoneInterstitialId", "tabletBannerId", "tabletInterstitialId"}) {
                    // One id is enough, and it may belong to the other device class: a document
                    // with just phoneBannerId passes on a tablet too, where ids then finds
                    // nothing.
                    if (has(params, key)) return;
                }
                qz::fail("QZAds :: Error :: QZMoPub requires at least one bannerId or one interstitialId");
            },
        .initArguments = arguments,
        .ids = ids,
        .interstitial = AdLoad::CacheCall,
        .incentivizedInterstitial = AdLoad::CacheCall,
        .videoSignals = true,
        .banner =
            [](const Json&, const Platform& platform) {
                return BannerFormat{platform.tablet ? kLargeBanner : kPhoneBanner};
            },
        .bannerId = true,
        .bannerPhoneFlag = true};
}

AdPluginRow adx() {
    // The check asks for one of the two ids, so init may get an empty string for the other. The
    // ids function leaves that one unset instead, which lets a slot tell that it has none.
    return {.network = "adx",
            .plugin = "QZNAdXFactory",
            .check =
                [](const Json& params, const Platform&) {
                    if (!has(params, "bannerId") && !has(params, "interstitialId")) {
                        qz::fail("QZAds :: Error :: QZAdX requires at least a bannerId or an interstitialId");
                    }
                },
            .initArguments = initWith({"bannerId", "interstitialId"}),
            .ids =
                [](const Json& params, const Platform&) {
                    const auto id = [&](const char* key) {
                        return has(params, key) ? std::optional(text(params, key)) : std::nullopt;
                    };
                    return AdPluginIds{.banner = id("bannerId"), .interstitial = id("interstitialId")};
                },
            .interstitial = AdLoad::CacheCall,
            .banner =
                [](const Json& params, const Platform& platform) {
                    // A phone ignores tabletBannerSize and passes a fixed name.
                    if (!platform.tablet) return BannerFormat{kPhoneBanner, "phone"};
                    const std::string name = tabletBannerSize(params);
                    // Every name but smallBanner measures 728 by 90 and goes to the plugin as it
                    // is, so largeBanner and an unlisted name differ in the name alone.
                    return BannerFormat{name == "smallBanner" ? engine::Size{480, 60} : kLargeBanner, name};
                },
            .bannerSizeName = true};
}

AdPluginRow inmobi() {
    return {
        .network = "inmobi",
        .plugin = "QZNInMobi",
        .check =
            [](const Json& params, const Platform& platform) {
                if (!has(params, "appId")) qz::fail("QZAds :: Error :: QZInMobi requires appId");
                const std::string name = tabletBannerSize(params);
                // Only a tablet's name is checked, because the phone format does not depend on it.
                // The default, smallBanner, passes.
                if (platform.tablet && name != "phone" && name != "smallBanner" && name != "largeBanner") {
                    qz::fail(
                        "QZAds :: Error :: QZInMobi received unknown bannerSize: {} (tablet: {}, "
                        "info.tabletBannerSize: {})",
                        name, platform.tablet, name);
                }
            },
        .checksWithoutPlugin = false,
        .initArguments = initWith({"appId"}),
        .interstitial = AdLoad::CacheCall,
        .banner =
            [](const Json& params, const Platform& platform) {
                const std::string name = platform.tablet ? tabletBannerSize(params) : "phone";
                if (name == "smallBanner") return BannerFormat{{468, 60}, name};
                if (name == "largeBanner") return BannerFormat{kLargeBanner, name};
                // After the check only the name phone gets here, so a tablet that asks for phone
                // has a banner of 320 by 50.
                return BannerFormat{kPhoneBanner, name};
            },
        .bannerSizeName = true};
}

AdPluginRow startapp() {
    return {.network = "startapp",
            .plugin = "QZNStartApp",
            .check =
                [](const Json& params, const Platform&) {
                    if (!has(params, "devId") || !has(params, "appId")) {
                        qz::fail("QZAds :: Error :: QZStartApp requires devId and appId");
                    }
                },
            .checksWithoutPlugin = false,
            .initArguments = initWith({"devId", "appId"}),
            .interstitial = AdLoad::CacheCall,
            .banner =
                [](const Json& params, const Platform& platform) {
                    // Each device class has its own parameter and default. With neither given, a
                    // tablet takes largePortrait at 768 by 90, and a phone takes smallPortrait,
                    // which matches no case below and ends at 320 by 50. An unknown name ends
                    // there as well and is still passed on, since the check does not look at
                    // names.
                    const std::string name =
                        platform.tablet ? fieldOr(params, "tabletBannerSize", std::string("largePortrait"))
                                        : fieldOr(params, "phoneBannerSize", std::string("smallPortrait"));
                    if (name == "smallLandscape") return BannerFormat{{480, 50}, name};
                    if (name == "largePortrait") return BannerFormat{{768, 90}, name};
                    if (name == "largeLandscape") return BannerFormat{{1024, 90}, name};
                    return BannerFormat{kPhoneBanner, name};
                },
            .bannerSizeName = true};
}

AdPluginRow vmax() {
    // The banner is 320 by 50 on tablets as well, and its request carries no id, which the plugin
    // already has from init. Nothing checks the two ids, so either may reach init empty.
    return {.network = "vmax",
            .plugin = "QZNVmax",
            .initArguments = initWith({"bannerId", "interstitialId"}),
            .interstitial = AdLoad::CacheCall,
            .banner = [](const Json&, const Platform&) { return BannerFormat{kPhoneBanner}; }};
}

AdPluginRow amazon() {
    return {.network = "amazon",
            .plugin = "QZNAmazonAds",
            .check =
                [](const Json& params, const Platform&) {
                    if (!has(params, "appId")) qz::fail("assertion failed!");
                },
            .checksWithoutPlugin = false,
            .initArguments = initWith({"appId"}),
            .banner =
                [](const Json& params, const Platform& platform) {
                    // Read before the device test, so a phone passes the tablet's name along with
                    // the size 320 by 50; bannerPhoneFlag makes the request say which device class
                    // it is for.
                    const std::string name = tabletBannerSize(params);
                    if (!platform.tablet) return BannerFormat{kPhoneBanner, name};
                    return BannerFormat{name == "smallBanner" ? engine::Size{600, 90} : kLargeBanner, name};
                },
            .bannerPointConverted = false,
            .bannerSizeName = true,
            .bannerPhoneFlag = true};
}

AdPluginRow leadbolt() {
    // The api key is the sole argument, and LeadboltShim takes it from the front of the list.
    // Validation is off because the shim does not override hasInterstitialReady, whose default
    // answers false: asking it would make every cached interstitial look gone.
    return {.network = "leadbolt",
            .plugin = "plugin.leadbolt",
            .initArguments = initWith({"apiKey"}),
            .interstitial = AdLoad::CacheCall,
            .validates = false,
            .reportsToLatestPrepare = true};
}

// The types of an entry must agree with its row: a listed interstitial type needs a load mode
// other than None, Banner needs the banner function, and MoreGames needs its flag. A new network
// takes a row function and an entry here.
std::vector<PluginNetwork> pluginNetworks() {
    using enum AdType;
    // One bridge factory for all the AdX networks, so that their ids are never reused.
    const auto bridgeFactory = std::make_shared<std::shared_ptr<WPAdxFactory>>();
    // The captured pointer leads to another pointer. Copies of this lambda share the outer one, so
    // the copy that first needs the bridge factory fills it in for all of them; a factory pointer
    // captured directly would be filled in one copy only.
    const auto fromFactory = [bridgeFactory](const AdsContext& context) -> std::shared_ptr<AdPlugin> {
        if (const auto factory = context.engine.plugins.find<AdPluginFactory>("QZNAdXFactory"))
            return factory->create();
        // Null does not stop the network here: the adx entry leaves needsPlugin off, so it is made
        // without ads.
        if (!context.platform.winphone) return nullptr;
        if (!*bridgeFactory) *bridgeFactory = std::make_shared<WPAdxFactory>(context.engine.runtime);
        return (*bridgeFactory)->create();
    };
    // Captures nothing, so that it converts to the plain function pointer that orBridge takes.
    const auto inMobiBridge = [](engine::RuntimeEvents& events) -> std::shared_ptr<AdPlugin> {
        return makeWPInMobi(events);
    };
    const auto vmaxBridge = [](engine::RuntimeEvents& events) -> std::shared_ptr<AdPlugin> {
        return makeWPVmax(events);
    };
    const auto throughShim = [](const AdsContext& context) -> std::shared_ptr<AdPlugin> {
        // What is registered under this name is a LeadboltPlugin and not an AdPlugin, so byName
        // cannot serve it. The shim must be made shared, because it hands out weak pointers to
        // itself.
        const auto plugin = context.engine.plugins.find<LeadboltPlugin>("plugin.leadbolt");
        return plugin ? std::make_shared<LeadboltShim>(context, plugin) : nullptr;
    };
    std::vector<PluginNetwork> networks;
    networks.push_back({{Interstitial, IncentivizedInterstitial, MoreGames}, chartboost()});
    networks.push_back({{Interstitial, IncentivizedInterstitial}, adcolony()});
    networks.push_back({{Interstitial, IncentivizedInterstitial}, applovin()});
    networks.push_back({{Interstitial}, mobilecore()});
    // Named fields leave find at its default. Without the plugin, create returns null for this
    // entry, where the others still get a network.
    networks.push_back(
        {.types = {Interstitial, IncentivizedInterstitial}, .row = supersonic(), .needsPlugin = true});
    // The last value is instancePerName, which goes with a finder that makes a new plugin on each
    // call.
    networks.push_back({{Banner, Interstitial}, adx(), fromFactory, true});
    networks.push_back({{Banner}, amazon()});
    networks.push_back({{Banner, Interstitial}, inmobi(), orBridge("QZNInMobi", inMobiBridge)});
    networks.push_back({{Banner, Interstitial, IncentivizedInterstitial}, mopub()});
    networks.push_back({{Banner, Interstitial}, startapp()});
    networks.push_back({{Banner, Interstitial}, vmax(), orBridge("QZNVmax", vmaxBridge)});
    networks.push_back({{Interstitial}, leadbolt(), throughShim});
    return networks;
}

}  // namespace

std::vector<AdAdapter> pluginAdapters() {
    // Owned jointly by the create functions, so it outlives this call. It stays empty until the
    // first of them runs.
    const auto nativeInfo = std::make_shared<SharedNativeInfo>();
    std::vector<AdAdapter> adapters;
    for (PluginNetwork& network : pluginNetworks()) {
        std::string name = network.row.network;
        // Captures a copy of the entry, since the vector under the loop is gone once the loop
        // ends.
        const auto create = [nativeInfo, network](const AdsContext& context) -> std::shared_ptr<AdNetwork> {
            auto plugin = network.find(context);
            if (!plugin && network.needsPlugin) return nullptr;
            return std::make_shared<QZPluginAdapter>(context, nativeInfo->get(context), network.row,
                                                     std::move(plugin));
        };
        adapters.push_back({std::move(name), network.types, create, network.instancePerName});
    }
    // Has its own class in place of a row but uses the same shared native info. There is no
    // needsPlugin test, so the network is made whether or not the lookup finds a plugin.
    adapters.push_back({.name = "vungle",
                        .types = {AdType::Interstitial, AdType::IncentivizedInterstitial},
                        .create = [nativeInfo](const AdsContext& context) -> std::shared_ptr<AdNetwork> {
                            return std::make_shared<QZVungle>(
                                context, nativeInfo->get(context),
                                context.engine.plugins.find<AdPlugin>("QZNVungle"));
                        }});
    // Serves native ads, for which a row has no load mode, and looks its client up by type alone,
    // without a name.
    adapters.push_back({.name = "pubnative",
                        .types = {AdType::Native},
                        .create = [](const AdsContext& context) -> std::shared_ptr<AdNetwork> {
                            return std::make_shared<QZPubNative>(
                                context, context.engine.plugins.find<NativeAdsClient>());
                        }});
    return adapters;
}

}  // namespace qz
