#pragma once

#include <string>

#include "taffyton/config/Credits.hpp"

namespace qz {
class QZNotification;
class QZProducts;
class QZShop;
}  // namespace qz

namespace taffyton {

/// Pays `price` for something that is not in the product catalogue, and answers whether the player could
/// afford it. Either way the shop's listeners are told, and the player is not. Analytics knows it by `name`.
[[nodiscard]] bool buyCustomProduct(qz::QZProducts& products, qz::QZShop& shop, qz::QZNotification& bus,
                                    std::string name, Amount price, bool disableAnalytics = false);

}  // namespace taffyton
