#pragma once

#include <vector>

#include "taffyton/config/Credits.hpp"

namespace taffyton {

/// The tokens that show a reward; they add up to it. None for less than 1, or for a credit without a token.
[[nodiscard]] std::vector<Amount> splitIntoTokens(Amount reward);

}  // namespace taffyton
