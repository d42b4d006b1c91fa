#pragma once

namespace taffyton {

struct GameContext;

/// Starts the park's ambience, which plays along with the main theme, unless it is playing already.
void playBGM(const GameContext& game);

}  // namespace taffyton
