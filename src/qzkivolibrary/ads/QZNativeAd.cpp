/*
 * Hands out native ads by screen, using up one prepared ad per request and starting on the next.
 * preparing_ holds the screens with a preparation under way, so that repeated requests do not
 * start a second one. Networks have to be added first, since addScreensInfo prepares each screen
 * at once.
 */
#include "qzkivolibrary/ads/QZNativeAd.hpp"

#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {

QZNativeAd::QZNativeAd(const AdsContext& context)
    : context_(context), caches_(context, AdType::Native, &AdNetwork::prepareNative) {}

void QZNativeAd::addNetwork(const NetworkEntry& entry) {
    context_.networks.initializeNetwork(entry, {});
}

void QZNativeAd::addScreensInfo(const ScreenEntries& entries) {
    for (const auto& [screen, entry] : entries) {
        caches_.addScreen(screen, entry.networks.value_or(std::vector<ScreenNetwork>{}));
        caches_.openCache(screen);
        prepare(screen);
    }
}

std::shared_ptr<engine::Node> QZNativeAd::createNative(const std::string& screen, const Json& params) {
    std::shared_ptr<engine::Node> node;
    if (const AdObjectPtr ad = isKnown(screen) ? caches_.ready(screen) : nullptr) {
        // If the network's call fails, the node stays null. The ad is removed either way, so it is
        // not handed out twice.
        safeCall(context_.errors, [&] { node = ad->network->createNative(ad, screen, params); });
        caches_.remove(ad);
    }
    prepare(screen);
    return node;
}

bool QZNativeAd::isKnown(const std::string& screen) const {
    if (caches_.hasScreen(screen)) return true;
    qz::print("QZAds - QZNativeAd :: WARNING :: Unknown screen {}", screen);
    return false;
}

void QZNativeAd::prepare(const std::string& screen) {
    if (preparing_.contains(screen) || !isKnown(screen)) return;
    // The callback comes on a later frame, after the insert below; an erase that ran first would
    // leave the screen blocked.
    if (caches_.prepare(screen, [this, screen](bool) { preparing_.erase(screen); })) {
        preparing_.insert(screen);
    } else {
        qz::print("QZAds - QZNativeAd :: WARNING :: No networks configured for {}", screen);
    }
}

}  // namespace qz
