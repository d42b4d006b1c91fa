/*
 * Drives a single building clock through hurry pricing, pausing, retiring and callbacks by moving
 * the wall clock by hand. The clock writes its record into the clock set under the key "ride", and
 * the tests read that record back to see what was really stored. Durations are given in
 * milliseconds while skipWallClock takes seconds, so 40 skipped seconds of a 100'000 clock give a
 * fraction of 0.4.
 */
#include "taffyton/buildings/BuildingClock.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "support/LibraryFixture.hpp"

namespace taffyton {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// One building's clock in a set of its own, with no game around it.
struct BuildingClockTest : qz::test::LibraryFixture {
    BuildingClockTest() { clocks.gameObject_start(); }

    // Needs a clock that has been started, since value() has nothing to return before that.
    qz::ClockRecord record() { return clocks.getClock("ride").value(); }

    qz::QZRealWorldClocks clocks{core(), library().tableToDisk, qz::ClockSetConfig{.filename = "ride.json"}};
    // Declared after the set it is built from, because members are constructed in the order of
    // their declaration.
    BuildingClock clock{clocks, "ride"};
};

TEST_F(BuildingClockTest, TheHurryCostIsTheShareLeftRoundedUpAndNothingWithoutLeave) {
    const ClockData building{.time = 100'000, .canHurry = true, .hurryCost = 30};
    EXPECT_EQ(clock.hurryCost(building), 30) << "no clock yet";
    EXPECT_EQ(clock.hurryCost({.hurryCost = 30}), std::nullopt);

    clock.start(100'000);
    struct Case {
        double seconds, cost;
    };
    // Seconds from the start: before it (the wall clock set back), partway, at and after the end.
    const Case cases[] = {{-1000, 30}, {0, 30}, {51, 15}, {55, 14}, {90, 3}, {99.9, 1}, {100, 0}, {1000, 0}};
    double now = 0;
    for (const auto& [seconds, cost] : cases) {
        // The rows hold times from the start, but skipWallClock moves by a step, so each row skips
        // the difference to the one before. The first step is -1000 and the second +1000.
        skipWallClock(seconds - now);
        now = seconds;
        EXPECT_EQ(clock.hurryCost(building), cost) << seconds;
    }
}

TEST_F(BuildingClockTest, AStartedClockGoesOnAndAPausedOneStandsStill) {
    clock.start(100'000);
    skipWallClock(40);
    // A second start must not begin again from zero; if it did, the fraction below would be 0 and
    // not 0.4.
    clock.start(100'000);
    EXPECT_DOUBLE_EQ(clock.values()->elapsedFraction, 0.4);

    clock.pause();
    skipWallClock(1000);
    EXPECT_DOUBLE_EQ(clock.values()->elapsedFraction, 0.4);
    EXPECT_EQ(clock.values()->endTime, kInfinity);
    clock.resume();
    // The 1000 seconds spent paused do not count: 40 before the pause and 10 after it make half of
    // 100.
    skipWallClock(10);
    EXPECT_DOUBLE_EQ(clock.values()->elapsedFraction, 0.5);

    clock.end();
    EXPECT_GE(clock.values()->elapsedFraction, 1);
    clock.clear();
    EXPECT_EQ(clock.values(), std::nullopt);
}

TEST_F(BuildingClockTest, ARetiredClockWritesNothing) {
    clock.start(100'000);
    const qz::ClockRecord before = record();
    clock.retire();
    clock.pause();
    clock.end();
    clock.set({.startTime = 1, .endTime = 2});
    EXPECT_EQ(record(), before);
    clock.clear();
    EXPECT_EQ(record(), before);

    bool ran = false;
    // A share of 0 would be due at once on a live clock, so silence here comes from the retiring.
    clock.follow({.startTime = 0, .endTime = 0}, {{0, [&] { ran = true; }}});
    EXPECT_FALSE(ran);
}

TEST_F(BuildingClockTest, FollowingRunsInTheirOrderTheCallbacksWhoseShareHasRun) {
    clock.start(100'000);
    skipWallClock(55);
    std::string ran;
    const auto note = [&](char mark) { return [&ran, mark] { ran += mark; }; };
    // With 0.55 run, the shares 0.5 and minus infinity are due while 0.6 and 1 are not. The
    // callbacks run in the order of the list and not of their shares, hence "ha" and not "ah".
    clock.follow(record(), {{1, note('e')}, {0.5, note('h')}, {-kInfinity, note('a')}, {0.6, note('x')}});
    EXPECT_EQ(ran, "ha");
}

}  // namespace
}  // namespace taffyton
