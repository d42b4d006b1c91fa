#pragma once

#include "playtest/State.hpp"

namespace engine {
class Engine;
}
namespace taffyton {
class Game;
}

namespace playtest {

/// Reads everything but the errors, and changes nothing.
[[nodiscard]] State observe(engine::Engine& engine, taffyton::Game& game);

}  // namespace playtest
