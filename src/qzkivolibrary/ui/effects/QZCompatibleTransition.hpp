#pragma once

#include <string_view>

#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/time/TransitionControls.hpp"

namespace qz {

// One description of a tween, with its easing given by name, for either kind of tween controls. A tween that
// is started under an `id` cancels the one that ran under it.

/// For a game object. The engine's tweens drive a node's own properties, once: curves, velocities, loops and
/// fractions are left out.
void performTransition(TransitionControls& content, engine::Node& object,
                       const ImprovedTransitionParams& params, std::string_view id = {});

void performTransition(ImprovedTransitionControls& content, QZTransitionImproved& tweens,
                       engine::Node& object, ImprovedTransitionParams params, std::string_view id = {});

}  // namespace qz
