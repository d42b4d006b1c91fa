#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"

namespace qz {

struct UiContext;

// What a player could see and do now, for the tools and tests that play the game.

struct ReachableButton {
    /// The texts that it shows, or else the name of its first frame.
    std::string label;
    /// Where a tap lands on it: its centre, unless that is covered or off the screen.
    engine::Vec2 point;
    engine::Box bounds;
};

/// Every button that a tap would reach, back to front. Whatever listens to touches in front of a button
/// counts as covering it, unless that is a `TouchRelay` that passes them on to the button.
[[nodiscard]] std::vector<ReachableButton> findButtons(const UiContext& ui);

/// The module paths of the screens that have been started and not stopped, back to front.
[[nodiscard]] std::vector<std::string> startedScreenPaths(const UiContext& ui);

}  // namespace qz
