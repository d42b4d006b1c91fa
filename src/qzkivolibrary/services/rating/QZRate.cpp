/*
 * Takes the player to rate the app, through the Windows Phone bridges on that platform and through
 * the store redirector elsewhere.
 */
#include "qzkivolibrary/services/rating/QZRate.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"

namespace qz {

bool QZRate::canRate() const {
    // A debug build passes even where the redirector leads to no rating.
    return core_.configQZ.debug || redirector_.leadsToRating();
}

bool QZRate::rate() const {
    if (!canRate()) return false;
    if (core_.platform.winphone) {
        // A plugin from the host goes first; the wrapper around the engine's runtime is the
        // fallback.
        if (const auto host = core_.engine.plugins.find<WPRate>()) return host->rate();
        return WPRateWrapper(core_.engine.runtime).rate();
    }
    return redirector_.redirect({.appleID = core_.configQZ.appstoreID,
                                 .nookAppEAN = core_.configQZ.nookAppEAN,
                                 .bundleID = core_.buildSettings ? core_.buildSettings->bundleId : ""});
}

}  // namespace qz
