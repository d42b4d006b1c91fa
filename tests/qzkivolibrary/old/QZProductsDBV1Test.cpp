/*
 * Runs the first product catalogue against the fixture's SQL database and credit balances. Many of
 * the tests store kProducts with createDB, read a product back by name and then query or buy it,
 * so a check covers the stored row as well as the rule applied to it. Ownership is worked out from
 * the balances, which tests change through buyProduct or setCredits. A second connection to the
 * same database path inspects, or damages, the rows without going through the catalogue.
 */
#include "qzkivolibrary/old/QZProductsDBV1.hpp"

#include <gmock/gmock.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;
using old::v1::QZProductsDB;

// Each entry stands for one case: fudge leaves a chocolate as the trace of its purchase, ticket
// has a price but leaves no trace, pack is consumable, and the last has an empty price list, which
// is not the same as having none. The apostrophe in its name also tests quoting.
const old::v1::ProductFieldsTable kProducts{
    {"fudge", {.purchaseCredits = {{"chocolate", 1}}, .chargeCredits = CreditList{{"gems", 4}}}},
    {"ticket", {.chargeCredits = CreditList{{"gems", 1}}}},
    {"pack",
     {.purchaseCredits = {{"paint", 3}}, .chargeCredits = CreditList{{"gems", 2}}, .consumable = true}},
    {"it's free", {.extraCredits = {{"paint", 1}}, .chargeCredits = CreditList{}}},
};

struct QZProductsDBV1Test : LibraryFixture {
    QZProductsDBV1Test() {
        // Set in the constructor because the library reads its configuration when it starts. Ten
        // gems pay for one fudge (4) and one pack (2) with 4 to spare.
        config.credits = [](const QZTagsManager&) {
            return QZCreditsConfig{{"gems", 10}, {"paint", 0}, {"chocolate", 0}};
        };
    }

    // Built on first use, so a test can load the module before a catalogue exists. Construction
    // also creates the product table.
    QZProductsDB& catalogue() {
        if (!catalogue_) catalogue_.emplace(engine(), library().db, library().core.errors, library().credits);
        return *catalogue_;
    }
    std::string balances() { return encodeJson(library().credits.balances()); }
    // Opens the same database file separately, so the tests see what has really been written
    // rather than what the catalogue remembers.
    SqlConnection other() { return SqlConnection(library().db.path(), false); }

    // Belongs to the derived fixture, so it is destroyed before the base members it was built
    // from.
    std::optional<QZProductsDB> catalogue_;
};

TEST_F(QZProductsDBV1Test, OwnershipIsReadFromTheBalancesAlone) {
    catalogue().createDB(kProducts);
    const ProductPtr fudge = catalogue().getProduct("fudge");
    const ProductPtr pack = catalogue().getProduct("pack");
    ASSERT_NE(fudge, nullptr);
    EXPECT_EQ(catalogue().getPurchaseCount(*fudge), 0);
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(*fudge));
    catalogue().buyProduct(*fudge);
    EXPECT_TRUE(catalogue().alreadyBoughtProduct(*fudge));
    EXPECT_EQ(catalogue().getPurchaseCount(*fudge), 1);
    // The refusal comes from ownership, not from the price: 10 - 4 leaves 6 gems, enough for
    // another fudge.
    EXPECT_FALSE(catalogue().canBuyProductWithCredits(*fudge));
    // A negative balance is not 0, so it still shows the purchase.
    library().credits.setCredits("chocolate", -2);
    EXPECT_EQ(catalogue().getPurchaseCount(*fudge), 1);
    library().credits.setCredits("chocolate", 0);
    EXPECT_EQ(catalogue().getPurchaseCount(*fudge), 0);

    // A consumable is never owned, whatever the player holds.
    catalogue().buyProduct(*pack);
    EXPECT_FALSE(catalogue().alreadyBoughtProduct(*pack));
    EXPECT_EQ(catalogue().getPurchaseCount(*pack), 0);
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(*pack));
    // Gems went 10 - 4 - 2 = 4, paint came from the pack, and chocolate is 0 because it was set by
    // hand above.
    EXPECT_EQ(balances(), R"({"chocolate":0,"gems":4,"paint":3})");
}

TEST_F(QZProductsDBV1Test, AOnceOnlyProductWithoutPurchaseCreditsCountsAsBought) {
    catalogue().createDB(kProducts);
    const ProductPtr ticket = catalogue().getProduct("ticket");
    ASSERT_NE(ticket, nullptr);
    // Without purchase credits there is no balance that could read 0, so the product counts as
    // bought before anyone buys it. Being consumable, as refill is below, avoids this.
    EXPECT_TRUE(catalogue().alreadyBoughtProduct(*ticket));
    EXPECT_EQ(catalogue().getPurchaseCount(*ticket), 1);
    EXPECT_TRUE(catalogue().hasEnoughChargedCredits(*ticket));
    EXPECT_FALSE(catalogue().canBuyProductWithCredits(*ticket)) << "it would be charged at every purchase";

    const Product refill{.name = "refill", .chargeCredits = CreditList{{"gems", 1}}, .consumable = true};
    EXPECT_FALSE(catalogue().alreadyBoughtProduct(refill));
    EXPECT_TRUE(catalogue().canBuyProductWithCredits(refill));
}

TEST_F(QZProductsDBV1Test, TheTableHasNoCountAndBuyingWritesNothing) {
    (void)catalogue();
    const auto columns = other().run("SELECT name FROM pragma_table_info('product')");
    std::vector<std::string> names;
    for (const auto& row : columns) names.push_back(std::get<std::string>(row.at("name")));
    EXPECT_THAT(names, ElementsAre("id", "purchaseCredits", "extraCredits", "chargeCredits", "consumable",
                                   "disableAnalytics", "name"));

    // This product is bought without ever being stored. The row count and the lookup at the end
    // show that buying adds no row for it.
    catalogue().buyProduct(
        {.name = "loose", .purchaseCredits = {{"paint", 1}}, .chargeCredits = CreditList{}});
    catalogue().createDB(kProducts);
    catalogue().buyProduct(*catalogue().getProduct("pack"));
    EXPECT_EQ(other().run("SELECT * FROM product").size(), kProducts.size());
    EXPECT_EQ(catalogue().getProduct("loose"), nullptr);
}

TEST_F(QZProductsDBV1Test, ARunTimeProductIsTheCallersOwnAndComesFirst) {
    catalogue().createDB(kProducts);
    auto offer =
        std::make_shared<Product>(Product{.name = "fudge", .chargeCredits = CreditList{{"gems", 3}}});
    catalogue().addNewProduct(offer);
    offer->chargeCredits = CreditList{{"gems", 100}};
    // The caller's own pointer comes back, neither a copy nor the stored fudge, so later changes
    // to offer are visible through the catalogue.
    EXPECT_EQ(catalogue().getProduct("fudge"), offer);
    EXPECT_FALSE(catalogue().canBuyProductWithCredits(*catalogue().getProduct("fudge")));
}

TEST_F(QZProductsDBV1Test, StoredFieldsComeBackAndTheNameIsBound) {
    catalogue().createDB(kProducts);
    // Pasted into the SQL text, this name would close the string and drop the table; bound as a
    // parameter it is just a name. The second createDB adds to the first, since "it's free" is
    // still found afterwards.
    catalogue().createDB({{"'; DROP TABLE product; --", {}}});
    const ProductPtr free = catalogue().getProduct("it's free");
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(QZProductsDB::productIsCreditPurchaseable(*free));
    EXPECT_TRUE(catalogue().hasEnoughChargedCredits(*free));
    EXPECT_EQ(QZProductsDB::purchasedCreditsOfType(*free, "paint"), 0) << "its extra credits do not count";
    EXPECT_FALSE(free->disableAnalytics);
    const ProductPtr odd = catalogue().getProduct("'; DROP TABLE product; --");
    ASSERT_NE(odd, nullptr);
    // No price list at all means the product cannot be had for credits, whereas the empty list of
    // "it's free" makes it cost nothing.
    EXPECT_FALSE(QZProductsDB::productIsCreditPurchaseable(*odd));
    EXPECT_FALSE(catalogue().hasEnoughChargedCredits(*odd));
    EXPECT_EQ(QZProductsDB::quantityChargeCredit(*odd, "gems"), std::nullopt);
    EXPECT_EQ(catalogue().getProduct("nothing"), nullptr);
    EXPECT_EQ(catalogue().getProduct(""), nullptr);
}

TEST_F(QZProductsDBV1Test, BuyingWithoutEnoughLeavesANegativeBalance) {
    // buyProduct does not check the balance: 10 - 30 = -20. Callers must ask
    // canBuyProductWithCredits first.
    catalogue().buyProduct({.name = "castle", .chargeCredits = CreditList{{"gems", 30}}});
    EXPECT_EQ(library().credits.getCredits("gems"), -20);
}

TEST_F(QZProductsDBV1Test, ADamagedRowIsReportedAndReadsAsNoProduct) {
    catalogue().createDB(kProducts);
    // The entry has a name but no amount, so it cannot be turned into a credit. The lookup then
    // reports an error and returns null, and the row stays in place.
    other().run("UPDATE product SET chargeCredits = '[{\"name\":\"gems\"}]' WHERE name = 'pack'");
    EXPECT_EQ(catalogue().getProduct("pack"), nullptr);
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'pack' cannot be read")));
    EXPECT_EQ(other().run("SELECT * FROM product WHERE name = 'pack'").size(), 1U);
}

TEST_F(QZProductsDBV1Test, IsLoadedByItsVersionedNameAndRefusesASecondProductClass) {
    const auto module = library().modules.require<QZProductsDB>("qzkivolibrary.QZProductsDB-v1");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, library().modules.require<QZProductsDB>("old.QZProductsDB-v1"));
    // The module instance already exists here, so building the fixture's own catalogue throws.
    // Calling catalogue() earlier in this test would spoil the check.
    EXPECT_ANY_THROW(catalogue());
}

TEST_F(QZProductsDBV1Test, BuyingGrantsTheExtraCreditsToo) {
    catalogue().createDB(kProducts);
    const ProductPtr free = catalogue().getProduct("it's free");
    ASSERT_NE(free, nullptr);
    catalogue().buyProduct(*free);
    EXPECT_EQ(balances(), R"({"chocolate":0,"gems":10,"paint":1})");
}

TEST_F(QZProductsDBV1Test, AFlagLeftOutIsStoredAsNoValueAndReadsAsFalse) {
    catalogue().createDB(
        {{"given", {.consumable = false}}, {"left out", {}}, {"repeated", {.consumable = true}}});
    // IS NULL tells a missing flag from an empty text, which coalesce alone would merge. Sorting
    // by name fixes the rows as given, left out, repeated.
    const auto rows = other().run(
        "SELECT name, consumable IS NULL AS absent, coalesce(consumable, '') AS flag FROM product ORDER BY "
        "name");
    ASSERT_EQ(rows.size(), 3U);
    const auto flag = [&](std::size_t row) {
        return std::pair(rows[row].at("absent"), rows[row].at("flag"));
    };
    EXPECT_EQ(flag(0), std::pair(SqlValue{std::int64_t{0}}, SqlValue{std::string("false")}));
    EXPECT_EQ(flag(1), std::pair(SqlValue{std::int64_t{1}}, SqlValue{std::string()}));
    EXPECT_EQ(flag(2), std::pair(SqlValue{std::int64_t{0}}, SqlValue{std::string("true")}));
    EXPECT_FALSE(catalogue().getProduct("left out")->consumable);
    EXPECT_TRUE(catalogue().getProduct("repeated")->consumable);
}

}  // namespace
}  // namespace qz::test
