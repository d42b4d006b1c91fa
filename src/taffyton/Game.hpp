#pragma once

#include "qzkivolibrary/QZLibrary.hpp"
#include "taffyton/GameOptions.hpp"

namespace taffyton {

/// The running game. Its services are its members, in start-up order. The engine must outlive it, and
/// delivers the application's start once it is constructed and its exit before it is destroyed.
class Game {
public:
    Game(engine::Engine& engine, GameOptions gameOptions);
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;
    ~Game();

    const GameOptions options;
    qz::QZLibrary library;
};

}  // namespace taffyton
