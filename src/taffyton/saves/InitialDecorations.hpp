#pragma once

#include <vector>

#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

/// The paths and scenery that every new park begins with.
[[nodiscard]] std::vector<SavedBuilding> initialDecorations();

}  // namespace taffyton
