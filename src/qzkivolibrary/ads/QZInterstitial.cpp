/*
 * Turns show requests into full-screen ads and refills the caches behind them. A request is
 * counted, checked against the refusals and the cut-off, then served from the screen's cache, from
 * an ad that a network holds itself, or by a queued preparation that displays later. These paths
 * meet in display, which marks the ad as on screen, takes it out of the caches and queues the
 * refill; onClose clears the mark and resumes the queue. Networks must be added before screens,
 * because a screen's order is built from networks already initialised.
 */
#include "qzkivolibrary/ads/QZInterstitial.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

constexpr AdType kType = AdType::Interstitial;
constexpr auto kDefaultScreen = "defaultScreen";
constexpr auto kDebugNetwork = "dummyInterstitial";
constexpr auto kTotalsFile = "QZInterstitialInfo.json";

constexpr double kOnScreenLimit = 15'000;
constexpr double kSecondsAwayToClose = 30;
constexpr double kSecondsAwayToRevalidate = 28'800;

}  // namespace

QZInterstitial::QZInterstitial(const AdsContext& context, TableStore& store,
                               std::function<bool()> isVideoOnScreen)
    : context_(context),
      store_(store),
      isVideoOnScreen_(std::move(isVideoOnScreen)),
      caches_(context, kType, &AdNetwork::prepareInterstitial),
      queue_(context.timers, {.prepare = std::bind_front(&QZInterstitial::prepare, this),
                              .mustPause = [this] { return isOnScreen(); }}) {
    const auto parse = [](const Json& record) {
        return Totals{fieldOr(record, "showCount", 0.0), fieldOr(record, "impressionTotal", 0.0)};
    };
    totals_ = store_.readAs({kTotalsFile}, parse).value_or(Totals{});
}

void QZInterstitial::enableDebugMode() {
    // Set first, so that addNetwork filters by it from here on; networks added earlier are not
    // removed.
    debugMode_ = true;
    addNetwork(
        {.name = kDebugNetwork, .type = kType, .configuration = {.weight = 100, .backfillPriority = 1}});
}

void QZInterstitial::addNetwork(const NetworkEntry& entry) {
    if (debugMode_ && entry.name != kDebugNetwork) return;
    // A network withdraws an ad through this: it leaves every cache, and open screens with nothing
    // ready are queued again.
    const auto invalidate = [this](const AdObjectPtr& ad) {
        caches_.remove(ad);
        cacheAllEmptyScreens();
    };
    context_.networks.initializeNetwork(
        entry, {.interstitial = AdCallbacks::Interstitial{[this] { onClose(); }, invalidate}});
}

void QZInterstitial::addScreensInfo(ScreenEntries entries) {
    // The built-in default screen gets its cache at its first request, so it is not prepared before then.
    for (const auto& [screen, entry] : entries) caches_.openCache(screen);
    // An entry configured under this name wins, since try_emplace then changes nothing. The
    // priority of -1 keeps the built-in one out of the initial load.
    entries.try_emplace(kDefaultScreen, ScreenEntry{.prob = 0.3, .initialLoadPriority = -1});

    // Sorted with the lowest priority first, and equal ones are kept: 2, 0 and -1 queue the screen
    // with 0, then the one with 2, and skip the third.
    std::multimap<double, std::string> initialLoad;
    for (const auto& [screen, entry] : entries) {
        caches_.addScreen(screen, networksOf(entry));
        screens_[screen] = {.probability = entry.prob, .ignoreCutOff = entry.ignoreCutOff};
        if (entry.initialLoadPriority >= 0) initialLoad.emplace(entry.initialLoadPriority, screen);
    }
    for (const auto& [priority, screen] : initialLoad) queue_.queuedCacheScreen(screen);
}

std::vector<ScreenNetwork> QZInterstitial::networksOf(const ScreenEntry& entry) const {
    auto networks = entry.networks.value_or(std::vector<ScreenNetwork>{});
    // No list means every available network of the type, while a list that is present but empty
    // adds none.
    if (!entry.networks) {
        for (auto& name : context_.networks.availableNetworksOfType(kType))
            networks.push_back({std::move(name)});
    }
    if (debugMode_) networks.push_back({kDebugNetwork});
    return networks;
}

std::string QZInterstitial::screenOf(const std::string& tag) const {
    return screens_.contains(tag) ? tag : kDefaultScreen;
}

AdObjectPtr QZInterstitial::hasInterstitialReady(const std::string& tag) {
    return caches_.ready(screenOf(tag));
}

// Each path has to lead to an answer for the queue. With probability 0 displayScreen would turn
// down whatever was prepared, so no network is asked; when caches_.prepare returns false it will
// not answer itself.
void QZInterstitial::prepare(const std::string& screen, const CachingQueue::Answer& answer) {
    if (screens_.at(screen).probability == 0) {
        answer(false);
    } else if (!caches_.prepare(screen, answer)) {
        qz::print("QZAds :: WARNING :: No networks configured for {}", screen);
        answer(false);
    }
}

// Covers open caches only, so a default screen without an entry stays out until a request opens
// its cache.
void QZInterstitial::cacheAllEmptyScreens() {
    for (const auto& [screen, cache] : caches_.caches()) {
        if (!caches_.ready(screen)) queue_.queuedCacheScreen(screen);
    }
}

bool QZInterstitial::showInterstitial(const std::string& tag) {
    const std::string screen = screenOf(tag);
    ++totals_.showCount;
    saveTotals();
    if (const auto reason = refusal(screen); !reason.empty()) {
        qz::print("QZAds :: WARNING :: {}", reason);
        return false;
    }

    ScreenState& state = screens_.at(screen);
    // Lifts an earlier ignorePendingInterstitial for this screen, even if the cut-off then ends
    // the request.
    state.mayDisplay = true;
    caches_.openCache(screen);
    // Milliseconds to seconds: an ad shown at 100,000 and a request at 130,000 give 30, which a
    // cutOffTimer of 60 refuses. Before the first ad lastShown_ is minus infinity, so the gap
    // always passes.
    const double secondsSinceLast = (context_.engine.clock.frameTime() - lastShown_) / 1000;
    if (!state.ignoreCutOff && secondsSinceLast < settings_.cutOffTimer) return false;

    if (caches_.ready(screen)) return displayScreen(screen);
    if (const AdObjectPtr held = takeHeldByNetwork(screen)) {
        display(held, screen);
        return true;
    }
    // True is returned before the outcome is known. displayScreen checks again a frame after the
    // ad is ready, as the request may have been cancelled or another ad opened meanwhile.
    queue_.queuedCacheScreen(screen, [this, screen](bool prepared) {
        if (prepared) context_.timers.nextFrame([this, screen] { displayScreen(screen); });
    });
    return true;
}

std::string_view QZInterstitial::refusal(const std::string& screen) const {
    // The current call is already counted: with showAfterCalls at 3, calls 1 to 3 are skipped and
    // the fourth goes on. The count is saved, so a restart does not begin it anew.
    if (totals_.showCount <= settings_.showAfterCalls) return "Still skipping calls";
    if (isOnScreen()) return "Interstitial currently on screen, ignoring call";
    if (isVideoOnScreen_()) return "Incentivized interstitial currently on screen, ignoring call";
    if (!screens_.contains(screen)) return "Unknown screen, QZInterstitial not configurated";
    return {};
}

AdObjectPtr QZInterstitial::takeHeldByNetwork(const std::string& screen) {
    for (AdNetwork* network : caches_.orderedNetworks(screen)) {
        const auto ask = [&] { return network->getPreparedInterstitial(screen); };
        // A call that yields no value counts as no ad, and the next network is asked. Such an ad
        // has not come through caches_, so its network is filled in here for display to use.
        if (AdObjectPtr ad = safeCall(context_.errors, ask).value_or(nullptr)) {
            ad->network = network;
            return ad;
        }
    }
    return nullptr;
}

// Preparations go on and still fill the caches; their display is held back until the next request
// for the screen sets the flag again.
void QZInterstitial::ignorePendingInterstitial() {
    for (auto& [screen, state] : screens_) state.mayDisplay = false;
}

bool QZInterstitial::displayScreen(const std::string& screen) {
    const ScreenState& state = screens_.at(screen);
    if (!state.mayDisplay) {
        qz::print("QZAds :: WARNING :: Display aborted due to ignore pending");
        return false;
    }
    // A probability of 0.3 lets a draw of 0.29 through and stops one of 0.3.
    if (isOnScreen() || context_.engine.random.fraction() >= state.probability) return false;
    const AdObjectPtr ad = caches_.ready(screen);
    if (ad) display(ad, screen);
    return ad != nullptr;
}

void QZInterstitial::display(const AdObjectPtr& ad, const std::string& screen) {
    AdNetwork& network = *ad->network;
    if (context_.configQZ.debug) qz::print("QZAds :: Will show interstitial for network: {}", network.name());
    countImpression(network, screen);
    context_.bus.notify(kQZWillBlockUI);

    // Marked before the network is called, so that a close reported from inside the call clears
    // the mark instead of being overwritten by it.
    onScreen_ = &network;
    onScreenReset_ = context_.timers.start(kOnScreenLimit, [this] { onScreen_ = nullptr; });
    safeCall(context_.errors, [&] { network.displayInterstitial(ad, screen); });
    lastShown_ = context_.engine.clock.frameTime();

    // The ad may have been shared, so its removal can empty other screens too. The shown screen is
    // queued even if it has another ad left.
    caches_.remove(ad);
    queue_.queuedCacheScreen(screen);
    cacheAllEmptyScreens();
}

void QZInterstitial::countImpression(const AdNetwork& network, const std::string& screen) {
    ++totals_.impressionTotal;
    saveTotals();
    context_.analytics.logEvent("qz_ads_impression",
                                {{"qz_ad_network", network.name()},
                                 {"qz_ad_type", adTypeName(kType)},
                                 {"qz_ad_location", screen},
                                 {"qz_ad_session_order", ++sessionImpressions_},
                                 {"qz_ad_session_location_order", ++screens_.at(screen).sessionImpressions},
                                 {"qz_ad_user_order", jsonNumber(totals_.impressionTotal)},
                                 {"view_complete", ""}});
}

void QZInterstitial::onClose() {
    if (context_.configQZ.debug && onScreen_) {
        qz::print("QZAds :: Received didClose for network: {}", onScreen_->name());
    }
    onScreen_ = nullptr;
    onScreenReset_.reset();
    // Guarded, so that a failing listener does not keep the queue from resuming.
    safeCall(context_.errors, [&] { context_.bus.notify(kQZInterstitialClosedEvent); });
    context_.timers.nextFrame([this] { queue_.resume(); });
}

void QZInterstitial::onResume(double secondsAway) {
    // After 40 seconds away an ad still marked as on screen is treated as closed; after nine hours
    // the cached ads are checked as well.
    if (secondsAway > kSecondsAwayToClose && isOnScreen()) onClose();
    if (secondsAway > kSecondsAwayToRevalidate) revalidateCaches();
}

void QZInterstitial::startSession() {
    sessionImpressions_ = 0;
    for (auto& [screen, state] : screens_) state.sessionImpressions = 0;
}

void QZInterstitial::revalidateCaches() {
    // Gathered first, because remove changes the storages that this loop walks. An ad whose check
    // yields no value is dropped like an invalid one.
    AdObjectStorage cached;
    for (const auto& [screen, cache] : caches_.caches()) {
        for (const AdObjectPtr& ad : cache.all()) cached.add(ad);
    }
    for (const AdObjectPtr& ad : cached.all()) {
        const auto valid = safeCall(context_.errors, [&] { return ad->network->validateCache(ad); });
        if (!valid.value_or(false)) caches_.remove(ad);
    }
    cacheAllEmptyScreens();
}

void QZInterstitial::saveTotals() {
    store_.write({{"showCount", totals_.showCount}, {"impressionTotal", totals_.impressionTotal}},
                 {kTotalsFile});
}

void QZInterstitial::printDebugInformation() const {
    qz::print("screensCache");
    for (const auto& [screen, cache] : caches_.caches()) {
        qz::print("{}: ", screen);
        for (const AdObjectPtr& ad : cache.all()) {
            qz::print("{}\t{}\t{}", fmt::ptr(ad.get()), ad->network->name(), ad->screen.value_or("nil"));
        }
    }
}

}  // namespace qz
