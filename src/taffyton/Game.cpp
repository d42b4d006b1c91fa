#include "taffyton/Game.hpp"

#include <utility>

namespace taffyton {

Game::Game(engine::Engine& engine, GameOptions gameOptions)
    : options(std::move(gameOptions)),
      library(engine, {.configQZ = {.debug = options.debug}, .tags = {.overrides = options.tuningOverride}}) {
}

Game::~Game() = default;

}  // namespace taffyton
