/*
 * Supplies the more-games page from networks whose weight for it is positive, drawing one by
 * weight for each showing. A network reports back through two callbacks: closing posts the closed
 * notification, and failing posts the same one and then raises an alert. A call that fails under
 * `safeCall` takes the failure path too, so listeners see one ending for both.
 */
#include "qzkivolibrary/ads/QZAdsMoreGames.hpp"

#include <algorithm>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdTimers.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/ads/NetworkLoader.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/services/web/QZMoreGames.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

namespace qz {
namespace {

constexpr AdType kType = AdType::MoreGames;

}  // namespace

void QZAdsMoreGames::setConfiguration(const MoreGamesSettings& settings) {
    if (settings.cache) context_.timers.after(settings.delayCacheFor, [this] { preload(); });
}

void QZAdsMoreGames::addNetwork(const NetworkEntry& entry) {
    const auto close = [this] { context_.bus.notify(kMoreGamesClosedNotification); };
    context_.networks.initializeNetwork(entry,
                                        {.moreGames = AdCallbacks::MoreGames{close, [this] { onFail(); }}});
}

bool QZAdsMoreGames::hasMoreGamesNetwork() const {
    // Being initialized is not enough: weights 0 and 0 answer false, 0 and 5 answer true.
    return std::ranges::any_of(context_.networks.getInitializedNetworkOfType(kType),
                               [](const auto& named) { return named.second->weight(kType) > 0; });
}

void QZAdsMoreGames::showMoreGames() {
    const auto name = context_.networks.drawByWeight(kType);
    // With nothing to draw, the call ends without an alert or a closed notification.
    if (!name) return;
    AdNetwork* network = context_.networks.getInitializedNetworkOfType(kType).at(*name);
    if (!safeCall(context_.errors, &AdNetwork::showMoreGames, network)) onFail();
}

void QZAdsMoreGames::preload() {
    for (const auto& [name, network] : context_.networks.getInitializedNetworkOfType(kType)) {
        if (network->weight(kType) > 0) safeCall(context_.errors, &AdNetwork::enableMoreGamesCache, network);
    }
}

void QZAdsMoreGames::onFail() {
    // Posted before the alert, so whatever waited for the page resumes without waiting for the
    // player to confirm.
    context_.bus.notify(kMoreGamesClosedNotification);
    context_.engine.alerts
        .show({.title = context_.i18n.t("QZMoreGames Title"),
               .message = context_.i18n.t("QZ Generic Request Error Description"),
               .buttons = {context_.i18n.t("QZ Generic Confirm")}})
        .detach();
}

}  // namespace qz
