/*
 * Takes the player to a place where the app can be rated, trying the platform's popup first and a
 * web page after it.
 */
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Url.hpp"

namespace qz {

QZStoreRedirector::QZStoreRedirector(const CoreContext& core, QZStoreRedirectorConfig config)
    : core_(core), config_(std::move(config)), popup_(core.engine.plugins.find<StorePopup>()) {}

bool QZStoreRedirector::leadsToRating() const {
    return !config_.storePage.empty() || (popup_ && popup_->canShowRatePopup());
}

bool QZStoreRedirector::redirect(const StoreIds& ids) const {
    const auto store = core_.store.getCurrentStore();
    // Needs a known store other than Microsoft's. A popup that answers false is no failure yet, as
    // the web pages below are still tried.
    if (popup_ && store && store != Store::Microsoft && popup_->show(ids, *store)) return true;

    if (store == Store::Amazon && !config_.amazonSite.empty()) {
        return core_.engine.urls.open(config_.amazonSite + "/gp/mas/dl/android?p=" + urlEscape(ids.bundleID));
    }
    return core_.engine.urls.open(config_.storePage);
}

}  // namespace qz
