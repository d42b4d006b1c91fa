#pragma once

#include <optional>
#include <string_view>

#include "qzkivolibrary/core/Signal.hpp"

namespace taffyton {

class Building;
class Producer;

/// Where the progress bar is to go.
struct HudUpdate {
    std::optional<double> barValue{};  ///< absent when it stays as it is
    std::optional<double> barTime{};   ///< ms; 0 makes it jump, and the panel chooses when it is absent
};

inline const qz::Signal<void(Building&)> kBuildingSelected{"Building", "interaction", "selected"};
inline const qz::Signal<void(Building&)> kBuildingDeselected{"Building", "interaction", "deselected"};
/// Ends the selection as a tap beside the building would, which declines one that is being placed.
inline const qz::Signal<> kDeselectCurrent{"Building", "interaction", "deselectCurrent"};
/// Ends the selection whatever the building's state.
inline const qz::Signal<> kForceDeselect{"Building", "interaction", "forceDeselect"};
/// The camera moves to the castle, which acts as if tapped.
inline const qz::Signal<> kFocusOnCastle{"Building", "interaction", "focusOnBuilding", "central"};
/// A building that is still being placed leaves the park.
inline const qz::Signal<> kDontBuild{"Building", "dontBuild"};
/// Every building puts on the skin and saves it.
inline const qz::Signal<void(std::string_view skin)> kSkinChanged{"Building", "decoration", "skinChanged"};

/// A building's progress or actions have changed. It may still be in its constructor.
inline const qz::Signal<void(Building&, HudUpdate)> kUpdateHud{"Building", "update", "hud"};
/// A builder has been taken, freed or hired.
inline const qz::Signal<> kUpdateAvailableWorkers{"Building", "update", "availableWorkers"};
/// The park may be worth another amount of experience. `gained` is given when tokens will bring it to the
/// HUD.
inline const qz::Signal<void(std::optional<double> gained)> kUpdateExperience{"Building", "update",
                                                                              "experience"};

/// A find has begun, for any building of the target's kind.
inline const qz::Signal<void(Producer& target)> kFindSelected{"GameEvent", "find", "selected"};

}  // namespace taffyton
