#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Handle.hpp"
#include "engine/native/Alerts.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/economy/Product.hpp"

namespace qz {

struct CoreContext;
class QZCredits;
class QZI18n;
class ProductCatalogue;
class SellingCatalogue;

// Each carries the very product that the shop was given. A catalogue may give out a new record for each
// look-up, so listeners know a product by its name.
inline const Signal<void(const Product&)> kNotificationDidBuy{"ShopNotificationDidBuy"};
inline const Signal<void(const Product&)> kNotificationDidNotBuy{"ShopNotificationDidNotBuy"};
inline const Signal<void(const Product&)> kNotificationDidSell{"ShopNotificationDidSell"};
inline const Signal<void(const Product&)> kNotificationDidRefund{"ShopNotificationDidRefund"};
inline const Signal<> kNotificationProductNotAvailable{"ShopNotificationProductNotAvailable"};

/// Every purchase with credits passes through here. The shop decides whether it may be made, tells the player
/// why not, and announces the outcome on the bus before the call returns, unless it waits for an alert's
/// answer.
///
/// Products are taken by value, since a listener may drop the caller's pointer in the middle of a purchase.
class QZShop {
public:
    QZShop(const CoreContext& core, QZCredits& credits, SellingCatalogue& products, const QZI18n& i18n);
    /// Over a catalogue that only sells: each sale and refund asked for is reported as an error.
    QZShop(const CoreContext& core, QZCredits& credits, ProductCatalogue& products, const QZI18n& i18n);

    /// Refuses a product that is owned and not consumable. For null, says that it is not available.
    void buy(ProductPtr product);
    /// Refuses only when the credits are short.
    void buyWithCredits(ProductPtr product);
    /// These two do nothing unless the player still holds what would be taken back, and the catalogue takes
    /// products back.
    void sellWithCredits(ProductPtr product);
    void refundWithCredits(ProductPtr product);
    /// Asks the player, and buys on a yes. The texts are localisation keys.
    void displayCreditsOffer(ProductPtr product,
                             std::string_view message = "QZShop Offer Credits Description",
                             std::string_view title = "QZShop Offer Credits Title");
    /// Grants the product's credits. Nothing is charged, counted or announced.
    void unlockProduct(const Product& product);

private:
    void showAlert(engine::Alert keys, engine::Alerts::Callback onDismiss = {});
    void reportDidNotBuy(const Product& product);
    void sendProductHit(const Product& product);
    void logPurchase(const Product& product);
    /// The catalogue's sales, or null after reporting that it has none.
    SellingCatalogue* sales(std::string_view operation, const Product& product);

    const CoreContext& core_;
    QZCredits& credits_;
    ProductCatalogue& products_;
    SellingCatalogue* sales_ = nullptr;
    const QZI18n& i18n_;
    std::vector<engine::Handle> alerts_;
};

}  // namespace qz
