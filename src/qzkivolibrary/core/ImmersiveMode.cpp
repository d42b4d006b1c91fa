/*
 * Hides the system bars at once, then again on each resize and resume, if store, switch and plugin
 * all allow it.
 */
#include "qzkivolibrary/core/ImmersiveMode.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

namespace qz {

ImmersiveMode::ImmersiveMode(engine::Engine& engine, const ConfigQZ& configQZ, const QZStore& store) {
    const auto bars = engine.plugins.find<SystemBarsPlugin>();
    if (!store.google || !configQZ.forceImmersive || !bars) return;

    bars->setStickyImmersive();
    // The event is the plugin's own member, so a plain pointer will do here.
    resizes_ = bars->onResize.listen([source = bars.get()] { source->setStickyImmersive(); });
    resumes_ = engine.onApplication.listen([bars](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Resume) bars->setStickyImmersive();
    });
}

}  // namespace qz
