/*
 * Stores products as rows of a SQLite table and turns rows back into products. Writing goes
 * through `insert`, which encodes the credit lists as JSON text; reading goes through `findFirst`,
 * which hands the row to `productOf` and its typed column readers. A value that does not fit
 * throws there, and `findFirst` turns that into an error report and an empty answer. The count
 * updates work in SQL on the row's id, without reading the product first.
 */
#include "qzkivolibrary/economy/ProductTable.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/sql/FieldTypes.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace qz {
namespace {

// The placeholder takes the count column, or nothing for a table without counts.
constexpr std::string_view kCreate =
    "CREATE TABLE IF NOT EXISTS `product` (`id` INTEGER PRIMARY KEY, `purchaseCredits` CHAR, "
    "`extraCredits` CHAR, `chargeCredits` CHAR, `consumable` CHAR, `disableAnalytics` CHAR, `name` CHAR{})";

// A missing column and a NULL look the same to the callers, so a table without `purchaseCount`
// reads like one whose count was never set.
const SqlValue* column(const SqlRow& row, std::string_view name) {
    const auto found = row.find(name);
    if (found == row.end() || std::holds_alternative<SqlNull>(found->second)) return nullptr;
    return &found->second;
}

// Absence and damage stay apart: no value answers nothing, a value of the wrong type throws.
template <class Value>
std::optional<Value> typed(const SqlRow& row, std::string_view name) {
    const SqlValue* stored = column(row, name);
    if (!stored) return std::nullopt;
    Value value{};
    if (!fromSql(*stored, value)) throw JsonError(fmt::format("'{}' has the wrong type", name));
    return value;
}

std::optional<CreditList> credits(const SqlRow& row, std::string_view name) {
    const auto list = typed<Json>(row, name);
    if (!list) return std::nullopt;
    return creditsFromJson(*list);
}

StoredProduct productOf(const SqlRow& row) {
    StoredProduct stored;
    // A row without an id makes `value()` throw, which `findFirst` reports like any other damage.
    stored.id = typed<std::int64_t>(row, "id").value();
    Product& product = stored.product;
    product.name = typed<std::string>(row, "name").value_or("");
    product.purchaseCredits = credits(row, "purchaseCredits").value_or(CreditList{});
    product.extraCredits = credits(row, "extraCredits").value_or(CreditList{});
    // No default here, unlike the other lists: NULL means that the product cannot be bought with
    // credits, while "[]" means that it is free.
    product.chargeCredits = credits(row, "chargeCredits");
    product.consumable = typed<bool>(row, "consumable").value_or(false);
    product.disableAnalytics = typed<bool>(row, "disableAnalytics").value_or(false);
    const double count = typed<double>(row, "purchaseCount").value_or(0);
    // The round trip through `int` refuses fractions: 2.5 becomes 2, which differs from 2.5.
    if (count < 0 || count != static_cast<double>(static_cast<int>(count))) {
        throw JsonError("'purchaseCount' is not a count");
    }
    stored.purchaseCount = static_cast<int>(count);
    return stored;
}

}  // namespace

// One credit gives, for example, [{"name":"coins","quantity":5}].
Json creditsToJson(const CreditList& credits) {
    Json list = Json::array();
    for (const auto& [name, quantity] : credits)
        list.push_back({{"name", name}, {"quantity", jsonNumber(quantity)}});
    return list;
}

// One bad entry throws away the whole list, so a product is never read with part of its price or
// grant.
CreditList creditsFromJson(const Json& list) {
    CreditList credits;
    for (const Json& entry : asList(list)) {
        credits.push_back(
            {requiredField<std::string>(entry, "name"), requiredField<double>(entry, "quantity")});
    }
    return credits;
}

ProductTable::ProductTable(QZDB& db, ErrorSink& errors, Counts counts)
    : table_(db, std::string(kClassName)), errors_(errors), counts_(counts) {
    table_.establish_connection(db.path());
    table_.execute(fmt::format(kCreate, counts == Counts::Kept ? ", `purchaseCount` INTEGER" : ""));
}

std::int64_t ProductTable::insert(const Product& product, int purchaseCount) {
    return insert(product, purchaseCount, product.consumable);
}

std::int64_t ProductTable::insert(const Product& product, int purchaseCount, std::optional<bool> consumable) {
    std::vector<SqlValue> values{
        toSql(creditsToJson(product.purchaseCredits)),
        toSql(creditsToJson(product.extraCredits)),
        product.chargeCredits ? toSql(creditsToJson(*product.chargeCredits)) : SqlValue{SqlNull{}},
        consumable ? toSql(*consumable) : SqlValue{SqlNull{}},
        toSql(product.disableAnalytics),
        toSql(product.name),
    };
    // The count comes last in the values, the column list and the placeholders alike; the three
    // must keep the same order.
    const bool counted = counts_ == Counts::Kept;
    if (counted) values.push_back(toSql(static_cast<std::int64_t>(purchaseCount)));
    const auto rows = table_.nrows(
        fmt::format(
            "INSERT INTO `product` (`purchaseCredits`, `extraCredits`, `chargeCredits`, `consumable`, "
            "`disableAnalytics`, `name`{}) VALUES (?, ?, ?, ?, ?, ?{}) RETURNING `id`",
            counted ? ", `purchaseCount`" : "", counted ? ", ?" : ""),
        values);
    return std::get<std::int64_t>(rows.at(0).at("id"));
}

// Names are not unique in the table; ordering by id makes the oldest row win each time.
std::optional<StoredProduct> ProductTable::findFirst(std::string_view name) {
    const auto rows =
        table_.nrows("SELECT * FROM `product` WHERE `name` = ? ORDER BY `id` LIMIT 1", {std::string(name)});
    if (rows.empty()) return std::nullopt;
    // The query stands outside the `try`, so a failure of SQLite reaches the caller and is not
    // mistaken for a damaged row.
    try {
        return productOf(rows.front());
    } catch (const std::exception& error) {
        errors_.sendErrorHit(
            fmt::format("QZProductsDB: The product '{}' cannot be read: {}", name, error.what()));
        return std::nullopt;
    }
}

// In SQL, NULL + 1 is NULL; `COALESCE` lets a row without a count go to 1. The statement needs the
// count column, so it does not suit a table created with `Counts::None`.
void ProductTable::raisePurchaseCount(std::int64_t id) {
    table_.execute("UPDATE `product` SET `purchaseCount` = COALESCE(`purchaseCount`, 0) + 1 WHERE `id` = ?",
                   {id});
}

void ProductTable::resetPurchaseCount(std::int64_t id) {
    table_.execute("UPDATE `product` SET `purchaseCount` = 0 WHERE `id` = ?", {id});
}

}  // namespace qz
