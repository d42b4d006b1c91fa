#pragma once

#include "qzkivolibrary/economy/Product.hpp"

namespace qz {

class QZCredits;

/// What the shop asks of a catalogue: the questions that depend on the player's balances and counts, and the
/// bookkeeping of a purchase. A catalogue that also takes products back is a `SellingCatalogue`.
///
/// The questions on balances and the moves of credits are the same for every catalogue and are answered
/// here; a catalogue keeps the purchase counts in its own way.
class ProductCatalogue {
public:
    ProductCatalogue(const ProductCatalogue&) = delete;
    ProductCatalogue& operator=(const ProductCatalogue&) = delete;
    virtual ~ProductCatalogue() = default;

    /// False for a product without a charge list.
    [[nodiscard]] bool hasEnoughChargedCredits(const Product& product) const;
    /// Whether none of its purchase credits is 0; for a product without any, whether it was ever bought.
    [[nodiscard]] bool alreadyBoughtProduct(const Product& product) const;
    [[nodiscard]] bool canBuyProductWithCredits(const Product& product) const;

    virtual void buyProduct(const Product& product) = 0;
    /// Grants the purchase credits, then the extra ones.
    void purchaseCreditsForProduct(const Product& product);
    void chargeCreditsForProduct(const Product& product);

    /// Purchases are counted by the product's name.
    [[nodiscard]] virtual int getPurchaseCount(const Product& product) const = 0;
    virtual void resetPurchaseCount(const Product& product) = 0;

protected:
    explicit ProductCatalogue(QZCredits& credits) : credits_(credits) {}

    [[nodiscard]] QZCredits& credits() const { return credits_; }

private:
    QZCredits& credits_;
};

/// A catalogue that also books sales and refunds.
class SellingCatalogue : public ProductCatalogue {
public:
    using ProductCatalogue::ProductCatalogue;

    /// Whether the player still holds what the product grants; the shop sells only then.
    [[nodiscard]] virtual bool hasPurchasedCredits(const Product& product) const = 0;
    /// The same for the extra credits; the shop refunds only when both hold.
    [[nodiscard]] virtual bool hasExtraCredits(const Product& product) const = 0;

    virtual void sellProduct(const Product& product) = 0;
    virtual void refundProduct(const Product& product) = 0;
};

}  // namespace qz
