/*
 * Sells an item's levels as repeated purchases of one consumable product. No level is stored here:
 * it is read from the catalogue's purchase count each time, so a purchase or a reset moves it
 * without further bookkeeping. Both the affordability test and the upgrade first write the next
 * level's price into the product, then pass that product on to the catalogue or the shop. A
 * purchase comes back over the bus, where the listener turns it into the upgrade signal.
 */
#include "qzkivolibrary/economy/QZUpgradables.hpp"

#include <memory>
#include <utility>

#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/economy/ProductCatalogue.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"

namespace qz {
namespace {

// Merges several lambdas into one visitor, so std::visit takes the exact overload for a map or
// record and the generic lambda for a function.
template <class... Functions>
struct Overloaded : Functions... {
    using Functions::operator()...;
};

}  // namespace

// The highest level is worked out from the stored configuration, so configuration_ must stay
// declared before maxLevel_.
QZUpgradable::QZUpgradable(QZNotification& bus, ProductCatalogue& catalogue, QZShop& shop, std::string name,
                           UpgradableConfig configuration)
    : bus_(bus),
      catalogue_(catalogue),
      shop_(shop),
      configuration_(std::move(configuration)),
      maxLevel_(configuration_.maxLevel.value_or(static_cast<int>(configuration_.levels.size()))),
      product_(std::make_shared<Product>(Product{.name = std::move(name),
                                                 .consumable = true,
                                                 .disableAnalytics = configuration_.disableAnalytics})) {
    // Every upgradable of that name hears the purchase.
    listener_ = bus_.registerListener(kNotificationDidBuy, [this](const Product& bought) {
        if (bought.name == product_->name) bus_.notify(kQZUpgradableDidUpgradeNotification, *this);
    });
}

int QZUpgradable::getLevel() const {
    // A count of 0 is level 1; three purchases give level 4.
    return catalogue_.getPurchaseCount(*product_) + 1;
}

void QZUpgradable::resetLevel() {
    catalogue_.resetPurchaseCount(*product_);
}

std::optional<PriceMap> QZUpgradable::getPriceForLevel(int level, std::string_view currency) const {
    if (level > maxLevel_) return std::nullopt;
    const std::optional<PriceTable>* table = &configuration_.chargeCredits;
    // The shared table wins over the entries. Without it, level 3 reads levels[2], and a level
    // past the last entry, possible when maxLevel is set higher, has no price.
    if (!*table && level >= 1 && level <= static_cast<int>(configuration_.levels.size())) {
        table = &configuration_.levels[level - 1].chargeCredits;
    }
    if (!*table) return std::nullopt;
    return std::visit(Overloaded{
                          [&](const std::map<std::string, PriceMap, std::less<>>& byCurrency) {
                              const auto found = byCurrency.find(currency);
                              return found == byCurrency.end() ? std::nullopt : std::optional(found->second);
                          },
                          [&](const auto& function) { return function(*this, currency, level); },
                      },
                      **table);
}

std::optional<PriceMap> QZUpgradable::getNextLevelPrice(std::string_view currency) const {
    return getPriceForLevel(getLevel() + 1, currency);
}

std::optional<InfoRecord> QZUpgradable::getInfoForLevel(int level) const {
    if (level > maxLevel_) return std::nullopt;
    const std::optional<LevelInfo>* info = &configuration_.info;
    if (!*info && level >= 1 && level <= static_cast<int>(configuration_.levels.size())) {
        info = &configuration_.levels[level - 1].info;
    }
    // Missing info gives an empty record, which leaves nullopt to mean a level above the highest.
    if (!*info) return InfoRecord{};
    return std::visit(Overloaded{
                          [](const InfoRecord& record) { return record; },
                          [&](const auto& function) { return function(*this, level); },
                      },
                      **info);
}

bool QZUpgradable::canUpgradeWithCurrency(std::string_view currency) {
    const int next = getLevel() + 1;
    if (next > maxLevel_) return false;
    // Changes the product's price, so this query cannot be const.
    setPrice(next, currency);
    return product_->productIsCreditPurchaseable() && catalogue_.hasEnoughChargedCredits(*product_);
}

bool QZUpgradable::upgrade(std::string_view currency) {
    const int next = getLevel() + 1;
    if (next > maxLevel_) return false;
    // Priced afresh, so no earlier canUpgradeWithCurrency call is needed. The true below means
    // that the shop was asked, not that the purchase went through.
    setPrice(next, currency);
    shop_.buyWithCredits(product_);
    return true;
}

void QZUpgradable::setPrice(int level, std::string_view currency) {
    const auto price = getPriceForLevel(level, currency);
    if (!price) {
        // Drops the charge an earlier call left, perhaps for another level or currency.
        product_->chargeCredits.reset();
        return;
    }
    // An empty price map still sets a list, an empty one, so a free level stays distinct from one
    // without a price.
    CreditList charges;
    for (const auto& [credit, quantity] : *price) charges.push_back({credit, quantity});
    product_->chargeCredits = std::move(charges);
}

}  // namespace qz
