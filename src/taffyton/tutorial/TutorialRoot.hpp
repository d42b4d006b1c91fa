#pragma once

#include <memory>

#include "taffyton/tutorial/TutorialSteps.hpp"

namespace qz {
class TableStore;
struct CoreContext;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class TutorialOverlay;
struct Sounds;

// Where the tutorial is put together from the game's services: the runner, its stage, its finders and its
// checks take only what they use.

/// What the tutorial's finders and checks look in.
[[nodiscard]] TutorialLookup tutorialLookup(const qz::CoreContext& core, const Park& park,
                                            ContentStacks& stacks, const CurrentCastle& castle);

/// The overlay that runs the game's script over every screen, on top of the display's stage and not yet
/// started. `progressFiles` keep the step that it has reached.
[[nodiscard]] std::shared_ptr<TutorialOverlay> newTutorialOverlay(const qz::SkeletalContext& rigs,
                                                                  qz::TableStore& progressFiles,
                                                                  const Sounds& sounds,
                                                                  TutorialLookup lookup);

}  // namespace taffyton
