/*
 * Checks a counter that refills a credit as wall-clock time passes. The helper counter() sets the
 * balance and runs init, skipWallClock moves the clock, and check() turns the whole periods gone
 * by into credits and stores the time of the refill in the settings. That stored time outlives the
 * counter object. With default parameters a period is 10 seconds, adds 1 and stops at 50.
 */
#include "qzkivolibrary/old/QZTrialsManagerV1.hpp"

#include <gmock/gmock.h>

#include <limits>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using old::v1::QZTrialsManager;

struct QZTrialsManagerV1Test : LibraryFixture {
    QZTrialsManager& counter(double balance, old::v1::TrialsParams params = {.trialsCredit = "tries"}) {
        library().credits.setCredits("tries", balance);
        trials.init(std::move(params));
        return trials;
    }
    double count() { return library().credits.getCredits("tries"); }
    // Reads the settings file rather than the settings in memory, so it shows what has really been
    // saved; -1 means there is no file.
    double savedLastUpdateTime() {
        const auto saved = library().tableToDisk.read({std::string(QZSettingsFile::kFileName)});
        return saved ? saved->at("kTrialsManagerKey").at("lastUpdateTime").get<double>() : -1;
    }

    /// Set before the library starts, which the counter below does.
    const bool creditConfigured = [this] {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"tries", 0}}; };
        return true;
    }();
    // Members are initialised in declaration order, so moving this above creditConfigured would
    // start the library before the tries credit is configured.
    QZTrialsManager trials{engine(), library().settings, library().credits};
};

TEST_F(QZTrialsManagerV1Test, RefillsByWholePeriodsUpToTheMaximum) {
    const struct {
        double balance, seconds, expected;
    } cases[] = {{0, 9, 0}, {0, 25, 2}, {49, 100, 50}, {50, 30, 50}};
    for (const auto& [balance, seconds, expected] : cases) {
        SCOPED_TRACE(fmt::format("{} after {} s", balance, seconds));
        // Without this, init would carry on with the period stored by the previous case.
        library().settings.remove(QZTrialsManager::kKey);
        counter(balance);
        skipWallClock(seconds);
        trials.check();
        EXPECT_EQ(count(), expected);
        EXPECT_EQ(trials.isMaxed(), expected == 50);
    }
}

TEST_F(QZTrialsManagerV1Test, APeriodOfNoLengthHasPassedAsOftenAsItTakesToFill) {
    // The elapsed time cannot be divided by a period of 0, so the counter fills at once, 10 to 50.
    // An amount of 0 never fills it, and the balance stays at 10.
    const struct { double trialsForUpdate, expected; } cases[] = {{1, 50}, {0, 10}};
    for (const auto& [trialsForUpdate, expected] : cases) {
        SCOPED_TRACE(fmt::format("{} a period", trialsForUpdate));
        library().settings.remove(QZTrialsManager::kKey);
        counter(10, {.trialsCredit = "tries", .trialsForUpdate = trialsForUpdate, .updateTime = 0});
        skipWallClock(1);
        trials.check();
        EXPECT_EQ(count(), expected);
    }
}

TEST_F(QZTrialsManagerV1Test, DropsWhatIsLeftOfAPeriodAndCountsTimeAway) {
    counter(0);
    skipWallClock(25);
    trials.check();
    // Two periods were paid out and the remaining 5 seconds dropped, so a full period lies ahead,
    // not 5 seconds.
    EXPECT_EQ(trials.timeToUpdate(), 10);
    skipWallClock(3);
    EXPECT_EQ(trials.timeToUpdate(), 7);
    skipWallClock(20);
    // Goes below zero while nobody calls check(): 10 - 23 = -13.
    EXPECT_EQ(trials.timeToUpdate(), -13);

    restart(100);
    QZTrialsManager next(engine(), library().settings, library().credits);
    next.init({.trialsCredit = "tries", .maxTrials = 5});  // keeps the stored period
    next.check();
    // The 123 seconds since the last refill hold 12 periods, more than enough to reach the new
    // maximum of 5.
    EXPECT_EQ(count(), 5);
}

TEST_F(QZTrialsManagerV1Test, WaitsForAClockPutBackToPassItsLastRefill) {
    counter(0);
    skipWallClock(-30);
    // A check before the last refill time must leave that time alone. At +5 seconds nothing is due
    // yet, and at +10 the first period is complete.
    trials.check();
    skipWallClock(35);
    trials.check();
    EXPECT_EQ(count(), 0);
    skipWallClock(5);
    trials.check();
    EXPECT_EQ(count(), 1);
}

TEST_F(QZTrialsManagerV1Test, UpdateAddsItsAmountOnceOrManyTimesWithinTheMaximum) {
    counter(0, {.trialsCredit = "tries", .trialsForUpdate = 3, .maxTrials = 10});
    trials.update();
    EXPECT_EQ(count(), 3);
    trials.update(2);
    EXPECT_EQ(count(), 9);
    // 9 + 5 * 3 would be 24, so the maximum of 10 cuts it.
    trials.update(5);
    EXPECT_EQ(count(), 10);
}

// What sets this version apart from the current counter.

TEST_F(QZTrialsManagerV1Test, KeepsItsPeriodUnderItsOwnKeyAndSavesItAtEachRefill) {
    counter(0);
    EXPECT_NE(library().settings.read(QZTrialsManager::kKey), nullptr);
    EXPECT_EQ(library().settings.read("kTrialsManagerDefaultKey"), nullptr);

    skipWallClock(20);
    const double refill = engine().clock.wallTime();
    trials.check();
    EXPECT_DOUBLE_EQ(savedLastUpdateTime(), std::floor(refill));
}

TEST_F(QZTrialsManagerV1Test, AFullCounterKeepsItsPeriodRunning) {
    counter(50);
    skipWallClock(6);
    trials.check();  // a full counter restarts nothing
    library().credits.setCredits("tries", 40);
    skipWallClock(4);
    trials.check();
    // The period still runs from init: 6 + 4 = 10 seconds make one refill. Had the check at 6
    // seconds restarted it, the balance would still be 40.
    EXPECT_EQ(count(), 41);
}

TEST_F(QZTrialsManagerV1Test, NeverLowersABalanceAndKnowsNoMinimum) {
    counter(60);
    skipWallClock(20);
    trials.check();
    // The maximum limits what is added; a balance already above it is not cut to 50.
    EXPECT_EQ(count(), 60);

    library().settings.remove(QZTrialsManager::kKey);
    counter(0, {.trialsCredit = "tries", .trialsForUpdate = -1});
    skipWallClock(20);
    trials.check();
    // Two periods of -1 take the balance from 0 to -2, with no stop at zero.
    EXPECT_EQ(count(), -2);
}

TEST_F(QZTrialsManagerV1Test, TimeToFullTrialsCountsTheAmountOfEachPeriod) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const struct {
        double balance, amount, seconds;
    } cases[] = {{45, 1, 50}, {45, 2, 25}, {40, 0, kNever}, {50, 2, 0}, {60, 1, 0}};
    for (const auto& [balance, amount, seconds] : cases) {
        EXPECT_EQ(counter(balance, {.trialsCredit = "tries", .trialsForUpdate = amount}).timeToFullTrials(),
                  seconds)
            << balance << " by " << amount;
    }
}

TEST_F(QZTrialsManagerV1Test, RefusesToCountBeforeInit) {
    // The fixture builds trials without calling init, which counter() normally does.
    EXPECT_THROW(trials.check(), std::exception);
    EXPECT_THROW((void)trials.timeToFullTrials(), std::exception);
}

TEST_F(QZTrialsManagerV1Test, IsTheOneCounterServedByItsVersionedName) {
    const auto module = library().modules.require<QZTrialsManager>("qzkivolibrary.QZTrialsManager-v1");
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module, library().modules.require<QZTrialsManager>("any.QZTrialsManager-v1"));
    // This is a different object from the fixture's trials, so it needs its own init; both work on
    // the same credits, which is why count() sees the refill.
    module->init({.trialsCredit = "tries"});
    skipWallClock(10);
    module->check();
    EXPECT_EQ(count(), 1);
}

}  // namespace
}  // namespace qz::test
