/*
 * Runs a QZPromo against a loopback HTTP server and checks what the player is offered, what is
 * bought and what is stored. A test sets the reply with answer(), then calls promo(), which builds
 * the object on first use and waits for its download; a later resume() brings another. The reply
 * is shared with the server's handler, so both take the mutex around it. Alerts are read from the
 * engine and answered by tapping their buttons.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <mutex>
#include <optional>
#include <string>

#include "ServicesFixture.hpp"
#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/services/backend/QZPromo.hpp"
#include "support/LoopbackServer.hpp"

namespace qz::test {
namespace {

using namespace testing;

// The inline product further down spells this name out in its JSON, so a change here has to be
// made there too.
constexpr std::string_view kGems = "kCreditHardCurrency";
constexpr std::string_view kCoins = "kCreditSoftCurrency";

/// A game with a gem pack in its catalogue, and a promotions server that answers what the test says.
struct QZPromoTest : ServicesFixture {
    // The player starts with 0 gems and 1000 coins, and the pack gives 10 gems for 300 coins, so
    // one purchase leaves 10 and 700.
    QZPromoTest() {
        config.credits = [](const QZTagsManager&) {
            return QZCreditsConfig{{std::string(kGems), 0}, {std::string(kCoins), 1000}};
        };
        config.products = [](const QZTagsManager&) {
            return QZProductsConfig{
                {"kGemPack", Product{.purchaseCredits = {{std::string(kGems), 10}},
                                     .chargeCredits = CreditList{{std::string(kCoins), 300}},
                                     .consumable = true}}};
        };
    }

    // Body and status change under one lock, so the handler can't pair a new body with an old
    // status. Call it before promo() or resume(), which fetch the document.
    void answer(std::string body, int code = 200) {
        const std::scoped_lock lock(mutex);
        document = std::move(body);
        status = code;
    }

    // The first call downloads, so the reply must be set beforehand. Waiting here lets a test look
    // at the alert straight after.
    QZPromo& promo() {
        if (!promo_) {
            promo_.emplace(engine(), library().tableToDisk, library().products, library().shop,
                           QZPromoConfig{server.url("/promotions")});
            awaitAnswers();
        }
        return *promo_;
    }
    // The promo is built from parts of the library, so it is handed over for the restart; call
    // promo() afterwards to have one again.
    void restartGame() { restartWithout(promo_); }
    // Coming back to the front makes the promo download again, which is how the tests get a second
    // offer without a restart.
    void resume() {
        engine().notify(engine::ApplicationEvent::Suspend);
        engine().notify(engine::ApplicationEvent::Resume);
        awaitAnswers();
    }
    std::optional<std::string> alertMessage() {
        const auto* alert = engine().alerts.current();
        return alert ? std::optional(alert->message) : std::nullopt;
    }
    // The first button is the refusing one. An alert must be showing, as front() on an empty list
    // is undefined.
    void dismiss() { choose(engine().alerts.buttons().front().label); }
    double gems() { return library().credits.getCredits(kGems); }

    std::mutex mutex;
    std::string document;
    int status = 200;
    int downloads = 0;
    // Declared after the fields its handler uses, so they exist before the first request and
    // outlive the server.
    support::LoopbackServer server{[this](httplib::Server& routes) {
        routes.Get("/promotions", [this](const httplib::Request&, httplib::Response& response) {
            const std::scoped_lock lock(mutex);
            ++downloads;
            response.status = status;
            response.set_content(document, "application/json");
        });
    }};

private:
    // As the last member it is destroyed first, while the server it talks to still runs.
    std::optional<QZPromo> promo_;
};

TEST_F(QZPromoTest, AnAcceptedPromotionBuysItsProductThroughTheShop) {
    answer(
        R"({"InitPromotion": {"id": "gems1", "product": "kGemPack", "alertText": "Ten gems for 300 coins!"}})");
    promo();
    ASSERT_EQ(alertMessage(), "Ten gems for 300 coins!");
    // The document names neither a title nor buttons, so these are the defaults.
    EXPECT_EQ(engine().alerts.current()->title, "Special Offer");
    EXPECT_THAT(engine().alerts.buttons(), ElementsAre(Field(&engine::Alerts::Button::label, "No, thanks."),
                                                       Field(&engine::Alerts::Button::label, "Yes!")));

    choose("Yes!");
    EXPECT_EQ(gems(), 10);
    EXPECT_EQ(library().credits.getCredits(kCoins), 700);
}

TEST_F(QZPromoTest, AnInlineProductJoinsTheCatalogueAndEachLimitHoldsAcrossRuns) {
    answer(R"({"InitPromotion": {"id": "starter", "limit": 2, "alertText": "Starter pack",
                                  "acceptButton": "Sure", "refuseButton": "Nope",
                                  "product": {"name": "kStarter", "consumable": false,
                                              "purchaseCredits": [{"name": "kCreditHardCurrency", "quantity": 3}],
                                              "chargeCredits": []}}})");
    promo();
    ASSERT_EQ(alertMessage(), "Starter pack");
    choose("Nope");
    // The inline product stays in the catalogue even though the offer was refused.
    EXPECT_NE(library().products.getProduct("kStarter"), nullptr);

    resume();
    ASSERT_EQ(alertMessage(), "Starter pack");
    choose("Sure");
    // The second showing is accepted: 3 gems for an empty charge list.
    EXPECT_EQ(gems(), 3);

    restartGame();
    promo();
    // A refusal uses up a showing just as a purchase does, so 1 + 1 reaches the limit of 2, and
    // the stored count carries that over the restart.
    EXPECT_EQ(alertMessage(), std::nullopt) << "shown twice already";
    EXPECT_EQ(library().tableToDisk.read({std::string(QZPromo::kFileName)}),
              Json({{"starter", {{"showCount", 2}}}}));
}

TEST_F(QZPromoTest, WithoutALimitItIsShownAtEveryDownloadAndOneIdCountsForAllItsTags) {
    answer(R"({"InitPromotion": {"id": "always", "limit": -1, "product": "kGemPack", "alertText": "Again"},
               "Other": {"id": "always", "limit": 3, "product": "kGemPack", "alertText": "Other"}})");
    promo();
    // Each pass refuses one showing and fetches the next, so the loop ends with the fourth alert
    // up: one download from promo() and three from resume().
    for (int download = 0; download < 3; ++download) {
        ASSERT_EQ(alertMessage(), "Again") << download;
        dismiss();
        resume();
    }
    ASSERT_EQ(alertMessage(), "Again");
    dismiss();
    promo().displayPromo("Other");
    EXPECT_EQ(alertMessage(), std::nullopt) << "'always' was shown four times, past the other tag's limit";
    EXPECT_EQ(downloads, 4);
}

TEST_F(QZPromoTest, AFailedOrDamagedDocumentChangesNothing) {
    answer(R"({"InitPromotion": {"id": "gems", "limit": -1, "product": "kGemPack", "alertText": "Gems"}})");
    promo();
    // Closes the first offer, so that an alert seen later must come from a later download.
    dismiss();

    // An error page, even one that reads as JSON, is no document.
    answer(R"({"InitPromotion": {"id": "page", "limit": -1, "product": "kGemPack", "alertText": "Error"}})",
           500);
    resume();
    EXPECT_EQ(alertMessage(), std::nullopt);
    // An empty body counts as a failure even with status 200: not even the earlier promotion is
    // offered again.
    answer("", 200);
    resume();
    EXPECT_EQ(alertMessage(), std::nullopt);

    // Text that is no JSON adds nothing, but the promotion of the last good document is offered again.
    answer("<html>sorry</html>");
    EXPECT_THAT(printedBy([&] { resume(); }), HasSubstr("not a JSON object"));
    EXPECT_EQ(alertMessage(), "Gems");
    dismiss();
}

TEST_F(QZPromoTest, EntriesThatCannotBeOfferedAreSkippedWithAWarning) {
    answer(R"({"InitPromotion": {"product": "kGemPack", "alertText": "No id"},
               "Ghost": {"id": "ghost", "product": "kNoSuchPack", "alertText": "Ghost"},
               "Broken": {"id": "broken", "product": {"purchaseCredits": 5}},
               "Good": {"id": "good", "product": "kGemPack", "alertText": "Good"}})");
    const std::string printed = printedBy([&] { promo(); });
    EXPECT_THAT(printed, HasSubstr("'InitPromotion': it has no id"));
    EXPECT_THAT(printed, HasSubstr("'Ghost': the catalogue has no product kNoSuchPack"));
    EXPECT_THAT(printed, HasSubstr("'Broken'"));
    // One entry lacks an id, one names an unknown product and one has a number where a credit list
    // belongs. Each is dropped alone, without costing the good one its place.
    EXPECT_THAT(promo().promotions(), ElementsAre(Key("Good")));
    // Only InitPromotion is offered by itself, and that entry was dropped; "Good" would need
    // displayPromo().
    EXPECT_EQ(alertMessage(), std::nullopt);
}

TEST_F(QZPromoTest, WithoutAnAddressNothingIsAsked) {
    answer(R"({"InitPromotion": {"id": "gems", "product": "kGemPack", "alertText": "Gems"}})");
    // Built directly, as promo() would give it the server's address. The server is ready to
    // answer, so a request would show up in the count.
    const QZPromo silent(engine(), library().tableToDisk, library().products, library().shop, std::nullopt);
    step(3);
    EXPECT_FALSE(engine().http.isBusy());
    EXPECT_EQ(downloads, 0);
}

}  // namespace
}  // namespace qz::test
