/*
 * Joins each screen's network order with the ads prepared for it. prepare draws a new order, lets
 * the loader ask the networks in it, and passes what arrives to store, which spreads it over the
 * open caches; ready then searches by that same order. A screen needs addScreen before it is
 * prepared or its networks are read, as an unknown name throws there.
 */
#include "qzkivolibrary/ads/ScreenCaches.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdObjectLoader.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"

namespace qz {
namespace {

constexpr double kTimeToTryNext = 5000;
constexpr double kPrepareTimeLimit = 15'000;

}  // namespace

void ScreenCaches::addScreen(const std::string& screen, const std::vector<ScreenNetwork>& networks) {
    const auto& initialized = context_.networks.getInitializedNetworkOfType(type_);
    NetworkList serving;
    for (const auto& [name, configuration] : networks) {
        const auto found = initialized.find(name);
        if (found == initialized.end()) continue;
        if (configuration) found->second->addExtraConfiguration(type_, screen, *configuration);
        serving.push_back(found->second);
    }
    // try_emplace leaves an existing key alone, so the old ordering has to go first.
    orderings_.erase(screen);
    orderings_.try_emplace(screen, context_.engine.random, type_, screen, serving);
}

NetworkList ScreenCaches::orderedNetworks(const std::string& screen) {
    return orderings_.at(screen).getOrderedNetworkList();
}

AdObjectPtr ScreenCaches::ready(const std::string& screen) {
    const auto cache = caches_.find(screen);
    // Leaves before the ordering is looked up, so an unknown screen gives null here and does not
    // throw.
    if (cache == caches_.end()) return nullptr;
    for (const AdNetwork* network : orderedNetworks(screen)) {
        if (auto ad = cache->second.findForNetwork(*network)) return ad;
    }
    return nullptr;
}

void ScreenCaches::remove(const AdObjectPtr& ad) {
    for (auto& [screen, cache] : caches_) cache.remove(ad);
}

bool ScreenCaches::prepare(const std::string& screen, AdNetwork::Answer callback) {
    const NetworkList& networks = orderings_.at(screen).generateNewOrderedNetworkList();
    if (networks.empty()) return false;

    const auto ask = [operation = operation_, screen](AdNetwork& network, AdNetwork::PrepareCallback answer) {
        // A success that brings nothing to show is none.
        (network.*operation)(screen, [answer = std::move(answer)](bool success, const AdObjectPtr& ad) {
            answer(success && ad, ad);
        });
    };
    const AdObjectLoader loader{.networkType = type_,
                                .timeToTryNext = kTimeToTryNext,
                                .prepareTimeLimit = kPrepareTimeLimit,
                                .screen = screen,
                                .prepareAdObject = ask};
    loader.prepareNetwork(
        context_, networks,
        [this, callback = std::move(callback)](bool success, const AdObjectPtr& ad) mutable {
            if (success) store(ad);
            // The exchange empties callback, so a second report finds nothing to call. If a
            // failure is reported first and an ad arrives later, the caller has heard false, yet
            // the ad is stored.
            if (const auto first = std::exchange(callback, nullptr)) first(success);
        });
    return true;
}

void ScreenCaches::store(const AdObjectPtr& ad) {
    for (auto& [screen, cache] : caches_) {
        // An ad that names a screen goes to that cache alone. Any other goes to each open cache
        // whose ordering has its network, so an open cache needs an ordering too.
        if (ad->screen ? ad->screen == screen : orderings_.at(screen).hasNetwork(*ad->network)) cache.add(ad);
    }
}

}  // namespace qz
