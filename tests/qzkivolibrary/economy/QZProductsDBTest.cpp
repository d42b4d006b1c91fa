/*
 * Tests a product catalogue kept in the rows of the data database, together with the shop that
 * sells from it. A look-up builds a new product from its row, so tests often fetch a product again
 * after a purchase to see the stored state. Products added at run time are the exception: they
 * stay in memory and write no row. A second connection plants damage, adds bare rows or holds a
 * lock, and the balances show what was really charged.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/economy/QZProductsDB.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

// Covers the combinations the tests need: a price with and without something given in return, a
// consumable, and a gift without a price.
const QZProductsConfig kProducts{
    {"Decoration Chocolate Fudge",
     {.purchaseCredits = {{"chocolate", 10}}, .chargeCredits = CreditList{{"gems", 4}}}},
    {"ticket", {.chargeCredits = CreditList{{"gems", 1}}}},
    {"pack",
     {.purchaseCredits = {{"paint", 3}}, .chargeCredits = CreditList{{"gems", 2}}, .consumable = true}},
    {"gift", {.purchaseCredits = {{"paint", 1}}}},
};

struct QZProductsDBTest : LibraryFixture {
    QZProductsDBTest() {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"gems", 10}, {"paint", 0}}; };
    }

    QZProductsDB& catalogue() {
        if (!catalogue_) catalogue_.emplace(engine(), library().db, library().core.errors, library().credits);
        return *catalogue_;
    }
    QZShop& shop() {
        // The shop takes the catalogue it sells from, so asking for the shop also builds the
        // catalogue.
        if (!shop_) shop_.emplace(library().core, library().credits, catalogue(), library().i18n);
        return *shop_;
    }
    // Both are built on the library's parts and must not outlive it, so they are handed over to be
    // dropped with it.
    void restartAll() { restartWithout(shop_, catalogue_); }
    std::string balances() { return encodeJson(library().credits.balances()); }
    /// A second connection to the data database, as another program would open it.
    SqlConnection other() { return SqlConnection(library().db.path(), false); }

    std::optional<QZProductsDB> catalogue_;
    // Declared after the catalogue and so destroyed before it, since the shop was built on it.
    std::optional<QZShop> shop_;
};

TEST_F(QZProductsDBTest, ProductsComeBackFromTheirRowsTyped) {
    catalogue().createDB(kProducts);
    const ProductPtr fudge = catalogue().getProduct("Decoration Chocolate Fudge");
    ASSERT_NE(fudge, nullptr);
    EXPECT_EQ(fudge->name, "Decoration Chocolate Fudge");
    ASSERT_TRUE(fudge->chargeCredits.has_value());
    EXPECT_EQ(fudge->chargeCredits->at(0).name, "gems");
    EXPECT_EQ(fudge->chargeCredits->at(0).quantity, 4);
    EXPECT_FALSE(fudge->consumable);
    EXPECT_FALSE(catalogue().getProduct("ticket")->consumable);
    // Two look-ups give two objects, so pointers to the same product must not be compared.
    EXPECT_NE(catalogue().getProduct("ticket"), catalogue().getProduct("ticket"));
    const ProductPtr gift = catalogue().getProduct("gift");
    ASSERT_NE(gift, nullptr) << "a product without charge credits";
    // A missing price is an empty optional, not an empty list.
    EXPECT_FALSE(gift->chargeCredits.has_value());
    EXPECT_EQ(gift->purchaseCredits.at(0).quantity, 1);
    EXPECT_EQ(catalogue().getProduct("nothing"), nullptr);
    EXPECT_EQ(catalogue().getProduct(""), nullptr);
}

TEST_F(QZProductsDBTest, PurchasesRaiseTheRowsCountWhateverRecordIsBought) {
    catalogue().createDB(kProducts);
    const ProductPtr first = catalogue().getProduct("pack");
    // Read before either purchase, so this record knows nothing of the first one when it is
    // bought.
    const ProductPtr second = catalogue().getProduct("pack");
    shop().buy(first);
    shop().buy(second);
    // Two packs at 2 gems each take 10 to 6, and bring 2 * 3 = 6 paint.
    EXPECT_EQ(balances(), R"({"gems":6,"paint":6})");
    restartAll();
    // The count reaches 2 although both records were read at 0, so a purchase raises the row's own
    // count and does not write one back from the record.
    EXPECT_EQ(catalogue().getPurchaseCount(*catalogue().getProduct("pack")), 2);
    EXPECT_EQ(balances(), R"({"gems":6,"paint":6})");
}

TEST_F(QZProductsDBTest, AProductWithoutPurchaseCreditsIsOwnedOnlyOnceBought) {
    catalogue().createDB(kProducts);
    int refused = 0;
    const auto listener = bus().registerListener(kNotificationDidNotBuy, [&] { ++refused; });
    EXPECT_FALSE(catalogue().alreadyBoughtProduct(*catalogue().getProduct("ticket")));
    // The ticket gives no credits and is not consumable: it can be bought once, and is owned from
    // then on.
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(*catalogue().getProduct("ticket")));
    shop().buy(catalogue().getProduct("ticket"));
    EXPECT_TRUE(catalogue().alreadyBoughtProduct(*catalogue().getProduct("ticket")));
    EXPECT_FALSE(catalogue().canBuyProductWithCredits(*catalogue().getProduct("ticket")));
    shop().buy(catalogue().getProduct("ticket"));
    // The second attempt is announced as refused and charges nothing, which leaves 10 - 1 = 9
    // gems.
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(balances(), R"({"gems":9,"paint":0})");
}

TEST_F(QZProductsDBTest, AResetProductIsNoLongerBought) {
    catalogue().createDB(kProducts);
    shop().buy(catalogue().getProduct("ticket"));
    catalogue().resetPurchaseCount(*catalogue().getProduct("ticket"));
    const ProductPtr ticket = catalogue().getProduct("ticket");
    EXPECT_EQ(catalogue().getPurchaseCount(*ticket), 0);
    EXPECT_FALSE(catalogue().alreadyBoughtProduct(*ticket));
    // With the count back at 0 the ticket counts as unowned and can be bought again.
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(*ticket));
}

TEST_F(QZProductsDBTest, ARunTimeProductIsCountedInMemoryAndWritesNoRow) {
    Product offer{.name = "offer",
                  .purchaseCredits = {{"paint", 1}},
                  .chargeCredits = CreditList{{"gems", 3}},
                  .consumable = true};
    catalogue().addNewProduct(offer);
    // Changing the caller's product after it was added must not change the price the catalogue
    // holds.
    offer.chargeCredits = CreditList{{"gems", 100}};
    const ProductPtr kept = catalogue().getProduct("offer");
    EXPECT_EQ(kept->chargeCredits->at(0).quantity, 3) << "a copy";
    shop().buy(kept);
    shop().buy(kept);
    EXPECT_EQ(catalogue().getPurchaseCount(*kept), 2);
    // Two sales at the kept price of 3 leave 10 - 6 = 4 gems; at 100 neither could have been paid.
    EXPECT_EQ(balances(), R"({"gems":4,"paint":2})");
    EXPECT_EQ(other().run("SELECT * FROM product").size(), 0U);
}

TEST_F(QZProductsDBTest, TheQuestionsReadTheProductAsItIsNow) {
    // An upgradable item replaces its price before each purchase.
    catalogue().addNewProduct({.name = "level", .consumable = true});
    const ProductPtr level = catalogue().getProduct("level");
    // No price has been set yet, and a product without one cannot be bought with credits.
    EXPECT_FALSE(catalogue().canBuyProductWithCredits(*level));
    // Set through the shared pointer, so the question and the sale below both see the new price
    // without another look-up.
    level->chargeCredits = CreditList{{"gems", 5}};
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(*level));
    shop().buy(level);
    EXPECT_EQ(balances(), R"({"gems":5,"paint":0})");
}

TEST_F(QZProductsDBTest, ADamagedRowIsReportedAndReadsAsNoProduct) {
    catalogue().createDB(kProducts);
    // In turn: a price without its quantity, a negative count and a fractional count.
    for (const char* damage :
         {"chargeCredits = '[{\"name\":\"gems\"}]'", "purchaseCount = -1", "purchaseCount = 2.5"}) {
        SCOPED_TRACE(damage);
        other().run(std::string("UPDATE product SET ") + damage + " WHERE name = 'pack'");
        EXPECT_EQ(catalogue().getProduct("pack"), nullptr);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'pack' cannot be read")));
        // A damaged row is left in place, neither deleted nor replaced.
        EXPECT_EQ(other().run("SELECT * FROM product WHERE name = 'pack'").size(), 1U);
        // Both columns are made readable again, so the next round fails through its own damage
        // alone.
        other().run("UPDATE product SET chargeCredits = '[]', purchaseCount = 0 WHERE name = 'pack'");
    }
}

TEST_F(QZProductsDBTest, FieldsLeftOutOfARowReadAsTheirDefaults) {
    catalogue().createDB(kProducts);
    // Only the name and the price are given; the remaining columns must read as their defaults,
    // analytics on and count 0 among them.
    other().run(
        R"(INSERT INTO product (name, chargeCredits) VALUES ('bare', '[{"name":"gems","quantity":1}]'))");
    const ProductPtr bare = catalogue().getProduct("bare");
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->disableAnalytics);
    EXPECT_EQ(catalogue().getPurchaseCount(*bare), 0);
    EXPECT_FALSE(catalogue().alreadyBoughtProduct(*bare));
    // Earlier hits are dropped, so the one found below comes from this sale.
    analytics.hits.clear();
    shop().buy(bare);
    EXPECT_THAT(analytics.hits, Contains("QZ-Product/gems/bare/1"));
    EXPECT_EQ(catalogue().getPurchaseCount(*catalogue().getProduct("bare")), 1);
}

TEST_F(QZProductsDBTest, ACountThatCannotBeWrittenChargesNothing) {
    catalogue().createDB(kProducts);
    const ProductPtr pack = catalogue().getProduct("pack");
    SqlConnection holder(library().db.path(), false);
    // In SQLite this takes the write lock at once, so the catalogue's attempt to raise the count
    // fails.
    holder.run("BEGIN IMMEDIATE");
    EXPECT_THROW(catalogue().buyProduct(*pack), SqlError);
    holder.run("ROLLBACK");
    // The throw leaves the balances alone: no gems are taken for a purchase that could not be
    // counted.
    EXPECT_EQ(balances(), R"({"gems":10,"paint":0})");
    EXPECT_EQ(catalogue().getPurchaseCount(*pack), 0);
}

TEST_F(QZProductsDBTest, TheShopReportsASaleOrRefundThatThisCatalogueCannotMake) {
    catalogue().createDB(kProducts);
    const ProductPtr pack = catalogue().getProduct("pack");
    shop().buy(pack);
    int announced = 0;
    // Registered after the purchase, so only a sale back or a refund could raise the counter.
    const auto sold = bus().registerListener(kNotificationDidSell, [&] { ++announced; });
    const auto refunded = bus().registerListener(kNotificationDidRefund, [&] { ++announced; });
    shop().sellWithCredits(pack);
    shop().refundWithCredits(pack);
    EXPECT_THAT(takeErrors(),
                ElementsAre(HasSubstr("sellWithCredits - the catalogue takes no products back: pack"),
                            HasSubstr("refundWithCredits - the catalogue takes no products back")));
    EXPECT_EQ(announced, 0);
    // What the purchase left, 10 - 2 = 8 gems and 3 paint, stays as it was after both refusals.
    EXPECT_EQ(balances(), R"({"gems":8,"paint":3})");
}

TEST_F(QZProductsDBTest, OfTwoRowsOfOneNameTheFirstIsTheProduct) {
    catalogue().createDB(kProducts);
    // A second createDB adds a row and does not replace the one of the same name.
    catalogue().createDB({{"ticket", {.chargeCredits = CreditList{{"gems", 5}}}}});
    EXPECT_EQ(other().run("SELECT * FROM product WHERE name = 'ticket'").size(), 2U);
    const ProductPtr ticket = catalogue().getProduct("ticket");
    ASSERT_NE(ticket, nullptr);
    EXPECT_EQ(ticket->chargeCredits->at(0).quantity, 1);
    shop().buy(ticket);
    // The first row's price of 1 is charged: 10 - 1 = 9, where the second row would have left 5.
    EXPECT_EQ(balances(), R"({"gems":9,"paint":0})");
    EXPECT_EQ(catalogue().getPurchaseCount(*catalogue().getProduct("ticket")), 1) << "the first row's count";
}

}  // namespace
}  // namespace qz::test
