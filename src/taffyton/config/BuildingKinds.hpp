#pragma once

#include <optional>
#include <string_view>

namespace taffyton {

/// What stands in the park: scenery, a worker house, a ride, a stand or the castle.
enum class BuildingType { Decoration, Resource, Productive, ProductiveLite, Central };

/// The states of every kind of building. A worker house is `Build` until it is bought, and then `Idle`.
enum class BuildingState {
    Build,  ///< being placed, and not yet paid for
    Building,
    WaitingForOpen,
    Idle,
    WaitingForStart,
    Producing,
    WaitingCollection,
    Broken,
    Upgrading,
    WaitingUpgradeClaim,
};

/// The spellings of saved files.
[[nodiscard]] std::string_view nameOf(BuildingType type);
[[nodiscard]] std::string_view nameOf(BuildingState state);
[[nodiscard]] std::optional<BuildingType> buildingTypeNamed(std::string_view name);
[[nodiscard]] std::optional<BuildingState> buildingStateNamed(std::string_view name);

/// Paint colours are numbered from 0, which is a building's own.
inline constexpr int kColorCount = 16;

}  // namespace taffyton
