#pragma once

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {

struct BuildingConfig;
class CollectionToken;
class Pickable;

/// Drops a token at a point of the world. It only shows the reward, which the sender has granted already.
inline const qz::Signal<void(engine::Vec2 from, Amount reward)> kShowCollectionToken{"CreditsHud",
                                                                                     "showCollectionToken"};
/// The credits display is to take the token over, fly it to its counter and stop it.
inline const qz::Signal<void(CollectionToken&)> kSendToken{"CreditsHud", "sendToken"};

/// Puts a new building, yet to be paid for, near the centre of the view. Answers false when it fits nowhere.
inline const qz::Signal<bool(const BuildingConfig&, bool cannotBreak)> kCreateBuilding{"Game",
                                                                                       "createBuilding"};

/// The player's answer to the find that is under way.
inline const qz::Signal<void(Pickable& tapped)> kFindProcess{"GameEvent", "find", "process"};

}  // namespace taffyton
