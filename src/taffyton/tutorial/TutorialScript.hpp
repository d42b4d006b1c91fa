#pragma once

#include <string>
#include <vector>

#include "taffyton/tutorial/TutorialSteps.hpp"

namespace qz {
struct ScreenDimensions;
}

namespace taffyton {

struct Sounds;

/// The sequence that a new player is walked through.
inline const std::string kIntroSequence = "introSequence";

/// Every sequence of the tutorial, laid out for this screen.
[[nodiscard]] std::vector<TutorialSequence> tutorialScript(const qz::ScreenDimensions& screen,
                                                           const Sounds& sounds);

}  // namespace taffyton
