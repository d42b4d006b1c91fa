/*
 * Counts purchases for products held either in a memory map or in a database table, trying the map
 * first and the table on a miss. A run-time product therefore hides a row of the same name. Buying
 * settles the count and then moves the credits through the base class. The table's connection is
 * closed when the application exits.
 */
#include "qzkivolibrary/economy/QZProductsDB.hpp"

#include <memory>

#include "engine/Engine.hpp"

namespace qz {

QZProductsDB::QZProductsDB(engine::Engine& engine, QZDB& db, ErrorSink& errors, QZCredits& credits)
    : ProductCatalogue(credits), table_(db, errors) {
    closeOnExit_ = engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Exit) table_.table().close_connection();
    });
}

ProductPtr QZProductsDB::getProduct(std::string_view name) {
    if (name.empty()) return nullptr;
    if (const auto found = runTime_.find(name); found != runTime_.end()) return found->second.product;
    auto stored = table_.findFirst(name);
    if (!stored) return nullptr;
    return std::make_shared<Product>(std::move(stored->product));
}

// Adding a name again replaces the whole entry, its count included: a product bought twice and
// then added again counts from 0.
void QZProductsDB::addNewProduct(const Product& product) {
    runTime_.insert_or_assign(product.name, RunTimeProduct{std::make_shared<Product>(product)});
}

void QZProductsDB::createDB(const QZProductsConfig& products) {
    for (const auto& [name, configured] : products) {
        Product product = configured;
        product.name = name;
        table_.insert(product);
    }
}

// Several rows may share a name, so the count is raised by the id of the first one, the same row
// that getPurchaseCount reads. A new row starts at 1 because it already includes this purchase;
// the next one finds the row and makes it 2.
void QZProductsDB::buyProduct(const Product& product) {
    if (const auto found = runTime_.find(product.name); found != runTime_.end()) {
        ++found->second.purchaseCount;
    } else if (const auto stored = table_.findFirst(product.name)) {
        table_.raisePurchaseCount(stored->id);
    } else {
        table_.insert(product, 1);
    }
    chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
}

int QZProductsDB::getPurchaseCount(const Product& product) const {
    if (const auto found = runTime_.find(product.name); found != runTime_.end())
        return found->second.purchaseCount;
    const auto stored = table_.findFirst(product.name);
    return stored ? stored->purchaseCount : 0;
}

// A product found in neither place needs no write, since its count already reads as 0.
void QZProductsDB::resetPurchaseCount(const Product& product) {
    if (const auto found = runTime_.find(product.name); found != runTime_.end()) {
        found->second.purchaseCount = 0;
    } else if (const auto stored = table_.findFirst(product.name)) {
        table_.resetPurchaseCount(stored->id);
    }
}

}  // namespace qz
