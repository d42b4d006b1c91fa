#pragma once

#include <memory>

#include "taffyton/screens/hud/BuildingHud.hpp"

namespace taffyton {

enum class HudType { Action, Progress, Resource, Name };

/// The panel that suits the building as it is now.
[[nodiscard]] HudType hudTypeOf(const Building& building);

/// That panel, in its place at the bottom of the screen but in no group yet.
[[nodiscard]] std::shared_ptr<BuildingHud> newBuildingHud(const BuildingHudEnv& env, Building& building);

}  // namespace taffyton
