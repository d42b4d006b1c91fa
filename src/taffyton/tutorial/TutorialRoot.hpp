#pragma once

#include <memory>

#include "taffyton/tutorial/TutorialSteps.hpp"

namespace taffyton {

struct GameContext;
class TutorialOverlay;

// Where the tutorial is put together from the game's services: the runner, its finders and its checks take
// only what they use, and the stage, a view, takes the game's context.

/// What the tutorial's finders and checks look in.
[[nodiscard]] TutorialLookup tutorialLookup(const GameContext& game);

/// The overlay that runs the game's script over every screen, on top of the display's stage and not yet
/// started.
[[nodiscard]] std::shared_ptr<TutorialOverlay> newTutorialOverlay(const GameContext& game);

}  // namespace taffyton
