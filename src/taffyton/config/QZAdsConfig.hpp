#pragma once

#include "qzkivolibrary/ads/QZAdsConfig.hpp"

namespace taffyton {

struct GameOptions;
struct OutsideServices;

/// The ad documents among the resources. The first serves every store that the build has no address for.
inline constexpr const char* kNoAdNetworks = "ads/NoNetworks.json";
inline constexpr const char* kDebugAdNetworks = "ads/DebugNetworks.json";

[[nodiscard]] qz::QZAdsConfig adsConfig(const OutsideServices& outside, const GameOptions& options);

}  // namespace taffyton
