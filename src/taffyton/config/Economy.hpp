#pragma once

#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/economy/QZCreditsConfig.hpp"

namespace qz {
class QZTagsManager;
}

namespace taffyton {

/// The balances of a fresh install.
[[nodiscard]] qz::QZCreditsConfig startingCredits(const qz::QZTagsManager& tags);

/// The paint buckets and the themes. Buildings, upgrades and hurries are priced on the spot instead.
[[nodiscard]] qz::QZProductsConfig productCatalogue(const qz::QZTagsManager& tags);

}  // namespace taffyton
