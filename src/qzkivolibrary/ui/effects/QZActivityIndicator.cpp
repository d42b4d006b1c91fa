/*
 * Sends each request to the plugin's dialog or to the engine's own indicator, choosing afresh on
 * every call, so no choice is stored between calls.
 */
#include "qzkivolibrary/ui/effects/QZActivityIndicator.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"

namespace qz {

void QZActivityIndicator::setActivityIndicator(bool status) const {
    constexpr int kFirstAndroidWithDialog = 5;
    const auto plugin = core_.engine.plugins.find<ProgressDialogPlugin>();
    if (plugin && core_.platform.android && core_.platform.majorVersion >= kFirstAndroidWithDialog) {
        plugin->setActivityIndicator(status);
    } else {
        core_.engine.activityIndicator.setVisible(status);
    }
}

}  // namespace qz
