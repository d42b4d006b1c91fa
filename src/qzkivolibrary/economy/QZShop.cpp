/*
 * Takes a purchase from the request through its checks to the credits, the analytics and the bus.
 * The buy method adds the null and ownership checks ahead of buyWithCredits, and an accepted
 * credits offer reaches that same method from the alert's callback. Sales and refunds go through a
 * second pointer to the catalogue, which is null when the catalogue takes nothing back. Alert
 * texts are passed as keys and translated in one place, just before they are shown.
 */
#include "qzkivolibrary/economy/QZShop.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/ProductCatalogue.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/ui/effects/QZActivityIndicator.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

namespace qz {
namespace {

engine::Alert notice(std::string title, std::string message) {
    return {std::move(title), std::move(message), {"QZShop Confirm"}};
}

}  // namespace

// Both products_ and sales_ point to the same object. The static type of the argument picks the
// constructor, so a selling catalogue passed as a plain ProductCatalogue gets no sales.
QZShop::QZShop(const CoreContext& core, QZCredits& credits, SellingCatalogue& products, const QZI18n& i18n)
    : core_(core), credits_(credits), products_(products), sales_(&products), i18n_(i18n) {}

QZShop::QZShop(const CoreContext& core, QZCredits& credits, ProductCatalogue& products, const QZI18n& i18n)
    : core_(core), credits_(credits), products_(products), i18n_(i18n) {}

// For null, the notification waits until the alert is dismissed, so it may come after this call
// has returned. For a product already owned, the refusal is announced at once, without waiting for
// the alert.
void QZShop::buy(ProductPtr product) {
    if (!product) {
        QZActivityIndicator(core_).setActivityIndicator(false);
        showAlert(notice("QZShop Error", "QZShop Not Available"),
                  [this](auto /*button*/) { core_.bus.notify(kNotificationProductNotAvailable); });
    } else if (!product->consumable && products_.alreadyBoughtProduct(*product)) {
        showAlert(notice("QZShop Already Bougth Title", "QZShop Already Bougth Description"));
        reportDidNotBuy(*product);
    } else {
        buyWithCredits(std::move(product));
    }
}

// The product must not be null, and ownership is not asked here. The order after the check
// matters: the credits have moved before listeners hear of the purchase, and logPurchase comes
// last, so the balances it reads include whatever the listeners changed.
void QZShop::buyWithCredits(ProductPtr product) {
    if (!products_.hasEnoughChargedCredits(*product)) {
        showAlert(notice("QZShop Alert Title", "QZShop No Credits Description"));
        return reportDidNotBuy(*product);
    }
    // The purchase has an event of its own.
    credits_.disableLogCreditsChanged();
    products_.buyProduct(*product);
    credits_.enableLogCreditsChanged();

    if (!product->disableAnalytics) sendProductHit(*product);
    core_.bus.notify(kNotificationDidBuy, *product);
    logPurchase(*product);
}

void QZShop::sellWithCredits(ProductPtr product) {
    // The local variable hides the method of the same name even in its own initialiser, hence the
    // explicit this.
    SellingCatalogue* sales = this->sales("sellWithCredits", *product);
    if (!sales || !sales->hasPurchasedCredits(*product)) return;
    sales->sellProduct(*product);
    core_.bus.notify(kNotificationDidSell, *product);
}

// A refund takes back the extra credits too, so both groups must still be held; a sale asks for
// the purchased ones only.
void QZShop::refundWithCredits(ProductPtr product) {
    SellingCatalogue* sales = this->sales("refundWithCredits", *product);
    if (!sales || !sales->hasPurchasedCredits(*product) || !sales->hasExtraCredits(*product)) return;
    sales->refundProduct(*product);
    core_.bus.notify(kNotificationDidRefund, *product);
}

SellingCatalogue* QZShop::sales(std::string_view operation, const Product& product) {
    if (!sales_) {
        core_.errors.sendErrorHit(
            fmt::format("QZShop : {} - the catalogue takes no products back: {}", operation, product.name));
    }
    return sales_;
}

// The position of the buttons carries the meaning: 0 is later and 1 is confirm, so reordering them
// would swap the answers. The callback holds the product until the player answers. An alert that
// ends without a button sends no event and announces no outcome.
void QZShop::displayCreditsOffer(ProductPtr product, std::string_view message, std::string_view title) {
    showAlert({std::string(title), std::string(message), {"QZShop Offer Later", "QZShop Offer Confirm"}},
              [this, product = std::move(product)](std::optional<std::size_t> button) {
                  if (!button) return;
                  const bool accepted = *button == 1;
                  core_.analytics.sendEventHit("QZ-Credits Offer", accepted ? "Accept" : "Refuse",
                                               product->name);
                  if (accepted) {
                      buyWithCredits(product);
                  } else {
                      reportDidNotBuy(*product);
                  }
              });
}

void QZShop::unlockProduct(const Product& product) {
    products_.purchaseCreditsForProduct(product);
}

void QZShop::showAlert(engine::Alert keys, engine::Alerts::Callback onDismiss) {
    engine::Alert alert{i18n_.t(keys.title), i18n_.t(keys.message), std::move(keys.buttons)};
    for (std::string& button : alert.buttons) button = i18n_.t(button);
    // Handles that test false are dropped before each new one is added, so the list does not grow
    // with every alert shown.
    std::erase_if(alerts_, [](const engine::Handle& shown) { return !shown; });
    alerts_.push_back(core_.engine.alerts.show(std::move(alert), std::move(onDismiss)));
}

void QZShop::reportDidNotBuy(const Product& product) {
    QZActivityIndicator(core_).setActivityIndicator(false);
    core_.bus.notify(kNotificationDidNotBuy, product);
}

// Only the first charge is reported: a price of 5 gems and 2 keys is sent as gems with 5. A
// product without charges is sent as "Free" with 0.
void QZShop::sendProductHit(const Product& product) {
    const CreditEntry price = product.charges().empty() ? CreditEntry{"Free", 0} : product.charges().front();
    core_.analytics.sendEventHit("QZ-Product", price.name, product.name, price.quantity);
}

// Each credit the product touches gives two flat parameters. If a player with 20 coins buys 100
// more and no listener changes them, current_coins is 120 and delta_coins is 100.
void QZShop::logPurchase(const Product& product) {
    Json parameters{{"product_name", product.name}};
    for (const auto entries :
         {std::span(product.purchaseCredits), std::span(product.extraCredits), product.charges()}) {
        for (const auto& [credit, quantity] : entries) {
            parameters["current_" + credit] = jsonNumber(credits_.getCredits(credit));
            parameters["delta_" + credit] = jsonNumber(quantity);
        }
    }
    core_.analytics.logEvent("qz_virtual_purchase", parameters);
}

}  // namespace qz
