#include "taffyton/buildings/CastleUpgrades.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "support/LibraryFixture.hpp"
#include "taffyton/buildings/BuildingClock.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/buildings/WorkerSupply.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Writes what the player is shown into the same log as the signals.
class LoggingNavigator final : public Navigator {
public:
    // Keeps a reference and no copy, so the log must outlive the navigator. The fixture declares
    // the log first, which means it is destroyed last.
    explicit LoggingNavigator(std::vector<std::string>& log) : log_(log) {}

    void showNotEnoughCurrency(std::string_view credit) override {
        log_.push_back("short of " + std::string(credit));
    }
    void showNotEnoughWorkers() override { log_.emplace_back("no builder"); }
    void showCastleUpgraded(int level) override {
        log_.push_back("castle upgraded " + std::to_string(level));
    }
    void showMaxLevelReached() override { log_.emplace_back("highest level"); }
    void showLevelUp(int /*level*/) override {}
    void showClosingNews() override {}
    void showStartOver() override {}
    void showRebootChoice(WorldOffer /*offer*/) override {}
    void showPaintWorkshop(Building& /*building*/) override {}
    void showNews(const NewsRecord& /*record*/) override {}
    void showSettings() override {}
    void showHowToPlay() override {}
    void showShop() override {}
    void showWorkerHouseInShop() override {}
    void showRebootChoiceUnder(const qz::Screen& /*leaving*/, WorldOffer /*offer*/) override {}
    void showShopBuildings() override {}

private:
    std::vector<std::string>& log_;
};

/// Houses that have a builder to lend, or none: the rule only asks, and touches no house.
struct Houses final : WorkerSupply {
    [[nodiscard]] bool hasFreeWorker() const override { return builderIsFree; }
    // False at the start, so a test has to free a builder before a purchase can succeed.
    bool builderIsFree = false;
};

/// The castle's rule with the library's services alone: no park, no castle on screen.
struct CastleUpgradesTest : qz::test::LibraryFixture {
    CastleUpgradesTest() {
        // The level credit begins at 1, which lets a test that builds a castle at level 2 see that
        // the castle wrote its own level there.
        config.credits = [](const qz::QZTagsManager&) {
            return qz::QZCreditsConfig{{std::string(kCreditSoftCurrency), 0},
                                       {std::string(kCentralBuildingLevel), 1}};
        };
        clocks.gameObject_start();
    }

    // The 1 before the level is the world, the same one the tests pass to castleName. The castle
    // shares the fixture's clock, navigator and houses, so a test can change those after the
    // castle is built.
    CastleUpgrades castleAt(int level) {
        return {library().credits, library().products, library().shop, bus(), houses,
                navigator,         analytics,          clock,          1,     level};
    }
    double balance() { return library().credits.getCredits(kCreditSoftCurrency); }
    void setBalance(double coins) { library().credits.setCredits(kCreditSoftCurrency, coins); }
    double savedLevel() { return library().credits.getCredits(kCentralBuildingLevel); }

    std::vector<std::string> log;
    Houses houses;
    LoggingNavigator navigator{log};
    qz::QZRealWorldClocks clocks{core(), library().tableToDisk,
                                 qz::ClockSetConfig{.filename = "central.json"}};
    BuildingClock clock{clocks, "central"};
    int starts = 0;
    // Only counts. Starting the clock is left out on purpose of this callback, so a test decides
    // by itself when a clock exists and the upgrade counts as paid.
    const std::function<void()> start = [this] { ++starts; };
};

// Each refusal must leave the coins and the start count untouched. The steps change one condition
// at a time, so the log names the condition that was missing.
TEST_F(CastleUpgradesTest, AnUpgradeIsChargedOnceAndOnlyWithABuilderAndTheCoins) {
    auto castle = castleAt(2);
    EXPECT_EQ(savedLevel(), 2) << "the level credit follows the castle";
    const double cost = castle.upgrade()->cost;
    // Ten coins more than the cost, so that a successful purchase leaves exactly 10 and a second
    // charge would show.
    setBalance(cost + 10);

    castle.buy(start);
    EXPECT_THAT(log, ElementsAre("no builder"));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(balance(), cost + 10);

    houses.builderIsFree = true;
    // One coin short, with the builder now free, so only the price can refuse the purchase.
    setBalance(cost - 1);
    log.clear();
    castle.buy(start);
    EXPECT_THAT(log, ElementsAre("short of " + std::string(kCreditSoftCurrency)));
    EXPECT_EQ(starts, 0);
    EXPECT_EQ(balance(), cost - 1);

    setBalance(cost + 10);
    log.clear();
    castle.buy(start);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(balance(), 10);
    // The castle stands at level 2, and the purchase is recorded under the name of level 3.
    EXPECT_THAT(analytics.hits, Contains(HasSubstr("Bought SC Building : " + castleName(1, 3))))
        << "the purchase is the next level's";

    // A clock tells that it has been paid: the upgrade goes on, from before a restart, without a charge.
    clock.start(60'000);
    // With no coins at all, a second charge could not go through. The start callback must still be
    // called, which raises the count to 2.
    setBalance(0);
    castle.buy(start);
    EXPECT_THAT(log, IsEmpty());
    EXPECT_EQ(starts, 2);
}

// Pins the order of a claim: the level is saved while the clock still exists, then the clock is
// cleared, then the castle's own listeners hear, and last the signal on the bus. Clearing the
// clock first would leave a moment in which neither the level nor the clock shows that the upgrade
// was paid.
TEST_F(CastleUpgradesTest, AClaimSavesTheLevelAndClearsTheClockBeforeAnyoneHearsAndTheNewsComesLater) {
    struct Case {
        int level;
        const char* shown;
    };
    // The first row is an ordinary step. The second goes from the last level but one to the
    // highest, where celebrating shows a different message.
    for (const auto& [level, shown] :
         {Case{2, "castle upgraded 3"}, Case{kMaxCastleLevel - 1, "highest level"}}) {
        SCOPED_TRACE(level);
        log.clear();
        analytics.hits.clear();
        // Built before the listeners are registered, so that the level the castle writes for
        // itself when constructed stays out of the log.
        auto castle = castleAt(level);
        // None of the 60 seconds pass before the claim, so claim() does not wait for the clock to
        // end. The caller has to know that the upgrade is complete.
        clock.start(60'000);
        // Reads the saved level and the clock inside the callback, because checks made after
        // claim() returns could not tell what a listener found at that moment.
        const auto upgraded = castle.upgraded.listen([&] {
            log.push_back("upgraded, level " + std::to_string(static_cast<int>(savedLevel())) +
                          (clock.values() ? ", clock" : ", no clock"));
        });
        // Notes whether the change was already saved when it was announced, and whether the clock
        // still existed then.
        const auto saved = bus().registerListener(
            qz::kCreditsChanged / kCentralBuildingLevel, [&](const qz::CreditChange& change) {
                log.push_back(fmt::format("level {} {}, {}", change.newValue, change.saved ? "saved" : "held",
                                          clock.values() ? "clock" : "no clock"));
            });
        const auto news = bus().registerListener(
            kCastleUpgraded, [&](int next) { log.push_back("news " + std::to_string(next)); });
        const auto experience =
            bus().registerListener(kUpdateExperience, [&] { log.emplace_back("experience"); });
        const std::string next = std::to_string(level + 1);

        // The reward is returned and not announced: the log below holds no experience entry until
        // celebrate() is called. Its quantity is the difference between the experience of the new
        // level and that of the old one.
        const Amount reward = castle.claim();
        EXPECT_EQ(castle.level(), level + 1);
        EXPECT_EQ(reward, (Amount{kExperience, castleLevelInfo(level + 1).experience -
                                                   castleLevelInfo(level).experience}));
        // Until the level is saved, the clock is the only proof of payment.
        const std::vector<std::string> claimed{"level " + next + " saved, clock",
                                               "upgraded, level " + next + ", no clock", "news " + next};
        EXPECT_EQ(log, claimed);
        // The progress hit also waits for celebrate(), so a claim alone sends nothing to
        // analytics.
        EXPECT_THAT(analytics.hits, IsEmpty());

        castle.celebrate();
        // The claim's entries stay in front, which shows that celebrate() only adds to the log and
        // repeats none of them.
        auto celebrated = claimed;
        celebrated.insert(celebrated.end(), {"experience", shown});
        EXPECT_EQ(log, celebrated);
        EXPECT_THAT(analytics.hits, ElementsAre("Game Progression/Reached Main Building Level/" + next));
    }
}

}  // namespace
}  // namespace taffyton
