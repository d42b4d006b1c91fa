/*
 * Exercises items that are upgraded level by level, where each upgrade is a purchase made through
 * the shop. Prices come either from a function of currency and level or from a fixed map, and the
 * level reached is kept by the product catalogue. The same upgrades run over the ordinary
 * catalogue and over one backed by a database. The last test covers a different scheme, in which
 * each level is a product of its own and the item's level follows from the products owned.
 */
#include "qzkivolibrary/economy/QZUpgradables.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/economy/QZProductsDB.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

// The outer key is the currency asked for, the inner map the credits it costs. A currency without
// an entry has no price, which is not the same as a price of nothing.
const std::map<std::string, PriceMap, std::less<>> kCoins{{"coins", {{"coins", 100}}}};

struct QZUpgradablesTest : LibraryFixture {
    QZUpgradablesTest() {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"coins", 250}, {"gems", 1}}; };
        config.products = [](const QZTagsManager&) {
            // The first sword level is deliberately no product, as an item has it without any
            // purchase. The other two have empty price lists and are free.
            return QZProductsConfig{
                {"sword 2", {.purchaseCredits = {}, .chargeCredits = CreditList{}}},
                {"sword 3", {.purchaseCredits = {}, .chargeCredits = CreditList{}}},
            };
        };
    }

    QZUpgradable make(ProductCatalogue& catalogue, UpgradableConfig configuration) {
        // The braces build the result directly in the caller's object, so the type need not be
        // copied or moved.
        return {bus(), catalogue, library().shop, "rocket", std::move(configuration)};
    }
    double coins() { return library().credits.getCredits("coins"); }

    /// Three levels; every level costs 100 coins, or a gem a level in gems.
    UpgradableConfig threeLevels() {
        return {.levels = {{.info = InfoRecord{{"speed", "1"}}},
                           {.info = InfoRecord{{"speed", "2"}}},
                           {.info = InfoRecord{{"speed", "3"}}}},
                .chargeCredits = [](const QZUpgradable&, std::string_view currency,
                                    int level) -> std::optional<PriceMap> {
                    if (currency == "coins") return PriceMap{{"coins", 100}};
                    // The price depends on the level being bought: one gem for level 2, two for
                    // level 3. The player starts with a single gem.
                    if (currency == "gems") return PriceMap{{"gems", level - 1}};
                    return std::nullopt;
                }};
    }
};

TEST_F(QZUpgradablesTest, UpgradesToItsLastLevelAndKeepsIt) {
    int upgraded = 0;
    const auto listener = bus().registerListener(kQZUpgradableDidUpgradeNotification, [&] { ++upgraded; });
    {
        QZUpgradable rocket = make(library().products, threeLevels());
        EXPECT_EQ(rocket.getLevel(), 1);
        EXPECT_EQ(rocket.getNextLevelInfo()->at("speed"), "2");
        EXPECT_TRUE(rocket.upgrade("coins"));
        EXPECT_EQ(rocket.getLevel(), 2);
    }
    // The first rocket is gone by now, so the level found by the second one must come from what
    // was saved.
    restart();
    QZUpgradable rocket = make(library().products, threeLevels());
    EXPECT_EQ(rocket.getLevel(), 2);
    EXPECT_FALSE(rocket.canUpgradeWithCurrency("gems")) << "level 3 costs two gems";
    EXPECT_EQ(rocket.getNextLevelPrice("gems"), (PriceMap{{"gems", 2}}));
    EXPECT_TRUE(rocket.canUpgradeWithCurrency("coins"));
    // Asked straight after the coins on purpose: a price remembered from the previous question
    // would make this true.
    EXPECT_FALSE(rocket.canUpgradeWithCurrency("shells")) << "the coins' price is not kept";
    EXPECT_TRUE(rocket.upgrade("coins"));
    EXPECT_EQ(rocket.getLevel(), 3);
    EXPECT_EQ(rocket.getLevelInfo()->at("speed"), "3") << "the last level has its own";
    // At the last level nothing is sent to the shop and the answer is false. Coins therefore stay
    // at 250 - 2 * 100 = 50.
    EXPECT_FALSE(rocket.upgrade("coins"));
    EXPECT_FALSE(rocket.getPriceForLevel(4, "coins").has_value());
    EXPECT_FALSE(rocket.getNextLevelInfo().has_value());
    EXPECT_EQ(coins(), 50);
    // Two upgrades succeeded, one on each side of the restart; the listener registered before it
    // counts just one.
    EXPECT_EQ(upgraded, 1);

    rocket.resetLevel();
    EXPECT_EQ(rocket.getLevel(), 1);
    EXPECT_EQ(coins(), 50) << "nothing is refunded";
}

TEST_F(QZUpgradablesTest, AnUnpaidUpgradeIsRefusedByTheShop) {
    QZUpgradable rocket = make(library().products, {.levels = {{}, {}}, .chargeCredits = kCoins});
    library().credits.setCredits("coins", 99);
    std::vector<std::string> refused;
    const auto listener = bus().registerListener(
        kNotificationDidNotBuy, [&](const Product& product) { refused.push_back(product.name); });
    // True means that the purchase was handed to the shop, not that it was paid. With 99 coins
    // against a price of 100 the shop refuses, so callers must read the level to learn the
    // outcome.
    EXPECT_TRUE(rocket.upgrade("coins"));
    EXPECT_TRUE(rocket.upgrade("gems")) << "no price in that currency";
    EXPECT_THAT(refused, ElementsAre("rocket", "rocket"));
    EXPECT_EQ(rocket.getLevel(), 1);
}

TEST_F(QZUpgradablesTest, AFreeLevelIsAlwaysPossible) {
    QZUpgradable rocket =
        make(library().products, {.levels = {{}, {.chargeCredits = kCoins}}, .maxLevel = 2});
    // Here the price belongs to the second level itself and exists in coins only, so gems cannot
    // buy it.
    EXPECT_FALSE(rocket.canUpgradeWithCurrency("gems"));
    QZUpgradable free =
        make(library().products,
             {.levels = {{}, {}},
              .chargeCredits = std::map<std::string, PriceMap, std::less<>>{{"coins", PriceMap{}}}});
    // An empty price map asks for nothing, so even a balance of 0 is enough.
    library().credits.setCredits("coins", 0);
    EXPECT_TRUE(free.canUpgradeWithCurrency("coins"));
}

TEST_F(QZUpgradablesTest, UpgradesUnderTheDatabaseCatalogueToo) {
    QZProductsDB catalogue(engine(), library().db, library().core.errors, library().credits);
    // The library's own shop works on the ordinary catalogue, so the database one needs a shop of
    // its own. Both share the same credits.
    QZShop shop(library().core, library().credits, catalogue, library().i18n);
    QZUpgradable rocket{bus(), catalogue, shop, "rocket", threeLevels()};
    EXPECT_TRUE(rocket.canUpgradeWithCurrency("gems"));
    // Gems must go first: level 2 costs the one gem available, while level 3 would cost two.
    EXPECT_TRUE(rocket.upgrade("gems"));
    EXPECT_TRUE(rocket.upgrade("coins"));
    EXPECT_EQ(rocket.getLevel(), 3);
    EXPECT_EQ(encodeJson(library().credits.balances()), R"({"coins":150,"gems":0})");
}

TEST_F(QZUpgradablesTest, AnItemStandsAtItsHighestOwnedLevel) {
    const UpgradableItem sword{
        {{"sword 1", {{"damage", "1"}}}, {"sword 2", {{"damage", "2"}}}, {"sword 3", {}}}};
    // The pair holds the current level and the highest one. Level 1 is reported although "sword 1"
    // is not in the catalogue.
    EXPECT_EQ(getCurrentLevelForItem(library().products, sword), std::pair(1, 3));
    library().shop.buy(library().products.getProduct("sword 2"));
    EXPECT_EQ(getCurrentLevelForItem(library().products, sword), std::pair(2, 3));
    library().shop.buy(library().products.getProduct("sword 3"));
    EXPECT_EQ(getCurrentLevelForItem(library().products, sword), std::pair(3, 3));
    const auto second = getItemLevel(sword, 2);
    EXPECT_EQ(second->level.info.at("damage"), "2");
    EXPECT_EQ(second->maxLevel, 3);
    // The result points to the item passed in and holds no copy of it, so the item must outlive
    // the result.
    EXPECT_EQ(second->name, &sword);
    EXPECT_EQ(getItem(library().products, sword)->currentLevel, 3);
    EXPECT_FALSE(getItemLevel(sword, 4).has_value());
}

}  // namespace
}  // namespace qz::test
