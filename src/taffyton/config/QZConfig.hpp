#pragma once

#include "qzkivolibrary/LibraryConfig.hpp"

namespace engine {
class Engine;
}

namespace taffyton {

struct GameOptions;

/// Everything that the game tells the library.
[[nodiscard]] qz::LibraryConfig libraryConfig(engine::Engine& engine, const GameOptions& options);

}  // namespace taffyton
