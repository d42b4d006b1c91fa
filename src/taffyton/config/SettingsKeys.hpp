#pragma once

#include <string_view>

namespace taffyton {

/// The world that the park is in, from 1.
inline constexpr std::string_view kCentralBuildingIndex = "kCentralBuildingIndex";
/// False, or the list of worlds on offer while the player has yet to choose the next one.
inline constexpr std::string_view kDuringRebootUniverseChoice = "kDuringRebootUniverseChoice";
/// The number of the reboot that is being written, for as long as that takes.
inline constexpr std::string_view kRebootInProgress = "kRebootInProgress";
/// The skin of the theme in use.
inline constexpr std::string_view kDecorationSkin = "kDecorationSkin";

}  // namespace taffyton
