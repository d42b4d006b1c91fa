/*
 * Looks up the install plugin once, at construction, and hands it the app id on request; without
 * the plugin, registering does nothing and reports nothing.
 */
#include "qzkivolibrary/services/social/QZFBInstall.hpp"

#include "engine/native/PluginRegistry.hpp"
#include "qzkivolibrary/core/Print.hpp"

namespace qz {

QZFBInstall::QZFBInstall(const engine::PluginRegistry& plugins, std::string appId)
    : plugin_(plugins.find<FacebookInstallPlugin>(FacebookInstallPlugin::kName)), appId_(std::move(appId)) {
    if (!plugin_) print("QZFBInstall: QZNFacebook missing.");
}

void QZFBInstall::registerInstall() const {
    if (plugin_) plugin_->registerInstall(appId_);
}

}  // namespace qz
