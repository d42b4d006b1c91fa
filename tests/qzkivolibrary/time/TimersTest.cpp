/*
 * Starts timers, moves the clock by hand and compares a log of names and firing times with the
 * expected schedule. The pausable timers and the named controls are each driven through pausing,
 * resuming and cancelling, partly from inside their own listeners. The expected times follow from
 * adding up the calls to advance.
 */
#include <gmock/gmock.h>

#include "qzkivolibrary/time/TimerControls.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using testing::ElementsAre;

class TimersTest : public LibraryFixture {
protected:
    std::function<void()> noting(std::string name) {
        // The time is read when the timer fires, not when the listener is made.
        return [this, name] { log.push_back(fmt::format("{} {:.0f}", name, engine().clock.frameTime())); };
    }

    std::vector<std::string> log;
    QZPausableTimer& timers = library().timer.pausableTimer();
    TimerControls controls{core().timer};
};

TEST_F(TimersTest, ResumesWithTheTimeThatWasLeftAndKeepsItsCount) {
    const auto timer = timers.newTimer(1000, noting("fire"), 3, noting("end"));
    advance(300);
    // 700 ms are left at the pause. The two waits of 100 ms bring the clock to 500, so the first
    // firing comes at 1200 and the others follow at full intervals.
    timer.pause();
    advance(100);
    timers.pauseAllTimers();
    advance(100);
    timers.resumeAllTimers();
    timer.resume();
    advance(9000);
    EXPECT_THAT(log, ElementsAre("fire 1200", "fire 2200", "fire 3200", "end 3200"));
    EXPECT_FALSE(timer.active());
}

TEST_F(TimersTest, TheSpeedAtThePauseConvertsAndTheSpeedAtTheResumeScales) {
    // At slow speed the first 400 ms use up 200 of the 1000. The remaining 800 take 400 ms at fast
    // speed, giving 800, and the next full interval takes 500, giving 1300.
    timers.setSpeed(QZPausableTimer::kSlow);
    const auto timer = timers.newTimer(1000, noting("fire"), 2);
    advance(400);
    timer.pause();
    timers.setSpeed(QZPausableTimer::kFast);
    timer.resume();
    advance(9000);
    EXPECT_THAT(log, ElementsAre("fire 800", "fire 1300"));
}

TEST_F(TimersTest, AListenerMayPauseOrCancelItsOwnTimer) {
    // Declared ahead of the listener, which captures it by reference and uses the handle assigned
    // further down.
    PausableTimerHandle timer;
    const auto listener = [&] {
        noting("fire")();
        // The firing is already logged, so a size of 1 means the first one. The second is also the
        // last, and cancelling in it keeps "end" from being logged.
        log.size() == 1 ? timer.pause() : timer.cancel();
    };
    timer = timers.newTimer(100, listener, 2, noting("end"));
    advance(1000);
    timer.resume();
    advance(1000);
    EXPECT_THAT(log, ElementsAre("fire 100", "fire 1100"));
}

TEST_F(TimersTest, AFailingListenerStillUsesUpItsFirings) {
    const auto timer = timers.newTimer(
        100, [] { throw std::runtime_error("no"); }, 2, noting("end"));
    advance(1000);
    EXPECT_THAT(takeErrors(), ElementsAre("no", "no"));
    EXPECT_THAT(log, ElementsAre("end 200"));
}

TEST_F(TimersTest, CancelAllSparesUnregisteredTimers) {
    core().timer.start(100, noting("registered"), kEndless).detach();
    // With add off, cancelAll does not reach this timer. The -1 leads to a single firing within
    // the 1000 ms.
    core().timer.start(100, noting("spared"), {.repeats = -1, .add = false}).detach();
    core().timer.cancelAll();
    advance(1000);
    EXPECT_THAT(log, ElementsAre("spared 100"));
}

TEST_F(TimersTest, ANameHoldsOneTimerAndUnnamedOnesNeverCollide) {
    controls.startTimer("a", 100, noting("replaced"));
    controls.startTimer(100, noting("paused"));
    controls.pauseAllTimers();
    // Takes the name from the paused timer, so "replaced" is never logged. When it fires at 200 it
    // starts a successor under its own name, which is due at 400.
    controls.startTimer("a", 200, [&] { controls.startTimer("a", 200, noting("restarted")); });
    controls.startTimer(300, noting("unnamed"));
    controls.resumeAllTimers();
    advance(1000);
    EXPECT_THAT(log, ElementsAre("paused 100", "unnamed 300", "restarted 400"));
    EXPECT_FALSE(controls.hasTimer("a"));
}

TEST_F(TimersTest, StoppingAndDestroyingCancelPausedTimersToo) {
    controls.startTimer("a", 100, noting("a"));
    controls.pauseTimer("a");
    controls.stopAllTimers();
    controls.resumeTimer("a");
    // The temporary controls are destroyed at the end of this statement, which must take the timer
    // with them.
    TimerControls(core().timer).startTimer(100, noting("b"));
    timers.resumeAllTimers();
    advance(1000);
    EXPECT_THAT(log, ElementsAre());
}

TEST_F(TimersTest, PausingAllStopsEveryTimerAndResumingAllGoesOnWithWhatWasLeft) {
    // At the pause, at 500, first has 500 ms left and second 800. The clock resumes at 5500, hence
    // 6000 and 6300.
    const auto first = timers.newTimer(1000, noting("first"), 1);
    advance(300);
    const auto second = timers.newTimer(1000, noting("second"), 1);
    advance(200);
    timers.pauseAllTimers();
    advance(5000);
    timers.resumeAllTimers();
    advance(2000);
    EXPECT_THAT(log, ElementsAre("first 6000", "second 6300"));
}

}  // namespace
}  // namespace qz::test
