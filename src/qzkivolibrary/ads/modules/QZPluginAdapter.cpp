/*
 * Joins one native plugin to the ad network interface, with a table row deciding which features
 * are set up. Calls from the game go to the interstitial, video and banner slots, and the plugin's
 * reports come back to the same slots through guarded callbacks. More games has no slot and is
 * handled here. The callbacks of each init are registered, but the plugin is started only once,
 * and the adapter must already be owned by a shared pointer by then.
 */
#include "qzkivolibrary/ads/modules/QZPluginAdapter.hpp"

#include <utility>

#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/modules/AdPlugin.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNativeInfo.hpp"

namespace qz {

QZPluginAdapter::QZPluginAdapter(const AdsContext& context, const QZNativeInfo& nativeInfo, AdPluginRow row,
                                 std::shared_ptr<AdPlugin> plugin)
    : link_(context, nativeInfo, std::move(row), std::move(plugin)) {
    // Read from the link, since the row has been moved there. The adapter still works without its
    // plugin and refuses what it is asked.
    if (!link_.plugin) qz::print("{} missing.", link_.row.plugin);
}

// Wraps a method as a callback for the plugin, with the argument types written out and the method
// deduced. It holds the adapter weakly: the adapter owns the plugin, so a strong pointer kept by
// the plugin would keep both alive for good. In the constructor the weak pointer would still be
// empty, and the callback would do nothing.
template <class... Args, class Method>
auto QZPluginAdapter::guarded(Method method) {
    return [self = weak_from_this(), method](Args... args) {
        if (const auto adapter = self.lock()) method(*adapter, args...);
    };
}

bool QZPluginAdapter::init(const Json& networkParams, const AdCallbacks& callbacks) {
    // Comes before the early return, so a second init can add the callbacks of another ad type to
    // a running plugin.
    registerTypeCallbacks(callbacks);
    if (inited_) return true;
    const AdPluginRow& row = link_.row;
    if (row.check && (link_.plugin || row.checksWithoutPlugin))
        row.check(networkParams, link_.context.platform);
    if (!link_.plugin) return false;
    if (row.needsAdvertisingId && !link_.nativeInfo.getAdvertisingId()) {
        qz::print("QZAds :: Warning :: Failed to get Advertising Id - Skipping Supersonic Init");
        // The adapter stays uninitialised, so a later init tries again.
        return false;
    }
    startPlugin(networkParams);
    // Set only after the start has gone through, so a start that throws is not taken for done.
    return inited_ = true;
}

void QZPluginAdapter::registerTypeCallbacks(const AdCallbacks& callbacks) {
    AdPlugin* plugin = link_.plugin.get();
    if (callbacks.interstitial) {
        interstitials_.setCallbacks(*callbacks.interstitial);
        if (plugin)
            plugin->registerInterstitialClosedCallback(
                guarded([](QZPluginAdapter& adapter) { adapter.interstitials_.onClosed(); }));
    }
    if (callbacks.incentivizedInterstitial) videos_.setCallbacks(*callbacks.incentivizedInterstitial);
    if (callbacks.banner && plugin) plugin->registerBlockInterface(callbacks.banner->blockUI);
    if (callbacks.moreGames) {
        moreGames_ = *callbacks.moreGames;
        // Leaves only the more games registrations undone, because they come last; a type added
        // below would be skipped too.
        if (!plugin) return;
        plugin->registerMoreGamesClosedCallback(guarded([](QZPluginAdapter& adapter) {
            adapter.link_.releaseBackKey();
            adapter.link_.safely(AdCallbacks::MoreGames(adapter.moreGames_).close);
        }));
        plugin->registerMoreGamesFailCallback(guarded([](QZPluginAdapter& adapter) {
            // One failure is passed on for each show. One that comes before any show is dropped.
            if (!std::exchange(adapter.reportMoreGamesFailed_, false)) return;
            adapter.link_.releaseBackKey();
            adapter.link_.safely(AdCallbacks::MoreGames(adapter.moreGames_).fail);
        }));
    }
}

// Needs the plugin, which init has checked.
void QZPluginAdapter::startPlugin(const Json& params) {
    const AdPluginRow& row = link_.row;
    AdPlugin& plugin = *link_.plugin;
    if (row.ids) link_.ids = row.ids(params, link_.context.platform);
    const AdPluginSetup setup{link_.context, link_.nativeInfo};
    // A row without the function starts the plugin with an empty list. A function that returns
    // nothing skips the plugin's init, but the callbacks below are still registered.
    if (const auto arguments = row.initArguments
                                   ? row.initArguments(params, setup)
                                   : std::optional<std::vector<std::string>>(std::vector<std::string>{})) {
        plugin.init(*arguments);
    }
    if (row.videoSignals) {
        plugin.registerVideoCallbacks(
            guarded([](QZPluginAdapter& adapter) { adapter.link_.videoStarted(); }),
            guarded([](QZPluginAdapter& adapter) { adapter.link_.videoStopped(); }));
    }
    if (row.banner) {
        // Follows the plugin's init, as the slot's format is to be set once the plugin has
        // started.
        banner_.setFormat(params);
        plugin.setAutorefresh(fieldOr(params, "autorefresh", false));
        plugin.registerBannerLoadedCallback(
            guarded<bool>([](QZPluginAdapter& adapter, bool loaded) { adapter.banner_.onLoaded(loaded); }));
    }
    if (row.interstitial != AdLoad::None) {
        plugin.registerInterstitialLoadedCallback(guarded<bool, const std::string&>(
            [](QZPluginAdapter& adapter, bool loaded, const std::string& screen) {
                adapter.interstitials_.onLoaded(loaded, screen);
            }));
    }
    // Both the row and the plugin must know of this listener before it is registered.
    if (row.swallowsBackPress && plugin.capabilities().removeBackKeyListener) {
        plugin.registerRemoveBackKeyListener(
            guarded([](QZPluginAdapter& adapter) { adapter.interstitials_.releaseSwallow(); }));
    }
    if (row.incentivizedInterstitial != AdLoad::None) {
        plugin.registerIncentivizedInterstitialLoadedCallback(
            guarded<bool>([](QZPluginAdapter& adapter, bool loaded) { adapter.videos_.onLoaded(loaded); }));
        plugin.registerIncentivizedInterstitialClosedCallback(
            guarded<bool>([](QZPluginAdapter& adapter, bool watched) { adapter.videos_.onClosed(watched); }));
        // Availability is an extra source of videos: it stores or drops one by itself, while the
        // loaded report also answers a prepare.
        if (row.availabilityReports && plugin.capabilities().availabilityReports) {
            plugin.registerIncentivizedInterstitialAvailabilityChangedCallback(guarded<bool>(
                [](QZPluginAdapter& adapter, bool available) { adapter.videos_.onAvailability(available); }));
        }
    }
}

void QZPluginAdapter::simulateAutoCache(AdType type) {
    // Rows without auto caching, and the other ad types, ignore this.
    if (link_.row.autoCache && type == AdType::IncentivizedInterstitial) videos_.autoCache();
}

// From here to hideBanner the calls only pass to the slots, which deal with a missing plugin
// themselves.
void QZPluginAdapter::prepareInterstitial(const std::string& screen, PrepareCallback callback) {
    interstitials_.prepare(screen, std::move(callback));
}

AdObjectPtr QZPluginAdapter::getPreparedInterstitial(const std::string& screen) {
    return interstitials_.prepared(screen);
}

void QZPluginAdapter::displayInterstitial(const AdObjectPtr& ad, const std::string& screen) {
    interstitials_.display(ad, screen);
}

bool QZPluginAdapter::validateCache(const AdObjectPtr& ad) {
    return interstitials_.validate(ad);
}

void QZPluginAdapter::prepareIncentivizedInterstitial(PrepareCallback callback) {
    videos_.prepare(std::move(callback));
}

void QZPluginAdapter::showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) {
    videos_.show(ad, std::move(callback));
}

void QZPluginAdapter::showBanner(engine::Vec2 position, std::optional<BannerAnchor> anchor, Answer callback) {
    banner_.show(position, anchor, std::move(callback));
}

void QZPluginAdapter::hideBanner() {
    banner_.hide();
}

void QZPluginAdapter::showMoreGames() {
    if (!link_.plugin) {
        // Nothing will show, so nothing would ever report.
        link_.context.timers.nextFrame(
            guarded([](QZPluginAdapter& adapter) { adapter.link_.safely(adapter.moreGames_.fail); }));
        return;
    }
    link_.holdBackKey();
    // Set before the call, since the plugin may report its failure from inside it.
    reportMoreGamesFailed_ = true;
    link_.plugin->showMoreGames();
}

void QZPluginAdapter::enableMoreGamesCache() {
    // Asked of the plugin first, as not each one has such a cache.
    if (link_.plugin && link_.plugin->capabilities().moreGamesCache) link_.plugin->enableMoreGamesCache();
}

}  // namespace qz
