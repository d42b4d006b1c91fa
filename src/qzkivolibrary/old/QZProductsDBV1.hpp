#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/economy/ProductTable.hpp"

namespace engine {
class Engine;
}

namespace qz {
class ErrorSink;
class QZCredits;
class QZDB;
}  // namespace qz

namespace qz::old::v1 {

/// What `createDB` stores of a product, under its name. A flag left out is stored as no value, which reads
/// as false.
struct ProductFields {
    CreditList purchaseCredits{};
    CreditList extraCredits{};
    std::optional<CreditList> chargeCredits{};
    std::optional<bool> consumable{};
    bool disableAnalytics = false;
};

using ProductFieldsTable = std::map<std::string, ProductFields, std::less<>>;

/// The first catalogue on the data database. It keeps no purchase counts: whether a product that is bought
/// once is owned is read from the player's balances, and buying moves credits and writes nothing.
///
/// It declares the same record class as the current catalogue, so the two cannot share a database.
class QZProductsDB {
public:
    QZProductsDB(engine::Engine& engine, QZDB& db, ErrorSink& errors, QZCredits& credits);

    /// The run-time product of that name itself, else a record read from the first row of that name, else
    /// null.
    [[nodiscard]] ProductPtr getProduct(std::string_view name);
    /// Keeps the caller's product, not a copy: what the caller changes later is what the catalogue answers.
    void addNewProduct(ProductPtr product);
    /// Inserts a row for each, also for a name that has one.
    void createDB(const ProductFieldsTable& products);

    /// Takes the price, with no lower bound, then grants the credits. Nothing is saved here.
    void buyProduct(const Product& product);
    void chargeCreditsForProduct(const Product& product);
    /// The purchase credits, then the extra ones.
    void purchaseCreditsForProduct(const Product& product);

    /// Never for a consumable; otherwise whether none of its purchase credits is at 0, so always for a
    /// product without purchase credits.
    [[nodiscard]] bool alreadyBoughtProduct(const Product& product) const;
    /// False without a charge list; an empty one is enough.
    [[nodiscard]] bool hasEnoughChargedCredits(const Product& product) const;
    [[nodiscard]] bool canBuyProductWithCredits(const Product& product) const;
    [[nodiscard]] static bool productIsCreditPurchaseable(const Product& product) {
        return product.productIsCreditPurchaseable();
    }
    /// 1 when owned, else 0.
    [[nodiscard]] int getPurchaseCount(const Product& product) const;
    [[nodiscard]] static std::optional<double> quantityChargeCredit(const Product& product,
                                                                    std::string_view credit) {
        return product.quantityChargeCredit(credit);
    }
    /// 0 for a product without purchase credits, whatever its extra credits.
    [[nodiscard]] static double purchasedCreditsOfType(const Product& product, std::string_view credit) {
        return product.purchaseCredits.empty() ? 0 : product.purchasedCreditsOfType(credit);
    }

private:
    QZCredits& credits_;
    ProductTable table_;
    std::map<std::string, ProductPtr, std::less<>> runTime_;
    engine::Handle closeOnExit_;
};

}  // namespace qz::old::v1
