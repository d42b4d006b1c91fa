#pragma once

#include "engine/base/Event.hpp"
#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
}

namespace qz {

struct ConfigQZ;
struct QZStore;

/// Android's navigation and status bars.
class SystemBarsPlugin {
public:
    virtual ~SystemBarsPlugin() = default;

    /// Hides the bars until the player swipes, and then again.
    virtual void setStickyImmersive() = 0;

    engine::Event<void()> onResize;
};

/// Keeps the system bars hidden in a Google build that sets `forceImmersive`.
class ImmersiveMode {
public:
    ImmersiveMode(engine::Engine& engine, const ConfigQZ& configQZ, const QZStore& store);

private:
    engine::Handle resizes_;
    engine::Handle resumes_;
};

}  // namespace qz
