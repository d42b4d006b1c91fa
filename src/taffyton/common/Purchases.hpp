#pragma once

#include <string>

#include "taffyton/config/Credits.hpp"

namespace taffyton {

struct GameContext;

/// Pays `price` for something that is not in the product catalogue, and answers whether the player could
/// afford it. Either way the shop's listeners are told, and the player is not. Analytics knows it by `name`.
[[nodiscard]] bool buyCustomProduct(const GameContext& game, std::string name, Amount price,
                                    bool disableAnalytics = false);

}  // namespace taffyton
