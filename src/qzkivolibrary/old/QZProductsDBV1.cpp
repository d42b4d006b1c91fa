/*
 * Keeps a catalogue of products, some held in memory and some stored in a table, and turns a
 * purchase into credit moves. Ownership is worked out from the credits held, because no purchase
 * count is stored.
 */
#include "qzkivolibrary/old/QZProductsDBV1.hpp"

#include <memory>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/economy/CreditMoves.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"

namespace qz::old::v1 {

QZProductsDB::QZProductsDB(engine::Engine& engine, QZDB& db, ErrorSink& errors, QZCredits& credits)
    : credits_(credits), table_(db, errors, ProductTable::Counts::None) {
    // The database connection is closed when the application exits, not when this object is
    // destroyed.
    closeOnExit_ = engine.onApplication.listen([this](engine::ApplicationEvent event) {
        if (event == engine::ApplicationEvent::Exit) table_.table().close_connection();
    });
}

// Products added at run time hide stored ones of the same name and are returned as the shared
// object itself. A stored product is built anew for each call, so changes to it are not kept.
ProductPtr QZProductsDB::getProduct(std::string_view name) {
    if (name.empty()) return nullptr;
    if (const auto found = runTime_.find(name); found != runTime_.end()) return found->second;
    auto stored = table_.findFirst(name);
    if (!stored) return nullptr;
    return std::make_shared<Product>(std::move(stored->product));
}

void QZProductsDB::addNewProduct(ProductPtr product) {
    if (!product) return;
    // Copied first, since product is given away in the same call that needs its name as the key. A
    // product of the same name is replaced.
    std::string name = product->name;
    runTime_.insert_or_assign(std::move(name), std::move(product));
}

void QZProductsDB::createDB(const ProductFieldsTable& products) {
    for (const auto& [name, fields] : products) {
        const Product product{.name = name,
                              .purchaseCredits = fields.purchaseCredits,
                              .extraCredits = fields.extraCredits,
                              .chargeCredits = fields.chargeCredits,
                              .consumable = fields.consumable.value_or(false),
                              .disableAnalytics = fields.disableAnalytics};
        // The optional is passed on beside the product, where an unset consumable has already
        // become false.
        table_.insert(product, 0, fields.consumable);
    }
}

// Makes no check of its own, so callers ask canBuyProductWithCredits first.
void QZProductsDB::buyProduct(const Product& product) {
    chargeCreditsForProduct(product);
    purchaseCreditsForProduct(product);
}

void QZProductsDB::chargeCreditsForProduct(const Product& product) {
    removeCredits(credits_, product.charges());
}

void QZProductsDB::purchaseCreditsForProduct(const Product& product) {
    addCredits(credits_, product.purchaseCredits);
    addCredits(credits_, product.extraCredits);
}

bool QZProductsDB::alreadyBoughtProduct(const Product& product) const {
    // No count is kept, so a product that grants no purchase credits leaves nothing to tell that it was
    // bought: it counts as bought from the start, rather than charging again at every purchase. The current
    // catalogue keeps counts, and there such a product is owned once it has been bought.
    if (product.consumable) return false;
    return holdsAnyOfEach(credits_, product.purchaseCredits);
}

bool QZProductsDB::hasEnoughChargedCredits(const Product& product) const {
    return product.productIsCreditPurchaseable() && holdsCredits(credits_, product.charges());
}

bool QZProductsDB::canBuyProductWithCredits(const Product& product) const {
    return !alreadyBoughtProduct(product) && hasEnoughChargedCredits(product);
}

// Gives 0 or 1, and 0 for a consumable however often it was bought.
int QZProductsDB::getPurchaseCount(const Product& product) const {
    return alreadyBoughtProduct(product) ? 1 : 0;
}

}  // namespace qz::old::v1
