#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/core/Signal.hpp"
#include "qzkivolibrary/economy/Product.hpp"

namespace qz {

class ProductCatalogue;
class QZNotification;
class QZShop;
class QZUpgradable;

/// Credit name to quantity. Empty: the level is free.
using PriceMap = std::map<std::string, double, std::less<>>;
/// By the caller's currency key, or worked out for (upgradable, currency, level).
using PriceTable =
    std::variant<std::map<std::string, PriceMap, std::less<>>,
                 std::function<std::optional<PriceMap>(const QZUpgradable&, std::string_view, int)>>;
/// Whatever the game shows with a level, by field.
using InfoRecord = std::map<std::string, std::string, std::less<>>;
/// A record, or one worked out for (upgradable, level).
using LevelInfo = std::variant<InfoRecord, std::function<InfoRecord(const QZUpgradable&, int)>>;

struct UpgradableLevel {
    std::optional<PriceTable> chargeCredits{};
    std::optional<LevelInfo> info{};
};

struct UpgradableConfig {
    /// The entries of levels 1, 2 and on; level 1's price is never charged.
    std::vector<UpgradableLevel> levels{};
    /// The number of entries when absent.
    std::optional<int> maxLevel{};
    /// For every level, in place of the entries' own.
    std::optional<PriceTable> chargeCredits{};
    std::optional<LevelInfo> info{};
    bool disableAnalytics = true;
};

/// Sent after each completed purchase of an upgradable's product, with the upgradable.
inline const Signal<void(const QZUpgradable&)> kQZUpgradableDidUpgradeNotification{
    "kQZUpgradableDidUpgradeNotification"};

/// An item whose level is one more than the purchase count of its own consumable product, which is bought
/// through the shop at the price of the level being reached.
class QZUpgradable {
public:
    QZUpgradable(QZNotification& bus, ProductCatalogue& catalogue, QZShop& shop, std::string name,
                 UpgradableConfig configuration);
    /// Its listener refers to it.
    QZUpgradable(const QZUpgradable&) = delete;
    QZUpgradable& operator=(const QZUpgradable&) = delete;

    [[nodiscard]] const std::string& name() const { return product_->name; }
    [[nodiscard]] const UpgradableConfig& configuration() const { return configuration_; }
    [[nodiscard]] const ProductPtr& product() const { return product_; }

    [[nodiscard]] int getLevel() const;
    [[nodiscard]] int getMaxLevel() const { return maxLevel_; }
    /// Back to level 1; nothing is refunded.
    void resetLevel();

    /// Nothing above the highest level or for a currency without a price.
    [[nodiscard]] std::optional<PriceMap> getPriceForLevel(int level, std::string_view currency) const;
    [[nodiscard]] std::optional<PriceMap> getNextLevelPrice(std::string_view currency) const;
    /// Nothing above the highest level; an empty record when none is configured.
    [[nodiscard]] std::optional<InfoRecord> getInfoForLevel(int level) const;
    [[nodiscard]] std::optional<InfoRecord> getLevelInfo() const { return getInfoForLevel(getLevel()); }
    [[nodiscard]] std::optional<InfoRecord> getNextLevelInfo() const {
        return getInfoForLevel(getLevel() + 1);
    }

    [[nodiscard]] bool canUpgradeWithCurrency(std::string_view currency);
    /// False at the highest level. Otherwise the shop buys the next level, or refuses with its alert, and the
    /// outcome is announced by its signals.
    bool upgrade(std::string_view currency);

private:
    void setPrice(int level, std::string_view currency);

    QZNotification& bus_;
    ProductCatalogue& catalogue_;
    QZShop& shop_;
    UpgradableConfig configuration_;
    int maxLevel_;
    ProductPtr product_;
    engine::Handle listener_;
};

/// One level of an item whose levels are products of the catalogue.
struct ItemLevel {
    std::string product;
    InfoRecord info{};
};

struct UpgradableItem {
    std::vector<ItemLevel> levels;
};

struct ItemView {
    ItemLevel level;
    int currentLevel = 1;
    int maxLevel = 0;
    const UpgradableItem* name = nullptr;
};

/// The level an item stands at: the highest whose product is owned, else 1; and the number of levels.
template <class Catalogue>
[[nodiscard]] std::pair<int, int> getCurrentLevelForItem(Catalogue& catalogue, const UpgradableItem& item) {
    const int count = static_cast<int>(item.levels.size());
    for (int level = count; level >= 1; --level) {
        const ProductPtr product = catalogue.getProduct(item.levels[level - 1].product);
        if (product && catalogue.alreadyBoughtProduct(*product)) return {level, count};
    }
    return {1, count};
}

/// Nothing for a level without an entry.
[[nodiscard]] inline std::optional<ItemView> getItemLevel(const UpgradableItem& item, int level) {
    if (level < 1 || level > static_cast<int>(item.levels.size())) return std::nullopt;
    return ItemView{item.levels[level - 1], level, static_cast<int>(item.levels.size()), &item};
}

template <class Catalogue>
[[nodiscard]] std::optional<ItemView> getItem(Catalogue& catalogue, const UpgradableItem& item) {
    return getItemLevel(item, getCurrentLevelForItem(catalogue, item).first);
}

}  // namespace qz
