#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/economy/ProductCatalogue.hpp"
#include "qzkivolibrary/economy/ProductTable.hpp"

namespace engine {
class Engine;
}

namespace qz {

class ErrorSink;
class QZCredits;
class QZDB;

/// A catalogue whose products are rows of the data database, each with its own purchase count, beside the
/// products added at run time, which live in memory only and are looked up first.
///
/// It has no sales or refunds: a shop over it reports each one asked for as an error.
class QZProductsDB final : public ProductCatalogue {
public:
    QZProductsDB(engine::Engine& engine, QZDB& db, ErrorSink& errors, QZCredits& credits);

    /// The run-time product of that name, else a record read from the first row of that name, else null. Two
    /// calls for a stored product give two records.
    [[nodiscard]] ProductPtr getProduct(std::string_view name);
    /// Keeps a copy, whose purchases are counted in memory.
    void addNewProduct(const Product& product);
    /// Inserts a row for each, with no purchases, also for a name that has one.
    void createDB(const QZProductsConfig& products);

    /// Counts the purchase first, so that nothing is charged when the count cannot be written. A product that
    /// is neither in memory nor in the table gets a row.
    void buyProduct(const Product& product) override;

    /// The count of the run-time product of that name, else of its row, else 0.
    [[nodiscard]] int getPurchaseCount(const Product& product) const override;
    /// Sets the count of the run-time product of that name, else of its row, to 0.
    void resetPurchaseCount(const Product& product) override;

private:
    struct RunTimeProduct {
        ProductPtr product;
        int purchaseCount = 0;
    };

    mutable ProductTable table_;
    std::map<std::string, RunTimeProduct, std::less<>> runTime_;
    engine::Handle closeOnExit_;
};

}  // namespace qz
