#include "qzkivolibrary/services/rating/QZRate.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/services/rating/QZStoreRedirector.hpp"

namespace qz {

bool QZRate::canRate() const {
    return core_.configQZ.debug || redirector_.leadsToRating();
}

bool QZRate::rate() const {
    if (!canRate()) return false;
    if (const auto host = core_.engine.plugins.find<WPRate>(); host && core_.platform.winphone) {
        return host->rate();
    }
    return redirector_.redirect({.appleID = core_.configQZ.appstoreID,
                                 .nookAppEAN = core_.configQZ.nookAppEAN,
                                 .bundleID = core_.buildSettings ? core_.buildSettings->bundleId : ""});
}

}  // namespace qz
