#pragma once

#include <vector>

#include "qzkivolibrary/ads/QZAdsConfig.hpp"

namespace qz {

/// The networks that the library brings along. A new adapter needs a row here and nothing else.
[[nodiscard]] std::vector<AdAdapter> libraryAdapters();

}  // namespace qz
