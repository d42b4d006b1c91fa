#pragma once

#include "taffyton/tutorial/TutorialSteps.hpp"

namespace taffyton {

class Building;

/// Moves a building that is being placed to the spot nearest its own where it and the park's other buildings
/// do not hide one another; where every spot has them overlap, to the one where they overlap least. The view
/// follows it. Does nothing unless the park is open and the building is being placed on it.
void placeInView(const TutorialLookup& lookup, Building& placed);

}  // namespace taffyton
