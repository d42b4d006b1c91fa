/*
 * Moves credits for purchases, sales and refunds, and keeps the counts by product name in memory
 * and in one table file. The constructor fills the catalogue from the configuration and the counts
 * from the stored entries. Each change of a count then writes the whole table again, starting from
 * the entries as they were read. Sales and refunds share one path and differ only in the extra
 * credits taken.
 */
#include "qzkivolibrary/economy/QZProducts.hpp"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/economy/CreditMoves.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {
namespace {

// Stops at the largest int, since overflow of a signed int is undefined behaviour.
void raise(int& count) {
    if (count < std::numeric_limits<int>::max()) ++count;
}

}  // namespace

QZProducts::QZProducts(engine::Engine& engine, TableStore& store, QZCredits& credits,
                       std::optional<QZProductsConfig> config)
    : SellingCatalogue(credits),
      store_(store),
      configured_(config),
      saveOnLeaving_(engine, [this] { saveCounts(); }) {
    // The key of an entry overrides the name inside its product, so the catalogue and the counts
    // agree on it. The configuration is moved from here, which is why configured_ was set before.
    for (auto& [name, product] : std::move(config).value_or(QZProductsConfig{})) {
        product.name = name;
        addNewProduct(std::make_shared<Product>(std::move(product)));
    }
    stored_ = std::make_unique<Json>(Json::object());
    store_.readEntries({std::string(kFileName)}, [&](const std::string& name, const Json& stored) {
        // An absent count reads as 0, which matches saveCounts leaving out a selling count of 0.
        counts_[name] = {fieldOr(stored, "purchaseCount", 0), fieldOr(stored, "sellingCount", 0)};
        (*stored_)[name] = stored;
    });
}

QZProducts::~QZProducts() = default;

ProductPtr QZProducts::getProduct(std::string_view name) const {
    // A catalogue without any configuration fails here, while an unknown name in a configured one
    // gives null.
    check(configured_, "ERROR : QZProduct : getProduct - QZProductsConfig not found!");
    const auto entry = catalogue_.find(name);
    return entry == catalogue_.end() ? nullptr : entry->second;
}

// The product must not be null, as its name is the key.
void QZProducts::addNewProduct(ProductPtr product) {
    ProductPtr& entry = catalogue_[product->name];
    entry = std::move(product);
}

bool QZProducts::hasPurchasedCredits(const Product& product) const {
    return holdsCredits(credits(), product.purchaseCredits);
}

bool QZProducts::hasExtraCredits(const Product& product) const {
    return holdsCredits(credits(), product.extraCredits);
}

void QZProducts::buyProduct(const Product& product) {
    // The count comes first, as it is what a product without credits buys. The price and the credits that
    // it buys are one write.
    raise(counts_[product.name].purchaseCount);
    saveCounts();
    const auto held = credits().holdSaves();
    chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
}

void QZProducts::sellProduct(const Product& product) {
    takeBack(product, {});
}

void QZProducts::refundProduct(const Product& product) {
    takeBack(product, product.extraCredits);
}

int QZProducts::getPurchaseCount(const Product& product) const {
    const auto counts = counts_.find(product.name);
    return counts == counts_.end() ? 0 : counts->second.purchaseCount;
}

// A product never bought gets an entry with 0 here, which is saved too. Its selling count stays as
// it was.
void QZProducts::resetPurchaseCount(const Product& product) {
    counts_[product.name].purchaseCount = 0;
    saveCounts();
}

// For a price of 3 gems that bought 50 coins with 5 extra, a sale returns 3 gems and takes 50
// coins; a refund takes the 5 as well. The inner block ends the hold on credit saves before the
// count is raised and written.
void QZProducts::takeBack(const Product& product, std::span<const CreditEntry> extras) {
    {
        const auto held = credits().holdSaves();
        addCredits(credits(), product.charges());
        removeCredits(credits(), product.purchaseCredits);
        removeCredits(credits(), extras);
    }
    raise(counts_[product.name].sellingCount);
    saveCounts();
}

void QZProducts::saveCounts() {
    Json table = Json::object();
    for (const auto& [name, counts] : counts_) {
        Json& record = table[name];
        if (const Json* stored = findField(*stored_, name); stored && stored->is_object()) record = *stored;
        // This assignment comes before the erase because it turns a still empty record into an
        // object, and erasing by key fails on a null value.
        record["purchaseCount"] = counts.purchaseCount;
        record.erase("sellingCount");
        if (counts.sellingCount != 0) record["sellingCount"] = counts.sellingCount;
    }
    store_.write(table, {std::string(kFileName)});
}

}  // namespace qz
