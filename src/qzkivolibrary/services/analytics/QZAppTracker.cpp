/*
 * Starts the plugin with the caller's key and the app store ID from the configuration, if the
 * conditions in `init` hold.
 */
#include "qzkivolibrary/services/analytics/QZAppTracker.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {

void QZAppTracker::init(const CoreContext& core, std::string_view devKey) {
    const auto plugin = core.engine.plugins.find<QZNAppTracker>();
    if (plugin && !devKey.empty() && !core.configQZ.debug) plugin->init(devKey, core.configQZ.appstoreID);
}

}  // namespace qz
