/*
 * Checks a counter of trials that is kept as a credit and refilled by the wall clock. A manager is
 * made with a given balance, the clock is moved forwards or backwards, and check() turns the
 * elapsed time into whole periods of gain or loss. The start of the current period is saved in the
 * settings, so it outlives a restart and would also leak from one case into the next. Unless a
 * test changes it, a period lasts 10 seconds and the upper bound is 3.
 */
#include "qzkivolibrary/economy/QZTrialsManager.hpp"

#include <gmock/gmock.h>

#include <limits>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

struct QZTrialsManagerTest : LibraryFixture {
    QZTrialsManagerTest() {
        config.credits = [](const QZTagsManager&) { return QZCreditsConfig{{"videos", 0}}; };
    }

    // The balance is written before init(), so a manager made after a restart starts from the
    // number given here, not from the saved one.
    QZTrialsManager counter(double balance, double amount = 1) {
        library().credits.setCredits("videos", balance);
        QZTrialsManager trials(engine(), library().settings, library().credits,
                               {.trialsCredit = "videos", .trialsForUpdate = amount, .maxTrials = 3});
        trials.init();
        return trials;
    }
};

TEST_F(QZTrialsManagerTest, RefillsByWholePeriodsWithinItsBounds) {
    const struct {
        double balance, amount, seconds, expected, timeToUpdate;
    } cases[] = {
        {0, 1, 9, 0, 1},   {0, 1, 25, 2, 10},  {2, 1, 25, 3, 10}, {3, 1, 4, 3, 10},
        {5, 1, 25, 5, 10}, {2, -1, 95, 0, 10}, {0, -1, 4, 0, 10}, {5, 0, 10, 3, 10},
    };
    for (const auto& [balance, amount, seconds, expected, timeToUpdate] : cases) {
        SCOPED_TRACE(fmt::format("{} by {} after {} s", balance, amount, seconds));
        // Removes the saved period, or the case would begin with the time left over from the one
        // before.
        library().settings.remove("kTrialsManagerDefaultKey");
        QZTrialsManager trials = counter(balance, amount);
        skipWallClock(seconds);
        trials.check();
        EXPECT_EQ(trials.getCurrentTrials(), expected);
        EXPECT_EQ(trials.timeToUpdate(), timeToUpdate);
    }
}

TEST_F(QZTrialsManagerTest, CountsTimeAwayButNotAClockPutBack) {
    counter(0);
    restart(10);
    QZTrialsManager trials = counter(0);
    trials.check();
    // The balance was set to 0 again after the restart, so this one trial can only come from the
    // saved start of the period.
    EXPECT_EQ(trials.getCurrentTrials(), 1);

    // A period that begins after now begins now, so the next refill is one period away, not the jump more.
    skipWallClock(-100);
    trials.check();
    EXPECT_EQ(trials.getCurrentTrials(), 1);
    EXPECT_EQ(trials.timeToUpdate(), 10);

    skipWallClock(-50);
    // Passing true also moves the start of the period to now, which is why the second call no
    // longer finds a negative time.
    EXPECT_EQ(trials.checkForNegativeTime(true).difference, -50);
    EXPECT_FALSE(trials.checkForNegativeTime().isNegative);
}

TEST_F(QZTrialsManagerTest, TheSettingsChangedOnTheWayRuleTheNextRefills) {
    {
        QZTrialsManager trials = counter(0);
        trials.setUpdateTime(20);
        trials.setTrialsForUpdate(2);
        trials.setMaxTrials(5);
        EXPECT_EQ(trials.getUpdateTime(), 20);
        EXPECT_EQ(trials.getTrialsForUpdate(), 2);
        EXPECT_EQ(trials.getMaxTrials(), 5);
        // The estimate is a proportion, not a number of whole periods: 5 / 2 * 20 s = 50 s,
        // although refills come only at 40 s and 60 s.
        EXPECT_EQ(trials.timeToMaxTrials(), 50) << "five missing, two every 20 s";
        skipWallClock(45);
        trials.check();
        EXPECT_EQ(trials.getCurrentTrials(), 4) << "two whole periods of two";
        EXPECT_EQ(trials.timeToMinTrials(), std::numeric_limits<double>::infinity())
            << "a refill never falls";

        trials.addCurrentTrials(3);
        EXPECT_EQ(trials.getCurrentTrials(), 7) << "beyond the bound";
        EXPECT_TRUE(trials.isMaxed());
    }
    // The block above has ended the manager's life first, since it was built on the services that
    // the restart replaces.
    restart();
    EXPECT_EQ(library().credits.getCredits("videos"), 7) << "and saved";
}

TEST_F(QZTrialsManagerTest, EstimatesTheTimeToACount) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const struct {
        double balance, amount, target, seconds;
    } cases[] = {{1, 1, 1, 0},   {1, 2, 2, 5},       {1, 1, 9, 80},  {3, 1, 9, 0},     {2, 1, 1, kNever},
                 {2, -1, 0, 20}, {2, -1, 3, kNever}, {0, -1, -1, 0}, {1, 0, 2, kNever}};
    for (const auto& [balance, amount, target, seconds] : cases) {
        EXPECT_EQ(counter(balance, amount).timeToTrials(target), seconds) << balance << " by " << amount;
    }
}

TEST_F(QZTrialsManagerTest, LookingForAClockPutBackLeavesAPeriodThatTimeRanThroughAlone) {
    QZTrialsManager trials = counter(0);
    skipWallClock(4);
    const auto forward = trials.checkForNegativeTime(true);
    EXPECT_FALSE(forward.isNegative);
    EXPECT_EQ(forward.difference, 4);
    // Even with true, a positive difference leaves the start where it was. Otherwise the 4 s would
    // be lost and the next 6 s would not complete the period.
    EXPECT_EQ(trials.timeToUpdate(), 6);
    skipWallClock(6);
    trials.check();
    EXPECT_EQ(trials.getCurrentTrials(), 1);
}

}  // namespace
}  // namespace qz::test
