/*
 * Wraps a price in a product made for this one sale, so that something outside the catalogue is
 * paid for through the same shop. The balance is checked first, and a product that is too dear is
 * announced on the bus and never reaches the shop.
 */
#include "taffyton/common/Purchases.hpp"

#include <memory>
#include <utility>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/QZProducts.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"

namespace taffyton {

bool buyCustomProduct(qz::QZProducts& products, qz::QZShop& shop, qz::QZNotification& bus, std::string name,
                      Amount price, bool disableAnalytics) {
    // It names no purchased credits, so the sale only takes the price; handing over the goods is
    // up to the caller.
    const auto product = std::make_shared<qz::Product>(
        qz::Product{.name = std::move(name),
                    .chargeCredits = qz::CreditList{{std::string(price.credit), price.quantity}},
                    .consumable = true,
                    .disableAnalytics = disableAnalytics});
    if (!products.hasEnoughChargedCredits(*product)) {
        bus.notify(qz::kNotificationDidNotBuy, *product);
        return false;
    }
    shop.buy(product);
    return true;
}

}  // namespace taffyton
