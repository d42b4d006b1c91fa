#pragma once

#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

class AdTimers;
class NetworkLoader;
struct QZAdsConfig;

/// What the ad controllers and the networks' adapters are built with. `QZAds` owns it; keep it by reference.
struct AdsContext : UiContext {
    const QZAdsConfig& config;
    AdTimers& timers;
    NetworkLoader& networks;
};

}  // namespace qz
