#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/storage/sql/PersistentTable.hpp"

namespace qz {

class ErrorSink;
class QZDB;

/// A product as the table holds it.
struct StoredProduct {
    std::int64_t id = 0;
    Product product{};
    int purchaseCount = 0;
};

/// The products of the table "product" in the data database, one row each, with their purchase counts. The
/// credit lists are JSON text and the flags the text "true" or "false". A row that cannot be read as a
/// product is reported and left as it is.
///
/// The first catalogue's table has no count column; its rows read with a count of 0.
///
/// Failures of SQLite are thrown as `SqlError`.
class ProductTable {
public:
    static constexpr std::string_view kClassName = "Product";

    enum class Counts : bool { None, Kept };

    /// Opens the data database and creates the table when it is missing.
    ProductTable(QZDB& db, ErrorSink& errors, Counts counts = Counts::Kept);

    /// Answers the new row's id. Without counts, `purchaseCount` must be 0.
    std::int64_t insert(const Product& product, int purchaseCount = 0);
    /// The same with the flag given apart from the product: one left out is stored as no value.
    std::int64_t insert(const Product& product, int purchaseCount, std::optional<bool> consumable);
    /// The first row of that name, or nothing (also for a damaged row, which is reported).
    [[nodiscard]] std::optional<StoredProduct> findFirst(std::string_view name);
    /// Adds one to the count of the row itself, whatever any record read from it holds.
    void raisePurchaseCount(std::int64_t id);
    void resetPurchaseCount(std::int64_t id);

    [[nodiscard]] PersistentTable& table() { return table_; }

private:
    PersistentTable table_;
    ErrorSink& errors_;
    Counts counts_;
};

/// The JSON form of a credit list, and back; `creditsFromJson` throws `JsonError` for anything else.
[[nodiscard]] Json creditsToJson(const CreditList& credits);
[[nodiscard]] CreditList creditsFromJson(const Json& list);

}  // namespace qz
