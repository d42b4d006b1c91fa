#include "qzkivolibrary/economy/QZProductsDB.hpp"

#include <memory>

#include "engine/Engine.hpp"
#include "qzkivolibrary/economy/CreditMoves.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"

namespace qz {

QZProductsDB::QZProductsDB(engine::Engine& engine, QZDB& db, ErrorSink& errors, QZCredits& credits)
    : credits_(credits), table_(db, errors) {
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

bool QZProductsDB::hasEnoughChargedCredits(const Product& product) const {
    return product.productIsCreditPurchaseable() && holdsCredits(credits_, product.charges());
}

bool QZProductsDB::alreadyBoughtProduct(const Product& product) const {
    if (product.purchaseCredits.empty()) return getPurchaseCount(product) > 0;
    return holdsAnyOfEach(credits_, product.purchaseCredits);
}

bool QZProductsDB::canBuyProductWithCredits(const Product& product) const {
    return (product.consumable || !alreadyBoughtProduct(product)) && hasEnoughChargedCredits(product);
}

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

void QZProductsDB::purchaseCreditsForProduct(const Product& product) {
    addCredits(credits_, product.purchaseCredits);
    addCredits(credits_, product.extraCredits);
}

void QZProductsDB::chargeCreditsForProduct(const Product& product) {
    removeCredits(credits_, product.charges());
}

int QZProductsDB::getPurchaseCount(const Product& product) const {
    if (const auto found = runTime_.find(product.name); found != runTime_.end())
        return found->second.purchaseCount;
    const auto stored = table_.findFirst(product.name);
    return stored ? stored->purchaseCount : 0;
}

}  // namespace qz

namespace qz {

void QZProductsDB::resetPurchaseCount(const Product& product) {
    if (const auto found = runTime_.find(product.name); found != runTime_.end()) {
        found->second.purchaseCount = 0;
    } else if (const auto stored = table_.findFirst(product.name)) {
        table_.resetPurchaseCount(stored->id);
    }
}

}  // namespace qz
