/*
 * Runs the park with three low experience thresholds and watches what is announced as levels are
 * gained, then checks which shop items count as new. Both parts remember what has been told or
 * seen until kWillReboot makes them forget it. Saves are written before a test first touches the
 * game, so that its first start reads them.
 */
#include <cmath>

#include "support/BuildingsFixture.hpp"
#include "taffyton/common/Signals.hpp"

namespace taffyton::test {
namespace {

class Progression : public BuildingsFixture {
protected:
    Progression() { options.game.tuningOverride = R"({"Gameplay": {"expLevels": [5, 20, 25]}})"; }

    const BuildingConfig& item(std::string_view id) { return *game().catalog.find(id); }
};

TEST_F(Progression, EachLevelGainedIsAnnouncedOnceAndAgainAfterAReboot) {
    saveBuilding("gingerbread_house", kLeftPlot);
    saveBuilding("lollipop_wheel", kRightPlot);
    std::vector<int> announced;
    const auto listener =
        context().bus.registerListener(kPlayerLevelUp, [&](int level) { announced.push_back(level); });

    // Placing the ride announces nothing. The levels 3 and 4 come with accept().
    const int ride = place("licorice_carousel");
    EXPECT_EQ(driver().state().level, 2);
    EXPECT_EQ(game().experience.getAmounts().amountToNextLevel, 20);
    EXPECT_THAT(announced, testing::IsEmpty());

    accept(ride);
    EXPECT_THAT(announced, testing::ElementsAre(3, 4));
    EXPECT_EQ(dismissPopup(), "Screens.Popups.XPLevelUpPopup");
    // Three thresholds make four levels, so at level 4 there is no next amount.
    EXPECT_TRUE(std::isinf(game().experience.getAmounts().amountToNextLevel));
    context().bus.notify(kUpdateExperience, std::nullopt);
    EXPECT_THAT(announced, testing::SizeIs(2));

    // The reboot signal clears what was announced, so the same update that was silent before now
    // tells 2, 3 and 4 again.
    context().bus.notify(kWillReboot);
    context().bus.notify(kUpdateExperience, std::nullopt);
    EXPECT_THAT(announced, testing::ElementsAre(3, 4, 2, 3, 4));
}

TEST_F(Progression, ItemsUpToTheNextLevelAreNewUntilSeenAndAgainWhenUnlocked) {
    saveBuilding("gingerbread_house", kLeftPlot);
    for (const std::string_view id :
         {"stand_cottoncandy", "stand_hotdog", "stand_icecream", "stand_balloon"}) {
        EXPECT_TRUE(game().newStandAlert.check());
        EXPECT_TRUE(game().newStandAlert.markSeen(item(id)));
    }
    restart();
    EXPECT_FALSE(game().newStandAlert.check());
    EXPECT_TRUE(game().newBuildingAlert.check());

    buy("lollipop_wheel", kRightPlot);
    // True means that the item was still new. This stand was marked in the loop above, so the
    // purchase must have made it new again, while the hotdog stand stays seen.
    EXPECT_TRUE(game().newStandAlert.markSeen(item("stand_icecream")));
    EXPECT_FALSE(game().newStandAlert.markSeen(item("stand_hotdog")));

    context().bus.notify(kWillReboot);
    EXPECT_EQ(readSave(NewItemAlert::kStandsFile), "{}");
}

TEST_F(Progression, ADamagedEntryOfASeenFileCostsOnlyItself) {
    documents.write(std::string(NewItemAlert::kStandsFile), R"({"stand_hotdog": true, "stand_soda": [1]})");
    EXPECT_FALSE(game().newStandAlert.markSeen(item("stand_hotdog")));
    EXPECT_TRUE(game().newStandAlert.markSeen(item("stand_soda")));
    EXPECT_THAT(takeErrors(), testing::SizeIs(1));
}

}  // namespace
}  // namespace taffyton::test
