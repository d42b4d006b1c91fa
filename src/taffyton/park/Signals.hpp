#pragma once

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {

class CollectionToken;
class Pickable;

/// Drops a token at a point of the world. It only shows the reward, which the sender has granted already.
inline const qz::Signal<void(engine::Vec2 from, Amount reward)> kShowCollectionToken{"CreditsHud",
                                                                                     "showCollectionToken"};
/// The credits display is to take the token over, fly it to its counter and stop it.
inline const qz::Signal<void(CollectionToken&)> kSendToken{"CreditsHud", "sendToken"};

/// The player's answer to the find that is under way.
inline const qz::Signal<void(Pickable& tapped)> kFindProcess{"GameEvent", "find", "process"};

}  // namespace taffyton
