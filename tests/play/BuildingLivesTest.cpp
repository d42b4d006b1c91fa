/*
 * Plays buildings through their lives, from a purchase or a seeded save to payment, breakdown and
 * repair, against a wall clock that the tests move. jump passes time while the game runs and
 * restart can pass it while the game is closed, so waiting is checked both ways. Tests keep a
 * building's unique id and look the building up anew, because the id still finds it after a
 * restart. States, balloons, coins and clock values are then compared with what the elapsed
 * seconds should give.
 */
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "support/BuildingsFixture.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"

namespace taffyton::test {
namespace {

/// The wall clock moves only when a test moves it.
class BuildingLives : public BuildingsFixture {
protected:
    // The clock is held before anything is saved, so the house's record does not depend on real
    // time.
    BuildingLives() {
        driver().holdClock();
        house = saveBuilding("gingerbread_house", kLeftPlot);
    }

    /// The building keeps its state, its balloon and the player's coins through a restart.
    void expectLasting(int uniqueId, std::string_view state, std::string_view balloon) {
        // Read once, before the restart, so that coins paid or taken by loading show up as a
        // difference.
        const double coinsBefore = balance();
        const auto expect = [&](std::string_view when) {
            SCOPED_TRACE(fmt::format("{} {}", state, when));
            EXPECT_EQ(stateOf(uniqueId), state);
            EXPECT_EQ(balloonOf(uniqueId), balloon);
            EXPECT_EQ(balance(), coinsBefore);
        };
        expect("at first");
        restart();
        expect("after a restart");
    }

    // Reads the track named state; when nothing plays on it the result is "off".
    std::string animationOf(int uniqueId) {
        const qz::TrackEntry* entry = pageOf(uniqueId).skeleton()->getCurrentAnimationData("state");
        return entry ? std::string(entry->animation.name()) : "off";
    }

    int house = 0;
};

TEST_F(BuildingLives, ARideIsBuiltOpenedStartedCollectedAndRepaired) {
    const int ride = buy("lollipop_wheel", kRightPlot);
    EXPECT_EQ(balance(), 700);
    EXPECT_EQ(driver().state().experience, 5);
    EXPECT_FALSE(building(ride).selectedMode());
    // The construction takes 30 seconds: after 29 the builder is still at work, and one more ends
    // it and frees the worker. The filling (9 and 1) and the first coins (29 and 1) are probed at
    // their limits in the same way.
    jump(29);
    expectLasting(ride, "building", "icon_builder");
    EXPECT_EQ(building(ride).position(), kRightPlot);
    EXPECT_EQ(freeWorkers(), 0);
    EXPECT_FALSE(pageOf(ride).skeleton()->isVisible());

    jump(1);
    EXPECT_EQ(freeWorkers(), 1);
    expectLasting(ride, "waitingForOpen", "icon_alert");

    tap(ride);
    EXPECT_FALSE(building(ride).selectedMode());
    EXPECT_TRUE(pageOf(ride).skeleton()->isVisible());
    jump(9);
    expectLasting(ride, "idle", "icon_time");
    jump(1);
    expectLasting(ride, "watingForStart", "icon_play");
    EXPECT_EQ(nameOf(game().savedBuildings.find(ride)->initialState), "watingForStart") << "saved so";

    tapBalloon(ride);
    EXPECT_TRUE(std::ranges::any_of(game().sounds.building.start->variants, [&](const qz::SoundPtr& sound) {
        return context().audio.isPlaying(sound);
    })) << "the start is heard";
    jump(29);
    expectLasting(ride, "producing", "");
    EXPECT_EQ(animationOf(ride), "idle");
    jump(1);
    EXPECT_EQ(balloonOf(ride), "icon_coin");
    // The coin balloon appears 30 seconds into the run, and 30 + 270 = 300 complete it.
    jump(270);
    expectLasting(ride, "waitingCollection", "icon_coin");
    EXPECT_EQ(animationOf(ride), "off");

    tap(ride);
    EXPECT_EQ(balance(), 800);
    EXPECT_EQ(stateOf(ride), "idle");

    // A breakdown costs the run, whose rest the ride then spends filling.
    jump(10);
    tap(ride);
    jump(90);
    producer(ride).setBroken();
    jump(kYear);
    expectLasting(ride, "broken", "icon_fix");
    int repairs = 0;
    const auto listener = context().bus.registerListener(kBreakCleared, [&] { ++repairs; });
    tap(ride);
    // The run of 300 broke off after 90, so 210 seconds of filling remain: still idle at 209,
    // ready one later. The 150 coins on top of the 800 are paid for the repair, not for the lost
    // run.
    jump(209);
    EXPECT_EQ(stateOf(ride), "idle");
    EXPECT_EQ(balance(), 950);
    EXPECT_EQ(repairs, 1);
    jump(1);
    EXPECT_EQ(stateOf(ride), "watingForStart");
}

// What the panel's bar is told: empty at once as a clock begins, full while the ride waits for the player.
TEST_F(BuildingLives, ARideEmptiesThePanelsBarAsEachClockBeginsAndFillsItWhileItWaits) {
    const int ride = buy("lollipop_wheel", kRightPlot);
    std::vector<std::string> bars;
    const auto listener = context().bus.registerListener(kUpdateHud, [&](Building& shown, HudUpdate update) {
        // Updates for other buildings and those without a bar value are left out, so the list
        // holds just what this ride tells the bar.
        if (&shown == &building(ride) && update.barValue)
            bars.push_back(fmt::format("{} {}", nameOf(shown.state()), *update.barValue));
    });
    jump(30);
    tap(ride);
    jump(10);
    tapBalloon(ride);
    jump(1);
    EXPECT_THAT(bars, testing::ElementsAre("waitingForOpen 1", "idle 0", "watingForStart 1", "producing 0"));
}

// A ride that waits to start has its filling behind it, also when it was saved without a clock.
TEST_F(BuildingLives, ARideSavedWaitingToStartIsReadyAgainAtOnceAfterARepair) {
    const int ride = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::WaitingForStart);
    producer(ride).setBroken();
    jump(1);
    tap(ride);
    // One second is far less than the ten of a filling, so being ready here means that no new
    // filling was begun.
    jump(1);
    EXPECT_EQ(stateOf(ride), "watingForStart");
}

TEST_F(BuildingLives, YearsAwayTakeARideOneStepAndPayForOneRun) {
    const int ride = buy("lollipop_wheel", kRightPlot);
    for (const std::string_view state : {"waitingForOpen", "watingForStart", "waitingCollection"}) {
        // Each further step needs a tap, so time alone moves the ride once and the second absence
        // finds the same state. The coins come to 1000 - 300 + 100 = 800.
        restart(50 * kYear);
        ASSERT_EQ(stateOf(ride), state);
        restart(50 * kYear);
        ASSERT_EQ(stateOf(ride), state);
        tap(ride);
    }
    EXPECT_EQ(balance(), 800);
}

TEST_F(BuildingLives, AStandIsBuiltProducesFromThenOnAndKeepsItsRunThroughABreakdown) {
    const int stand = buy("stand_cottoncandy", kRightPlot);
    jump(4);
    expectLasting(stand, "building", "icon_builder");

    // It was finished after one of these seconds, and has been selling for a twentieth of its run.
    restart(31);
    EXPECT_EQ(freeWorkers(), 1);
    expectLasting(stand, "idle", "");
    EXPECT_EQ(animationOf(stand), "idle");
    jump(120);
    tapBalloon(stand);
    // A full stand pays 100 after 600 seconds. The 30 sold during the restart and these 120 make
    // 150, a quarter of the run, hence 25.
    EXPECT_EQ(balance(), 950 + 25);
    EXPECT_EQ(balloonOf(stand), "");

    restart(50 * kYear);
    expectLasting(stand, "waitingCollection", "icon_coin");
    EXPECT_EQ(building(stand).progress()->message, "Full!");
    producer(stand).setBroken();
    jump(kYear);
    expectLasting(stand, "broken", "icon_fix");
    EXPECT_EQ(animationOf(stand), "off");

    tapBalloon(stand);
    // No time passes here, so the full run must have survived the breakdown; a ride would have
    // lost it.
    jump(0);
    EXPECT_EQ(stateOf(stand), "waitingCollection");
    EXPECT_EQ(animationOf(stand), "idle");
    tap(stand);
    // The repair pays 150 and the full run 100.
    EXPECT_EQ(balance(), 975 + 150 + 100);
    EXPECT_EQ(stateOf(stand), "idle");
}

TEST_F(BuildingLives, AStandFinishedLongAgoIsFullAndPaysTheRebootBonus) {
    const int stand = buy("stand_cottoncandy", kRightPlot);
    setBalance({kAmountReboots, 3});
    // Three hours cover both the 5 seconds of building and the 600 of the run. With three reboots
    // the 100 of a full stand becomes 175.
    restart(3 * 3600);
    tap(stand);
    EXPECT_EQ(balance(), 950 + 175);
}

TEST_F(BuildingLives, SettingTheClockBackNeverTakesCoinsNorEmptiesAFullStand) {
    const int halfFull = saveBuilding("stand_hotdog", kRightPlot);
    const int full = saveBuilding("stand_cottoncandy", kFrontPlot);
    restart();
    jump(600);
    // After 600 seconds the cotton candy stand is full while the hot dog stand is still filling.
    // Going back must leave the full one its 100 coins, and the other may pay nothing but must not
    // take any either.
    jump(-kYear);
    tap(halfFull);
    EXPECT_EQ(balance(), 1000);
    tap(full);
    EXPECT_EQ(balance(), 1100);
}

// Each clock that a building began while the wall clock was a year ahead: a ride's run, a stand's, a
// construction. Neither a start on the right time nor the clock put back while playing makes one wait longer
// than its own length, and each building stays as it was.
TEST_F(BuildingLives, ClocksBegunWithTheWallClockAheadWaitNoLongerThanThemselves) {
    const int wheel = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::WaitingForStart);
    const int stand = saveBuilding("stand_cottoncandy", kFrontPlot);
    const int built = saveBuilding("hotcocoa_cups", {0, 0}, BuildingState::Building);
    const auto expectNoLongerThanThemselves = [&](const std::map<int, std::string_view>& states) {
        for (const auto& [uniqueId, state] : states) {
            SCOPED_TRACE(fmt::format("{} in {}", building(uniqueId).id(), state));
            EXPECT_EQ(stateOf(uniqueId), state);
            const auto clock = building(uniqueId).clockValues().value();
            // What is left may not exceed the clock's whole length. A run of 300 seconds begun a
            // year ahead would otherwise wait a year and 300 seconds once the time is right again.
            EXPECT_LE(clock.endTime - clock.currentTime, clock.endTime - clock.startTime);
            EXPECT_GT(clock.endTime - clock.currentTime, 0);
        }
    };

    restart(kYear);
    tapBalloon(wheel);
    const std::map<int, std::string_view> states{{wheel, "producing"}, {stand, "idle"}, {built, "building"}};
    expectNoLongerThanThemselves(states);
    restart(-kYear);
    expectNoLongerThanThemselves(states);
    restart();
    expectNoLongerThanThemselves(states);

    restart(kYear);
    for (const int full : {wheel, stand}) {
        ASSERT_EQ(balloonOf(full), "icon_coin");
        tapBalloon(full);  // collected, and filling anew
    }
    // This time the clock goes back during play, with no restart in between that could adjust the
    // clocks on loading.
    jump(-kYear);
    expectNoLongerThanThemselves({{wheel, "idle"}, {stand, "idle"}});
}

TEST_F(BuildingLives, TheHurryPriceFallsWithTheTimeLeftAndAPausedConstructionWaits) {
    setBalance(coins(5000));
    const int ride = buy("hotcocoa_cups", kRightPlot);
    dismissPopup();
    EXPECT_EQ(building(ride).progress()->clock.hurryProductName, "Haste HCBuilding : Hot Cocoa Cups");
    // A year back must not make the wait, and with it the price, a year longer.
    jump(-kYear);
    EXPECT_EQ(building(ride).getHurryCost(), 30);
    jump(1800);
    EXPECT_EQ(building(ride).getHurryCost(), 23);
    building(ride).pauseClock();
    restart(kYear);
    EXPECT_EQ(building(ride).getHurryCost(), 23);

    building(ride).hurry();
    waitFor("the ride to be built", [&] { return stateOf(ride) == "waitingForOpen"; });
    tap(ride);
    building(ride).hurry();  // too late: this must not end the filling
    EXPECT_EQ(stateOf(ride), "idle");
    producer(ride).finishFilling();
    EXPECT_EQ(stateOf(ride), "watingForStart");
}

// A kill between two writes can leave any saved state with any clock.
TEST_F(BuildingLives, EverySavedStateComesToPayWhateverHasBecomeOfItsClock) {
    using enum BuildingState;
    setBalance({kCentralBuildingLevel, 7});
    const double now = driver().state().time;
    // In order: no clock, one still running, one that has run out and one paused a second ago.
    const std::optional<qz::ClockRecord> clocks[] = {std::nullopt, qz::ClockRecord{now - 1, now + 60},
                                                     qz::ClockRecord{now - 60, now - 1},
                                                     qz::ClockRecord{now - 60, now + 60, now - 1}};
    const std::pair<std::string_view, std::vector<BuildingState>> kinds[] = {
        {"lollipop_wheel",
         {Building, WaitingForOpen, Idle, WaitingForStart, Producing, WaitingCollection, Broken}},
        {"stand_cottoncandy", {Building, Idle, WaitingCollection, Broken}}};

    std::map<int, std::string> unpaid;
    for (const auto& [id, states] : kinds) {
        for (const BuildingState state : states) {
            for (const auto& clock : clocks) {
                if (state == Building && clock && clock->pauseTime) continue;  // the tutorial's, on purpose
                const int uniqueId = saveBuilding(id, {0, 0}, state);
                if (clock)
                    game().buildingClocks.get(1).clocks.setAbsoluteClock(
                        fmt::format("productive-{}", uniqueId), *clock);
                unpaid[uniqueId] = fmt::format("{} {} with clock {}", id, nameOf(state), &clock - clocks);
            }
        }
    }

    restart();
    // Each round passes an hour and gives each unpaid building one action. A ride saved while
    // being built needs three rounds: open, start and collect.
    for (int round = 0; round < 4; ++round) {
        jump(3600);
        // Walks a copy, because erasing the current entry from the map being iterated would
        // invalidate the loop's iterator.
        for (const auto& [uniqueId, description] : std::map(unpaid)) {
            const bool wasFull = building(uniqueId).state() == WaitingCollection;
            const double before = balance();
            building(uniqueId).runPendingAction();
            // Fullness is read before the action, which empties the building. Together with the
            // exact 100 it keeps the 150 of a repair from passing for a paid run.
            if (wasFull && balance() == before + 100) unpaid.erase(uniqueId);
        }
    }
    EXPECT_THAT(unpaid, testing::IsEmpty());
}

TEST_F(BuildingLives, AfterARebootTheOldBuildingsWriteAndPayNothing) {
    const int ride = saveBuilding("lollipop_wheel", kRightPlot, BuildingState::WaitingCollection);
    const int stand = saveBuilding("stand_cottoncandy", kFrontPlot);
    restart();
    // From here on the loaded ride, stand and house are leftovers: their records are replaced
    // beneath them while the objects can still be tapped.
    context().bus.notify(kWillReboot);
    game().buildingClocks.clearAll();
    game().savedBuildings.reseed();
    saveBuilding("gingerbread_house", kLeftPlot);
    saveBuilding("stand_soda", kLeftPlot);
    saveBuilding("stand_soda", kLeftPlot);
    // Taken once the new records are in, so a late write by an old building would show as a
    // difference.
    const std::string saved = readSave(SavedBuildings::kFileName);

    tap(ride);
    producer(stand).setBroken();
    tap(stand);
    building(house).paint(3);
    // An hour outlasts the stand's 600-second run, so a clock still at work would have had time to
    // finish and write.
    jump(3600);
    EXPECT_EQ(balance(), 1000);
    EXPECT_EQ(readSave(SavedBuildings::kFileName), saved);
    EXPECT_FALSE(building(stand).clockValues());
}

}  // namespace
}  // namespace taffyton::test
