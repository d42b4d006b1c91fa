/*
 * Takes a timed offer through its life: start, discount, purchase, end, waiting period and restart
 * of the app. The fixture builds the manager on first use from a single weekend offer, whose
 * callbacks write to heard and whose condition and trigger read two flags. Time moves in two ways:
 * skipWallClock or restartAway shifts the real-world clock, and advance lets the running engine
 * notice it. Tests that need another version, length or catalogue build a manager of their own.
 */
#include "qzkivolibrary/economy/QZOffersManager.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/economy/QZProductsDB.hpp"
#include "qzkivolibrary/economy/QZShop.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

// In seconds, as skipWallClock and restartAway take it. Offer lengths are given in hours, while
// advance and setClock take milliseconds.
constexpr double kHour = 3600;

struct QZOffersManagerTest : LibraryFixture {
    QZOffersManagerTest() {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"gems", 100}}; };
        config.products = [](const QZTagsManager&) {
            return QZProductsConfig{
                {"bundle",
                 {.purchaseCredits = {{"coins", 500}},
                  .chargeCredits = CreditList{{"gems", 30}},
                  .consumable = true}},
                {"cheap bundle",
                 {.purchaseCredits = {{"coins", 500}},
                  .chargeCredits = CreditList{{"gems", 10}},
                  .consumable = true}},
            };
        };
    }

    /// A six-hour run whose first two hours sell the cheap bundle.
    OfferConfig weekend() {
        // The products are looked up in the current library, so a configuration must be made
        // afresh after a restart. The lambdas read the flags through this at each call, which lets
        // a test change the answer during a run.
        return {
            .version = 3.0,
            .duration = 6,
            .delay = 24,
            .conditions = {[this](const QZOffer&) { return conditionHolds; }},
            .triggers = {[this](const QZOffer&) { return triggerHolds; }},
            .product = library().products.getProduct("bundle"),
            .discount =
                OfferDiscount{
                    .value = 66, .product = library().products.getProduct("cheap bundle"), .duration = 2},
            .onStart = [this](QZOffer&) { heard.push_back("start"); },
            .onStop = [this](QZOffer&) { heard.push_back("stop"); },
            .onDidBuy = [this](QZOffer&) { heard.push_back("bought"); },
        };
    }

    QZOffersManager& manager() {
        // Building the manager has effects of its own, such as stopping a run that ended while the
        // app was closed. It therefore waits until a test asks for it.
        if (!manager_) {
            manager_.emplace(core(), library().tableToDisk, library().shop,
                             OffersConfig{.offersPriority = {"weekend"},
                                          .offersConfig = {{"weekend", weekend()}},
                                          .clock = {.filename = "offerclocks.json",
                                                    .notificationsPrefix = {"offers", "clock"}},
                                          .saveFile = {"offers.json"}});
        }
        return *manager_;
    }
    QZOffer& offer() { return manager().offer("weekend"); }
    void restartAway(double seconds) {
        // The manager uses the library's shop and storage, so it must go before the library is
        // replaced. Its destruction also saves clocks that were left for later.
        manager_.reset();
        restart(seconds);
    }
    // Gives "null" when no record has been written.
    std::string saved() { return library().tableToDisk.read({"offers.json"}).value_or(Json()).dump(); }

    bool conditionHolds = true;
    bool triggerHolds = true;
    std::vector<std::string> heard;
    // Declared last and so destroyed first among these members, while the flags and the list its
    // callbacks use still exist.
    std::optional<QZOffersManager> manager_;
};

TEST_F(QZOffersManagerTest, ARunStartsAtADiscountAndEndsAfterItsHours) {
    EXPECT_THAT(manager().checkForActiveOffers(), ElementsAre(&offer()));
    EXPECT_THAT(heard, ElementsAre("start"));
    EXPECT_EQ(offer().getOfferedProduct()->name, "cheap bundle");
    EXPECT_TRUE(offer().getDiscount()->active);
    EXPECT_TRUE(offer().discountActive());
    EXPECT_EQ(std::get<double>(offer().getCurrentVersion()), 3);

    skipWallClock(kHour);
    advance(1000);
    // One of the discount's two hours is left, in milliseconds, while the run's remaining five
    // hours are counted in seconds.
    EXPECT_NEAR(*offer().getDiscount()->remainingTime, kHour * 1000, 2000);
    EXPECT_NEAR(offer().remainingSeconds(), 5 * kHour, 2);

    // Now 2.5 hours in: the two-hour discount is over, and the six-hour run goes on at the full
    // product.
    skipWallClock(1.5 * kHour);
    advance(1000);
    EXPECT_EQ(offer().getOfferedProduct()->name, "bundle");
    EXPECT_FALSE(offer().getDiscount()->remainingTime.has_value());
    EXPECT_FALSE(offer().discountActive());

    // At 6.5 hours the run is past its end, and the following tick stops it.
    skipWallClock(4 * kHour);
    advance(1000);
    EXPECT_FALSE(offer().active());
    EXPECT_THAT(heard, ElementsAre("start", "stop"));
    EXPECT_THAT(manager().checkForActiveOffers(), IsEmpty()) << "the delay has not passed";
    // The 24-hour delay counts from the end of the last run.
    skipWallClock(24 * kHour);
    EXPECT_THAT(manager().checkForActiveOffers(), SizeIs(1));
}

TEST_F(QZOffersManagerTest, BuyingTheDiscountEndsTheRunAndIsRemembered) {
    manager().checkForActiveOffers();
    offer().buy();
    // The cheap bundle was sold: 100 - 10 = 90 gems, where the full one would have left 70.
    EXPECT_EQ(encodeJson(library().credits.balances()), R"({"coins":500,"gems":90})");
    EXPECT_FALSE(offer().active());
    // A purchase ends the run without calling onStop.
    EXPECT_THAT(heard, ElementsAre("start", "bought"));
    EXPECT_FALSE(manager().realWorldClocks().getClock("weekend").has_value());
    EXPECT_EQ(std::get<double>(*offer().getLastVersionPurchased()), 3);
    // A run ended by a purchase leaves no lastTimeOffered, unlike one that runs out.
    EXPECT_EQ(saved(), R"({"weekend":{"lastVersionOffered":3,"purchaseHistory":[{"version":3}]}})");
}

TEST_F(QZOffersManagerTest, ARunThatEndsWhileTheAppIsClosedStopsAtTheNextStart) {
    manager().checkForActiveOffers();
    restartAway(3 * kHour);
    EXPECT_TRUE(offer().active()) << "found running again";
    // Three hours in, the run has outlived its two-hour discount, so the full product is on offer.
    EXPECT_EQ(offer().getOfferedProduct()->name, "bundle");
    heard.clear();

    restartAway(4 * kHour);
    // Seven hours after the start, merely building the manager stops the run; no check for offers
    // is needed.
    manager();
    EXPECT_THAT(heard, ElementsAre("stop"));
    EXPECT_FALSE(offer().active());
    EXPECT_THAT(saved(), HasSubstr("lastTimeOffered"));
}

TEST_F(QZOffersManagerTest, AClockLeftToBeSavedLaterIsSavedWhenTheManagerGoes) {
    manager().realWorldClocks().setClock("reminder", 2 * kHour * 1000, Save::Later);
    restartAway(kHour);
    const auto clock = manager().realWorldClocks().getClock("reminder");
    ASSERT_TRUE(clock.has_value());
    // The clock was set in milliseconds, but its start and end are kept in seconds.
    EXPECT_DOUBLE_EQ(clock->endTime - clock->startTime, 2 * kHour);
}

TEST_F(QZOffersManagerTest, AFailingConditionStopsARunAndATriggerDoesNot) {
    manager().checkForActiveOffers();
    // Triggers matter only for starting a run, whereas conditions are asked again while it lasts.
    triggerHolds = false;
    advance(1000);
    EXPECT_TRUE(offer().active());
    conditionHolds = false;
    advance(1000);
    EXPECT_FALSE(offer().active());
    EXPECT_THAT(heard, ElementsAre("start", "stop"));
}

TEST_F(QZOffersManagerTest, ANewVersionRunsAgainAtOnce) {
    manager().checkForActiveOffers();
    conditionHolds = false;
    // This check stops the run, so version 3 now has its 24-hour delay ahead of it.
    manager().checkForActiveOffers();
    restartAway(60);
    conditionHolds = true;
    // Built by hand, because manager() would configure version 3 again. Only a minute has passed,
    // so the run below owes its start to the new version and not to the delay.
    manager_.emplace(
        core(), library().tableToDisk, library().shop,
        OffersConfig{.offersPriority = {"weekend"},
                     .offersConfig = {{"weekend",
                                       [&] {
                                           OfferConfig next = weekend();
                                           next.version = 4.0;
                                           return next;
                                       }()}},
                     .clock = {.filename = "offerclocks.json", .notificationsPrefix = {"offers", "clock"}},
                     .saveFile = {"offers.json"}});
    EXPECT_THAT(manager().checkForActiveOffers(), SizeIs(1));
}

TEST_F(QZOffersManagerTest, AnOfferOfNoLengthEndsInsideItsOwnStart) {
    manager_.emplace(core(), library().tableToDisk, library().shop,
                     OffersConfig{.offersPriority = {"flash"},
                                  .offersConfig = {{"flash",
                                                    [&] {
                                                        OfferConfig flash = weekend();
                                                        flash.duration = 0;
                                                        return flash;
                                                    }()}},
                                  .clock = {.notificationsPrefix = {"offers", "clock"}}});
    EXPECT_THAT(manager().checkForActiveOffers(), IsEmpty());
    // The stop is heard first because a run of zero hours is already over before onStart is
    // called.
    EXPECT_THAT(heard, ElementsAre("stop", "start"));
}

TEST_F(QZOffersManagerTest, ADamagedRecordIsReportedAndReadAsNew) {
    // The history is a number where a list belongs. It is written before the first call to
    // manager(), so the manager meets it when it loads its records.
    library().tableToDisk.write(Json::parse(R"({"weekend":{"purchaseHistory":7}})"), {"offers.json"});
    EXPECT_THAT(manager().checkForActiveOffers(), SizeIs(1));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("offers.json")));
    EXPECT_FALSE(offer().getLastVersionPurchased().has_value());
}

// A catalogue on the data database gives out a new record at each look-up.
TEST_F(QZOffersManagerTest, AnOfferKnowsItsProductByNameWhateverRecordTheShopSells) {
    QZProductsDB catalogue(engine(), library().db, core().errors, library().credits);
    QZShop shop(core(), library().credits, catalogue, library().i18n);
    catalogue.createDB({{"bundle", {.chargeCredits = CreditList{{"gems", 30}}, .consumable = true}}});
    OfferConfig onDatabase = weekend();
    // This record and the one bought below come from separate look-ups and are different objects,
    // so only the name can link them.
    onDatabase.product = catalogue.getProduct("bundle");
    QZOffersManager offers(core(), library().tableToDisk, shop,
                           OffersConfig{.offersPriority = {"weekend"},
                                        .offersConfig = {{"weekend", std::move(onDatabase)}},
                                        .clock = {.notificationsPrefix = {"offers", "clock"}},
                                        .saveFile = {"offers.json"}});
    offers.checkForActiveOffers();
    // The discount is running and the cheap bundle is on offer, yet buying the full product also
    // counts as buying the offer.
    shop.buy(catalogue.getProduct("bundle"));
    EXPECT_THAT(heard, ElementsAre("start", "bought"));
    EXPECT_FALSE(offers.offer("weekend").active());
    EXPECT_EQ(std::get<double>(*offers.offer("weekend").getLastVersionPurchased()), 3);
}

TEST_F(QZOffersManagerTest, AClockSetBackLengthensNeitherARunNorTheWaitAfterIt) {
    manager().checkForActiveOffers();  // while the clock is two days ahead
    // The saved start now lies 48 hours in the future. Taken as it stands, it would leave 48 + 6 =
    // 54 hours to run.
    restartAway(-48 * kHour);
    EXPECT_TRUE(offer().active());
    EXPECT_NEAR(offer().remainingSeconds(), 6 * kHour, 5) << "the run starts again from now";
    EXPECT_TRUE(offer().getDiscount()->active);
    skipWallClock(6 * kHour);
    advance(1100);
    EXPECT_FALSE(offer().active());
    EXPECT_THAT(heard, ElementsAre("start", "stop"));

    // The end of the run now lies two days ahead, which would stretch the wait to 48 + 24 = 72
    // hours.
    restartAway(-48 * kHour);
    // The manager must be built before the clock moves on, so that it sees the setback and counts
    // the delay from here.
    manager();
    skipWallClock(24 * kHour + 1);
    EXPECT_THAT(manager().checkForActiveOffers(), ElementsAre(&offer())) << "after its delay, not three days";
}

// The check has to depend on a template parameter: there a missing delay makes the concept false,
// while outside a template it would be a compile error.
template <class Config>
concept BuildsWithoutDelay = requires {
    Config{.version = 1.0, .duration = 1};
};
static_assert(!BuildsWithoutDelay<OfferConfig>, "an offer's delay has no default");
// The counterpart shows that the delay alone makes the difference, as the other fields are given
// in the same way.
static_assert(requires { OfferConfig{.version = 1.0, .duration = 1, .delay = 2}; });

}  // namespace
}  // namespace qz::test
