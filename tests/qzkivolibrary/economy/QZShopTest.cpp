/*
 * Drives the shop from end to end against a small catalogue of four products and ten gems: buying,
 * refusing, selling, refunding, offering and unlocking. The fixture installs the catalogue through
 * configuration callbacks and notes the shop's signals as words in one list. Each test then
 * compares that list with the credit balances, the analytics records or the saved file. Where the
 * shop raises an alert, the test has to answer it by a simulated touch before the outcome that
 * depends on it can be checked.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/Assert.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

struct QZShopTest : LibraryFixture {
    QZShopTest() {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"gems", 10}}; };
        config.products = [](const QZTagsManager&) {
            // The four products differ in what makes them buyable. The pack is consumable, so it
            // can be bought repeatedly; the gift has an empty price list and is free; priceless
            // has no price list at all, which the shop refuses as unaffordable.
            return QZProductsConfig{
                {"pack",
                 {.purchaseCredits = {{"paint", 3}},
                  .extraCredits = {{"paint", 1}, {"sticker", 2}},
                  .chargeCredits = CreditList{{"gems", 4}},
                  .consumable = true}},
                {"theme", {.purchaseCredits = {{"berry", 10}}, .chargeCredits = CreditList{{"gems", 1}}}},
                {"gift", {.chargeCredits = CreditList{}}},
                {"priceless", {.purchaseCredits = {{"crown", 1}}}},
            };
        };
        for (const auto& [signal, outcome] : {std::pair{kNotificationDidBuy, "bought "},
                                              {kNotificationDidNotBuy, "refused "},
                                              {kNotificationDidSell, "sold "},
                                              {kNotificationDidRefund, "refunded "}}) {
            // The word is copied into the closure because the structured binding refers to a list
            // that ends with the loop, while the listener runs much later.
            listeners.push_back(bus().registerListener(
                signal,
                [this, word = outcome](const Product& subject) { heard.push_back(word + subject.name); }));
        }
        // Cleared last, so that the exact lists compared in the tests hold only what the test
        // itself caused.
        analytics.hits.clear();
        analytics.events.clear();
    }

    QZShop& shop() { return library().shop; }
    QZProducts& products() { return library().products; }
    QZCredits& credits() { return library().credits; }
    ProductPtr product(std::string_view name) { return products().getProduct(name); }
    std::string balances() { return encodeJson(credits().balances()); }
    // Returns the signals heard so far and leaves the list empty, so a second check sees only what
    // came after the first.
    std::vector<std::string> takeHeard() { return std::exchange(heard, {}); }

    // Checks the alert on show and then presses the button with index `answer`. The touch needs
    // both phases at the button's centre, and the step after it lets the engine deliver the
    // answer. A missing alert ends only this helper, as ASSERT returns from the function it stands
    // in.
    void expectAlert(std::string_view messageKey, std::size_t answer = 0) {
        ASSERT_NE(engine().alerts.current(), nullptr);
        EXPECT_EQ(engine().alerts.current()->message, library().i18n.t(messageKey));
        EXPECT_NE(engine().alerts.current()->message, messageKey) << "no translation";
        const engine::Vec2 button = engine().alerts.buttons().at(answer).center;
        engine().input.touch(1, engine::TouchPhase::Began, button);
        engine().input.touch(1, engine::TouchPhase::Ended, button);
        step();
    }

    std::vector<Subscription> listeners;
    std::vector<std::string> heard;
};

TEST_F(QZShopTest, APurchaseMovesCreditsAndIsReported) {
    // Adding nothing must leave no trace in analytics: the exact event list at the end has no
    // entry for it.
    credits().addCredits("gems", 0);
    const Product* announced = nullptr;
    std::vector<std::string> hitsWhenAnnounced;
    const auto listener = bus().registerListener(kNotificationDidBuy, [&](const Product& bought) {
        announced = &bought;
        hitsWhenAnnounced = analytics.hits;
    });
    // Gems go from 10 to 6, paint to 3 + 1 = 4 and stickers to 2. The hits are copied inside the
    // listener because their order relative to the signal cannot be told afterwards.
    shop().buy(product("pack"));
    credits().removeCredits("paint", 2);

    EXPECT_EQ(announced, product("pack").get());
    EXPECT_THAT(hitsWhenAnnounced, ElementsAre("QZ-Product/gems/pack/4")) << "the hit goes out first";
    EXPECT_EQ(balances(), R"({"gems":6,"paint":2,"sticker":2})");
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-Product/gems/pack/4"));
    // The event for removed credits gives the balance before the removal: paint is 4 there with a
    // delta of 2, although 2 are left.
    EXPECT_THAT(
        analytics.events,
        ElementsAre(R"(qz_virtual_purchase {"current_gems":6,"current_paint":4,"current_sticker":2,)"
                    R"("delta_gems":4,"delta_paint":1,"delta_sticker":2,"product_name":"pack"})",
                    R"(qz_credits_changed {"credit_name":"paint","current_paint":4,"delta_paint":2})"));
}

TEST_F(QZShopTest, AFreeProductIsOwnedByItsCount) {
    shop().buy(product("gift"));
    // The gift grants no credits that could show it is owned, so its purchase count decides.
    // Resetting the count makes it buyable again.
    EXPECT_FALSE(products().canBuyProductWithCredits(*product("gift")));
    products().resetPurchaseCount(*product("gift"));
    product("gift")->disableAnalytics = true;
    shop().buy(product("gift"));

    EXPECT_THAT(takeHeard(), ElementsAre("bought gift", "bought gift"));
    // Switching analytics off for the product suppresses the second hit, but both purchases still
    // send their event, hence one hit and two events.
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-Product/Free/gift/0"));
    EXPECT_THAT(analytics.events, SizeIs(2));
    restart();
    EXPECT_TRUE(products().alreadyBoughtProduct(*product("gift")));
}

TEST_F(QZShopTest, ARefusalSaysWhyAndChangesNothing) {
    shop().buy(product("theme"));
    // Three gems are one short of the pack's four but enough for the theme's one, so the theme can
    // only be refused for being owned already.
    credits().setCredits("gems", 3);
    takeHeard();
    for (const auto& [name, message] : {std::pair{"theme", "QZShop Already Bougth Description"},
                                        {"pack", "QZShop No Credits Description"},
                                        {"priceless", "QZShop No Credits Description"}}) {
        // The indicator is switched on by hand to prove that a refusal hides it. Each alert is
        // answered before the next round, so the alert checked is the one of this product.
        engine().activityIndicator.setVisible(true);
        shop().buy(product(name));
        EXPECT_THAT(takeHeard(), ElementsAre(std::string("refused ") + name));
        EXPECT_FALSE(engine().activityIndicator.isVisible());
        expectAlert(message);
    }
    EXPECT_EQ(balances(), R"({"berry":10,"gems":3})");

    // A product that grants credits counts as owned only while they are held. With no berries left
    // the theme can be bought again, whereas the gift depends on its count.
    credits().setCredits("berry", 0);
    EXPECT_TRUE(products().canBuyProductWithCredits(*product("theme")));
}

TEST_F(QZShopTest, AMissingProductIsAnnouncedAfterItsAlert) {
    int announced = 0;
    const auto listener = bus().registerListener(kNotificationProductNotAvailable, [&] { ++announced; });
    shop().buy(product("unknown"));
    // The signal waits until the player has dismissed the alert, so nothing is announced yet. The
    // ordinary refusal signal is not sent for an unknown name.
    EXPECT_EQ(announced, 0);
    expectAlert("QZShop Not Available");
    EXPECT_EQ(announced, 1);
    EXPECT_THAT(heard, IsEmpty());

    // Without a catalogue, asking for any product is the caller's error.
    const QZProducts unconfigured{engine(), library().tableToDisk, credits(), std::nullopt};
    EXPECT_THROW((void)unconfigured.getProduct("pack"), AssertionError);
}

TEST_F(QZShopTest, SellsAndRefundsOnlyWhatThePlayerStillHolds) {
    shop().buy(product("pack"));
    shop().sellWithCredits(product("pack"));
    // A sale takes back the purchased credits but leaves the extras: paint 4 - 3 = 1, and both
    // stickers stay. One paint is then too little for a second sale, which passes without a
    // signal.
    EXPECT_EQ(balances(), R"({"gems":10,"paint":1,"sticker":2})");
    shop().sellWithCredits(product("pack"));

    shop().buy(product("pack"));
    // A refund also takes the extras back, so it needs two stickers and does nothing with one.
    // Once there are two, paint goes from 5 to 1 and stickers to 0.
    credits().setCredits("sticker", 1);
    shop().refundWithCredits(product("pack"));
    credits().setCredits("sticker", 2);
    shop().refundWithCredits(product("pack"));
    shop().unlockProduct(*product("priceless"));

    EXPECT_EQ(balances(), R"({"crown":1,"gems":10,"paint":1,"sticker":0})");
    EXPECT_THAT(takeHeard(), ElementsAre("bought pack", "sold pack", "bought pack", "refunded pack"));
    // The refund is counted as a sale, which makes two of each. Neither the failed attempts nor
    // the unlocking of priceless leave a count in the file.
    EXPECT_EQ(library().tableToDisk.read({"QZProductsFile.json"}).value().dump(),
              R"({"pack":{"purchaseCount":2,"sellingCount":2}})");
}

TEST_F(QZShopTest, AnOfferWaitsForThePlayer) {
    for (const std::size_t answer : {0U, 1U}) {
        shop().displayCreditsOffer(std::make_shared<Product>(*product("theme")));
        // The answer's index doubles as the number of earlier outcomes: none before the refusal,
        // one before the acceptance. The offer itself must not add a signal while its alert is
        // open.
        EXPECT_THAT(heard, SizeIs(answer));
        expectAlert("QZShop Offer Credits Description", answer);
    }
    EXPECT_THAT(heard, ElementsAre("refused theme", "bought theme"));
    EXPECT_THAT(analytics.hits, ElementsAre("QZ-Credits Offer/Refuse/theme", "QZ-Credits Offer/Accept/theme",
                                            "QZ-Product/gems/theme/1"));
}

TEST_F(QZShopTest, AProductTellsItsQuantities) {
    const Product& pack = *product("pack");
    // Paint is both purchased and extra, and the purchased 3 is returned, not the sum of 4.
    // Stickers come only as an extra, so that quantity is used.
    EXPECT_EQ(pack.purchasedCreditsOfType("paint"), 3);
    EXPECT_EQ(pack.purchasedCreditsOfType("sticker"), 2);
    EXPECT_EQ(pack.chargedCreditsOfType("paint"), 0);
    EXPECT_EQ(pack.quantityChargeCredit("gems"), 4);
    EXPECT_FALSE(product("priceless")->quantityChargeCredit("gems"));
}

TEST_F(QZShopTest, SavedCountsAreWrittenAgainAsTheyWereWithWhatALaterVersionAdded) {
    library().tableToDisk.write(
        R"({"pack": {"purchaseCount": 1, "later": [1]}, "theme": {"purchaseCount": 1, "sellingCount": 0}})"_json,
        {"QZProductsFile.json"});
    QZProducts reopened{engine(), library().tableToDisk, credits(), config.products(library().tags)};
    // One purchase is enough to rewrite the whole file. The unknown "later" entry must survive
    // this, while a count of zero is left out, as the theme's sellingCount shows.
    reopened.buyProduct(*reopened.getProduct("gift"));
    EXPECT_EQ(
        library().tableToDisk.read({"QZProductsFile.json"}).value().dump(),
        R"({"gift":{"purchaseCount":1},"pack":{"later":[1],"purchaseCount":1},"theme":{"purchaseCount":1}})");
}

}  // namespace
}  // namespace qz::test
