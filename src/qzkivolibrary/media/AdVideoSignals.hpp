#pragma once

#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

// Advertising posts these around a full-screen video, during which the game is silent.
inline const Signal<> kQZAdsWillStartVideo{"kQZAdsWillStartVideo"};
inline const Signal<> kQZAdsDidStopVideo{"kQZAdsDidStopVideo"};

}  // namespace qz
