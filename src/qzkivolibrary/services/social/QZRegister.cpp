#include "qzkivolibrary/services/social/QZRegister.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/services/social/SocialPlugin.hpp"

namespace qz {

// The platform's own plugin, whatever the social client uses in its place.
QZRegister::QZRegister(engine::Engine& engine) {
    if (auto plugin = engine.plugins.find<SocialPlugin>()) {
        publishing_ = engine.timers.after(0, [plugin] { plugin->publishInstall(); });
    }
}

}  // namespace qz
