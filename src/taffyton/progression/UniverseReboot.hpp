#pragma once

#include <optional>

#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {

struct GameContext;

// Starting the park anew, around another castle.

/// Draws the sides for the two other worlds, and saves them: the choice is pending from now on.
[[nodiscard]] WorldOffer offerWorlds(const GameContext& game);
/// The offer that the player has yet to choose from.
[[nodiscard]] std::optional<WorldOffer> pendingOffer(const GameContext& game);

/// Resets the saves for a park in `world` and pays the bonus. The park on the screen is left as it is.
///
/// The first write settles the choice and notes that the rest is owed, and the last one takes the note away.
/// So a game that is killed in between has only to call `completeInterruptedReboot` when it starts.
void rebootUniverse(const GameContext& game, int world);
/// Call it when the listeners of `kWillReboot` are in place, and before the park is spawned.
void completeInterruptedReboot(const GameContext& game);

}  // namespace taffyton
