#pragma once

#include "qzkivolibrary/economy/Product.hpp"

namespace qz {

/// What the shop asks of a catalogue: the questions that depend on the player's balances and counts, and the
/// bookkeeping of a purchase. A catalogue that also takes products back is a `SellingCatalogue`.
class ProductCatalogue {
public:
    ProductCatalogue(const ProductCatalogue&) = delete;
    ProductCatalogue& operator=(const ProductCatalogue&) = delete;
    virtual ~ProductCatalogue() = default;

    /// False for a product without a charge list.
    [[nodiscard]] virtual bool hasEnoughChargedCredits(const Product& product) const = 0;
    [[nodiscard]] virtual bool alreadyBoughtProduct(const Product& product) const = 0;

    virtual void buyProduct(const Product& product) = 0;
    /// Grants the purchase credits, then the extra ones.
    virtual void purchaseCreditsForProduct(const Product& product) = 0;

    /// Purchases are counted by the product's name.
    [[nodiscard]] virtual int getPurchaseCount(const Product& product) const = 0;
    virtual void resetPurchaseCount(const Product& product) = 0;

protected:
    ProductCatalogue() = default;
};

/// A catalogue that also books sales and refunds.
class SellingCatalogue : public ProductCatalogue {
public:
    /// Whether the player still holds what the product grants; the shop sells only then.
    [[nodiscard]] virtual bool hasPurchasedCredits(const Product& product) const = 0;
    /// The same for the extra credits; the shop refunds only when both hold.
    [[nodiscard]] virtual bool hasExtraCredits(const Product& product) const = 0;

    virtual void sellProduct(const Product& product) = 0;
    virtual void refundProduct(const Product& product) = 0;
};

}  // namespace qz
