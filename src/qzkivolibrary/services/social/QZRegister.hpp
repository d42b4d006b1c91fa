#pragma once

#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
}

namespace qz {

/// Tells the social network of the app's install, through the platform's social plugin when the build has
/// one. The start-up makes it once.
class QZRegister {
public:
    /// Asks on the next frame; nothing answers.
    explicit QZRegister(engine::Engine& engine);

private:
    engine::Handle publishing_;
};

}  // namespace qz
