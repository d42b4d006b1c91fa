#include <cmath>
#include <vector>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "support/GameFixture.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"

namespace taffyton {
namespace {

/// The tuning that the game ships with, as a new player meets it.
class ShippedTuning : public test::GameFixture {
protected:
    const BuildingConfig& kind(std::string_view id) { return *game().catalog.find(id); }
    double balance(std::string_view credit) { return context().credits.getCredits(credit); }
};

TEST_F(ShippedTuning, PaysForEverythingTheTutorialBuys) {
    // A house, a cotton candy stand, a lollipop wheel whose construction is hurried, and a castle upgrade.
    const BuildingConfig& stand = kind("stand_cottoncandy");
    const BuildingConfig& wheel = kind("lollipop_wheel");
    const Amount house = game().catalog.workerHouse().buildCost();
    ASSERT_EQ(stand.buildCost().credit, kCreditSoftCurrency);
    ASSERT_EQ(wheel.buildCost().credit, kCreditSoftCurrency);
    ASSERT_EQ(house.credit, kCreditHardCurrency);

    EXPECT_GE(balance(kCreditSoftCurrency),
              stand.buildCost().quantity + wheel.buildCost().quantity + castleLevelInfo(1).upgrade->cost);
    EXPECT_GE(balance(kCreditHardCurrency), house.quantity + std::ceil(wheel.buildHurryCost));
}

TEST_F(ShippedTuning, EachLevelNeedsWellUnderWhatCoinsCanBuyBeforeIt) {
    const std::vector<double> levels = context().tags.getTable("Gameplay").numbers("expLevels");
    ASSERT_GE(levels.size(), 11U);
    // What the tutorial builds must not raise a level in the middle of it.
    EXPECT_GT(levels.front(), kind("stand_cottoncandy").experience + kind("lollipop_wheel").experience);

    const Catalog& catalog = game().catalog;
    for (std::size_t level = 1; level <= levels.size(); ++level) {
        double reachable = 0;
        for (const auto& kinds : {catalog.rides(), catalog.stands()}) {
            for (const BuildingConfig& item : kinds) {
                if (item.unlockXPLevel <= static_cast<int>(level) &&
                    item.buildCost().credit == kCreditSoftCurrency)
                    reachable += item.experience * item.maxAmount(kMaxCastleLevel);
            }
        }
        EXPECT_LE(levels[level - 1], reachable * 0.65) << "level " << level;
        if (level > 1) {
            EXPECT_GT(levels[level - 1], levels[level - 2]) << "level " << level;
        }
    }
}

}  // namespace
}  // namespace taffyton
