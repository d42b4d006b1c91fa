/*
 * Reboots a finished park into a new world and checks that the player ends up with either the
 * whole old park or the whole new one. Most tests start from the same seeded park, go through the
 * explanation and the choice of a world, and then compare castle, balances, buildings and clocks
 * with one of two fixed pictures. Restarts in between show what was saved, and damaged settings
 * and interrupted writes show what a start makes of them.
 */
#include <fmt/format.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/PopupsFixture.hpp"
#include "taffyton/config/SettingsKeys.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/popups/RebootUniversePopup.hpp"

namespace taffyton::test {
namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;

// The buttons lead to worlds 1, 2 and 3 in this order. The one for the world the player is in is
// not offered, so the tests, which start in world 2, find no pancake.
constexpr std::string_view kCandy = "bt_restartcandy_notpressed";
constexpr std::string_view kPancake = "bt_restartpancake_notpressed";
constexpr std::string_view kIceCream = "bt_restarticecream_notpressed";

class Reboot : public PopupsFixture {
protected:
    Reboot() {
        // The base fixture's own prepare is copied into the lambda before options.prepare is
        // replaced, so that it still runs. The hook goes first, which lets a test change the saves
        // before the game reads them.
        options.prepare = [this, prepare = options.prepare](engine::Engine& engine) {
            if (beforeStart) beforeStart();
            prepare(engine);
        };
    }

    /// A finished park in the second world.
    void explain() {
        // Taken before the ride is saved, since a new park must come back to this number.
        seedSize = game().savedBuildings.len();
        ride = saveBuilding("swing_pie", kLeftPlot, BuildingState::Building);
        context().settings.write(kCentralBuildingIndex, 2);
        setBalance({kCentralBuildingLevel, kMaxCastleLevel});
        setBalance(coins(777'777));
        park();
        game().navigator.showStartOver();
        settle();
    }

    bool rideHasClock() {
        return game().buildingClocks.get(1).clocks.getClock(fmt::format("productive-{}", ride)).has_value();
    }

    // The ride was the last building saved, so its id is also the number of saved buildings.
    void expectOldPark() {
        EXPECT_EQ(game().castle.world(), 2);
        EXPECT_EQ(game().castle.level(), kMaxCastleLevel);
        EXPECT_EQ(balance(), 777'777);
        EXPECT_EQ(balance(kCreditHardCurrency), 25);
        EXPECT_EQ(game().savedBuildings.len(), ride);
        EXPECT_TRUE(rideHasClock());
    }
    // Fits a move from world 2 by the ice cream button only; tests that choose candy check world 1
    // themselves. The hard currency is the 25 the player had plus the gift of 100, and the old
    // coins give way to 1000.
    void expectNewPark() {
        EXPECT_EQ(game().castle.world(), 3);
        EXPECT_EQ(game().castle.level(), 1);
        EXPECT_EQ(balance(), 1000);
        EXPECT_EQ(balance(kCreditHardCurrency), 125);
        EXPECT_EQ(balance(kAmountReboots), 1);
        EXPECT_EQ(game().savedBuildings.len(), seedSize);
        EXPECT_FALSE(rideHasClock());
        EXPECT_FALSE(pendingOffer(context().settings));
        EXPECT_EQ(context().settings.read(kRebootInProgress), nullptr);
    }

    std::function<void()> beforeStart;
    int seedSize = 0;
    int ride = 0;
};

TEST_F(Reboot, TheOfferCanBeTurnedDown) {
    // A fraction that shows up careless rounding: 0.29 * 100 is slightly under 29 in a double, and
    // cutting it off would promise 28%.
    options.game.tuningOverride = R"({"RebootUniverse": {"SCProductionBonusFraction": 0.29}})";
    explain();
    EXPECT_TRUE(shows("gain 100 gems"));
    EXPECT_TRUE(shows("by 29% forever!"));
    choose("Not now!");
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_FALSE(pendingOffer(context().settings));
    expectOldPark();
}

TEST_F(Reboot, TheChoiceOutlastsTheBackKeyAndARestartAndThenStartsANewPark) {
    explain();
    choose("Let's Go!");
    goBack();
    ASSERT_THAT(openPopups(), ElementsAre("RebootUniverseChoicePopup"));
    EXPECT_FALSE(offers(kPancake));
    // A copy, because the position is needed after the restart and after the button may have gone.
    const auto candy = *driver().state().button(kCandy);

    restart();
    expectOldPark();
    ASSERT_TRUE(offers(kCandy));
    EXPECT_EQ(driver().state().button(kCandy)->x, candy.x);

    driver().tapButton(kIceCream);
    // A second tap, at the remembered place of another button, must not change the choice already
    // made: world 3 is still expected.
    driver().tap({candy.x, candy.y});
    settle();
    expectNewPark();
    EXPECT_TRUE(popups().isEmpty());
    EXPECT_EQ(context().park.all().size(), 1U);
    EXPECT_THAT(analytics->hits, IsSupersetOf({"Game Progression/Rebooted Universe / Amount of reboots/1",
                                               "Game Progression/Reboot Universe Choice/Ice Cream Skelter",
                                               "HC Distribution/Reboot Universe/100/100"}));
    restart();
    expectNewPark();
}

TEST_F(Reboot, TheLastUpgradeLeadsByTouchThroughTheClosingNewsToAnotherWorld) {
    saveBuilding("gingerbread_house", kLeftPlot);
    context().settings.write(kCentralBuildingIndex, 2);
    // One level short of the top, so that a single upgrade completes the park.
    setBalance({kCentralBuildingLevel, kMaxCastleLevel - 1});
    setBalance(coins(1'000'000));
    tap(kCastle);
    settle();
    tap(*park().selection().buildingHud()->actionButton());
    goBack();
    jump(kYear);
    tap(kCastle);
    settle();
    choose("Wow!");
    EXPECT_TRUE(shows("The park is complete!"));
    choose("Check\nBonus!");
    choose("Let's Go!");
    ASSERT_THAT(openPopups(), ElementsAre("RebootUniverseChoicePopup"));
    EXPECT_FALSE(offers(kPancake));

    // The choice has to come back by itself, with no tap on the castle or on the news.
    restart();
    ASSERT_THAT(openPopups(), ElementsAre("RebootUniverseChoicePopup"));
    choose(kCandy);
    EXPECT_EQ(game().castle.world(), 1);
    EXPECT_EQ(game().castle.level(), 1);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(balance(kAmountReboots), 1);
    EXPECT_TRUE(popups().isEmpty());
}

TEST_F(Reboot, TheWhiteOutTakesEveryTouchUntilTheNewParkIsUncovered) {
    explain();
    choose("Let's Go!");
    driver().tapButton(kCandy);
    driver().wait(650);  // into the white-out
    EXPECT_TRUE(touchesLocked());
    tap(kCastle);
    driver().wait(400);
    EXPECT_FALSE(building(kCastle).selectedMode());

    ASSERT_TRUE(driver().waitUntil([this] { return !touchesLocked(); }, 9000));
    EXPECT_EQ(game().castle.world(), 1);
    // The same tap as before now selects the castle, which shows that the earlier one was held
    // back and did not simply miss.
    tap(kCastle);
    EXPECT_TRUE(building(kCastle).selectedMode());
}

TEST_F(Reboot, AKillBetweenAnyTwoWritesLeavesTheChoicePendingOrTheNewPark) {
    namespace fs = std::filesystem;
    options.device = *engine::DeviceInfo::preset("simulator");  // where every save is a file
    game().buildingClocks.clearAll();                           // so that each set has one
    explain();
    choose("Let's Go!");

    // A save takes effect when it is renamed, so these are all the states that a kill can leave.
    const support::TempDirectory kills;
    int count = 0;
    const auto keepDisk = [&] { fs::copy(documents.path(), kills.path() / std::to_string(count++)); };
    // Copies the documents at each rename and returns 0, so the game's own writes go on
    // undisturbed. With the copy made after the tap, n renames give n + 1 states.
    driver().engine().files.setFaultInjector([&](engine::FileOperation operation, const fs::path&) {
        if (operation == engine::FileOperation::Rename) keepDisk();
        return 0;
    });
    driver().tapButton(kIceCream);
    driver().engine().files.setFaultInjector({});
    keepDisk();

    int kill = 0;
    // Reads kill by reference, so each restart in the loop below begins from the next copied
    // state.
    beforeStart = [&] {
        for (const auto& file : fs::directory_iterator(documents.path())) fs::remove_all(file);
        fs::copy(kills.path() / std::to_string(kill), documents.path());
    };
    int pending = 0;
    for (; kill < count; ++kill) {
        SCOPED_TRACE(kill);
        driver().crashAndRestart();
        park();
        // There is no third outcome: a start that finds the offer gone must show a new park
        // complete in every respect.
        if (pendingOffer(context().settings)) {
            ++pending;
            expectOldPark();
        } else {
            expectNewPark();
        }
    }
    // Both branches must have been taken, the second more than five times, or the loop would have
    // proved little about kills between writes.
    EXPECT_GT(pending, 0);
    EXPECT_GT(count - pending, 5);
}

TEST_F(Reboot, AnOfferOfNoKnownWorldIsReportedDroppedAndTold) {
    context().settings.write(kDuringRebootUniverseChoice, qz::decodeJson("[2, 9]"));
    park();
    // Its last good generation has no offer: the player hears that part of the settings is lost, and is
    // offered nothing.
    const auto told = [&] {
        return std::ranges::any_of(driver().state().texts, [](const auto& text) {
            return text.text == "Part of your settings could not be read, and is lost.";
        });
    };
    EXPECT_TRUE(driver().waitUntil(told, 3000));
    driver().wait(1000);
    driver().back();
    // A single back key has to be enough, so a second popup behind the notice would fail here.
    EXPECT_TRUE(driver().waitUntil([&] { return popups().isEmpty(); }, 3000)) << "more than the notice";
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("there is no world 9")));
}

TEST_F(Reboot, ASettingOfAValueThatItsReadersCannotTakeIsReportedAndNeverRebootsPaysOrDeletes) {
    explain();
    choose("Not now!");
    // Negative, zero, fractional, too large and of the wrong type. The number 1 itself is left
    // out; it appears only as a string and inside an array.
    for (const char* note : {"-1", "0", "0.5", "2", "1e9", "\"1\"", "[1]"}) {
        SCOPED_TRACE(note);
        context().settings.write(kRebootInProgress, qz::decodeJson(note));
        restart();
        expectOldPark();
        EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("'kRebootInProgress'")));
        driver().restart();  // which saves the settings without it
        park();
        EXPECT_THAT(takeErrors(), testing::IsEmpty());
    }

    const int world = game().castle.world();
    context().settings.write(kCentralBuildingIndex, 7);
    restart();
    EXPECT_EQ(game().castle.world(), world);  // from the settings' last good generation
    EXPECT_EQ(game().savedBuildings.len(), ride);
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("there is no world 7")));

    // A start would otherwise run the migrations a billion times.
    const qz::Json version = *context().settings.read("QZVersionNumber");
    // The version was read before this write, so it can be compared with what the restart falls
    // back to.
    context().settings.write("QZVersionNumber", -1'000'000'000);
    restart();
    EXPECT_THAT(takeErrors(), ElementsAre(testing::HasSubstr("there is no data version")));
    EXPECT_EQ(*context().settings.read("QZVersionNumber"), version);
    EXPECT_EQ(balance(), 777'777);
}

}  // namespace
}  // namespace taffyton::test
