/*
 * Translates building types and states to and from their saved spellings through two constant
 * arrays. An enumerator's value is its index in the array, so both directions share one table, and
 * reordering either side alone would change what existing saves mean.
 */
#include "taffyton/config/BuildingKinds.hpp"

#include <algorithm>
#include <array>
#include <cstddef>

namespace taffyton {
namespace {

// Both in the order of their enumerators. Saved parks rely on the spelling "watingForStart".
constexpr std::array<std::string_view, 5> kTypeNames{"decoration", "resource", "productive", "productiveLite",
                                                     "central"};
// A new state needs its name here at the same position, and the array's size raised with it.
constexpr std::array<std::string_view, 10> kStateNames{
    "build",     "building",          "waitingForOpen", "idle",      "watingForStart",
    "producing", "waitingCollection", "broken",         "upgrading", "waitingUpgradeClaim"};

// Searches in order and turns the position back into an enumerator: "idle" is found at index 3,
// which is BuildingState::Idle. An unknown spelling gives an empty optional.
template <class Enum, std::size_t Count>
std::optional<Enum> named(const std::array<std::string_view, Count>& names, std::string_view name) {
    const auto found = std::ranges::find(names, name);
    if (found == names.end()) return std::nullopt;
    return static_cast<Enum>(found - names.begin());
}

}  // namespace

std::string_view nameOf(BuildingType type) {
    // A value without an entry makes at() throw instead of reading past the array.
    return kTypeNames.at(static_cast<std::size_t>(type));
}

std::string_view nameOf(BuildingState state) {
    return kStateNames.at(static_cast<std::size_t>(state));
}

std::optional<BuildingType> buildingTypeNamed(std::string_view name) {
    return named<BuildingType>(kTypeNames, name);
}

std::optional<BuildingState> buildingStateNamed(std::string_view name) {
    return named<BuildingState>(kStateNames, name);
}

}  // namespace taffyton
