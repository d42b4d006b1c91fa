#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/display/Node.hpp"
#include "taffyton/tutorial/TutorialSteps.hpp"

namespace taffyton {

class ContentGame;

/// What the tutorial script points at.
namespace targets {

/// Whether the node that a finder answered is missing or off the display.
[[nodiscard]] inline bool isGone(const engine::NodePtr& node) {
    return !node || node->isRemoved();
}

/// What the node draws, in content coordinates: its visible pictures by their pixels, without the clear
/// border of a trimmed frame, and its other visible parts by their bounds. Null when it draws nothing.
[[nodiscard]] std::optional<engine::Box> pictureBounds(const engine::Node& node);

/// The park, while it is the top of its stack.
[[nodiscard]] ContentGame* parkScreen(const TutorialLookup& lookup);

/// The park's tap area, through which a building is selected.
[[nodiscard]] TutorialTarget parkTaps();
[[nodiscard]] TutorialTarget shopButton();
/// The shop menu's Rides and Stands buttons.
[[nodiscard]] TutorialTarget ridesButton();
[[nodiscard]] TutorialTarget standsButton();
[[nodiscard]] TutorialTarget moreGamesButton();
/// The shop's cell of that building, and its buy button. A tap on it takes effect when it leaves a building
/// of that kind to be placed, which the tutorial then puts where it hides no other and no other hides it.
[[nodiscard]] TutorialTarget shopCell(const std::string& id);
/// The accept button of a building that is being placed: one of those that `query` finds.
[[nodiscard]] TutorialTarget acceptOf(const std::string& id);
[[nodiscard]] TutorialTarget acceptOfWorkerHouse();
[[nodiscard]] TutorialTarget workersCounter();
[[nodiscard]] TutorialTarget experienceDisplay();
/// The action button of the selected building's panel.
[[nodiscard]] TutorialTarget hudAction();
/// The first building with that id, in any state.
[[nodiscard]] TutorialTarget firstOfKind(const std::string& id);
[[nodiscard]] TutorialTarget castle();

}  // namespace targets

namespace buildings {

[[nodiscard]] BuildingFinder firstOfKind(const std::string& id);
[[nodiscard]] BuildingFinder castle();
/// As the focus steps name them: "central" for the castle, an id for the finished rides and stands of that
/// kind, and "all_" and an id for all buildings of that kind. One at random; null when there is none.
[[nodiscard]] std::shared_ptr<Building> anyOfType(const TutorialLookup& lookup, std::string_view type);

}  // namespace buildings

/// What the lessons buy and claim, in the park as it is.
namespace purchases {

/// A building of that kind that the tutorial had bought stands in the park.
[[nodiscard]] ParkCheck bought(const std::string& id);
/// The first building of that kind is built, and no longer under construction.
[[nodiscard]] ParkCheck built(const std::string& id);
/// The first building of that kind is built and opened to the guests.
[[nodiscard]] ParkCheck opened(const std::string& id);
/// The castle is being upgraded, or has been.
[[nodiscard]] ParkCheck castleUpgraded();

}  // namespace purchases

}  // namespace taffyton
