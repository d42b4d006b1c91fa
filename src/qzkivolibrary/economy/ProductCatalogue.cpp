#include "qzkivolibrary/economy/ProductCatalogue.hpp"

#include "qzkivolibrary/economy/CreditMoves.hpp"

namespace qz {

bool ProductCatalogue::hasEnoughChargedCredits(const Product& product) const {
    return product.productIsCreditPurchaseable() && holdsCredits(credits_, product.charges());
}

bool ProductCatalogue::alreadyBoughtProduct(const Product& product) const {
    // Nothing in the balances shows such a purchase, so the count does; the first catalogue, which keeps no
    // count, has such a product owned from the start.
    if (product.purchaseCredits.empty()) return getPurchaseCount(product) > 0;
    return holdsAnyOfEach(credits_, product.purchaseCredits);
}

bool ProductCatalogue::canBuyProductWithCredits(const Product& product) const {
    return (product.consumable || !alreadyBoughtProduct(product)) && hasEnoughChargedCredits(product);
}

void ProductCatalogue::purchaseCreditsForProduct(const Product& product) {
    addCredits(credits_, product.purchaseCredits);
    addCredits(credits_, product.extraCredits);
}

void ProductCatalogue::chargeCreditsForProduct(const Product& product) {
    removeCredits(credits_, product.charges());
}

}  // namespace qz
