#pragma once

#include <functional>

#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// While it lives, calls `save` whenever the application is suspended or exits.
class SaveOnLeaving {
public:
    SaveOnLeaving(engine::Engine& engine, std::function<void()> save);

private:
    engine::Handle listener_;
};

}  // namespace qz
