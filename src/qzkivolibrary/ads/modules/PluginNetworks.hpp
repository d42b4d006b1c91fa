#pragma once

#include <vector>

#include "qzkivolibrary/ads/QZAdsConfig.hpp"

namespace qz {

/// The networks whose native plugins serve their ads. Each lacks its plugin on a desktop.
[[nodiscard]] std::vector<AdAdapter> pluginAdapters();

}  // namespace qz
