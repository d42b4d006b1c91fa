/*
 * Drives a reaction timer through simulated time and compares the events it sends over the bus
 * with its own readings. A run goes from a start through the goal to a stop, and the reaction time
 * is counted from the goal, so it is negative for an early stop. Times are in milliseconds, and
 * the tolerances of 17 and 34 allow for one or two frames at 60 a second.
 */
#include "qzkivolibrary/core/QZReactionTimer.hpp"

#include <gmock/gmock.h>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using Phase = ReactionTimerPhase;
using State = ReactionTimerState;

// A snapshot taken while the event is delivered, so it keeps the state of that moment even though
// the timer moves on.
struct Heard {
    Phase phase;
    State state;  // of the timer when it spoke
    double reactionTime;
    bool operator==(const Heard&) const = default;
};

class QZReactionTimerTest : public LibraryFixture {
protected:
    std::shared_ptr<QZReactionTimer> make(QZReactionTimer::Params params) {
        auto timer = QZReactionTimer::create(core(), params);
        listening = bus().registerListener(kReactionTimer, [this](const ReactionTimerEvent& event) {
            heard.push_back({event.phase, event.target.state(), event.reactionTime});
            // The event is stored before the hook runs, so whatever the hook sets off is recorded
            // after it. The hook is looked up at each event and may be set after the timer is
            // made.
            if (onHeard) onHeard(event);
        });
        return timer;
    }

    std::vector<Heard> heard;
    std::function<void(const ReactionTimerEvent&)> onHeard;
    Subscription listening;
};

TEST_F(QZReactionTimerTest, AStopBeforeTheGoalIsNegativeAndWithoutOneTheTimerStopsItself) {
    const auto timer = make({.timegoal = 1000});
    timer->start();
    advance(300);
    timer->stop();
    ASSERT_EQ(heard.size(), 2U);
    // The start is announced before the state changes, so listeners still see Stopped.
    EXPECT_EQ(heard[0], (Heard{Phase::Start, State::Stopped, 0}));
    EXPECT_EQ(heard[1].phase, Phase::Stop);
    // Stopping 300 ms into a run with its goal at 1000 gives 300 - 1000 = -700.
    EXPECT_NEAR(heard[1].reactionTime, -700, 17);
    EXPECT_NEAR(timer->reactionTime(), -700, 17);
    advance(2000);
    EXPECT_EQ(heard.size(), 2U) << "no goal after a stop";

    heard.clear();
    timer->start();
    EXPECT_NEAR(heard.back().reactionTime, -700, 17) << "a new run still carries the last result";
    // A start during a run is ignored, which is why only three events are counted below.
    timer->start();
    // The goal comes after 1000 ms and the timer stops itself 5000 ms later, with 100 ms to spare.
    advance(1000 + 5000 + 100);
    ASSERT_EQ(heard.size(), 3U);
    EXPECT_EQ(heard[1].phase, Phase::Goal);
    EXPECT_EQ(heard[1].state, State::Started);
    EXPECT_NEAR(heard[1].reactionTime, -700, 17);
    EXPECT_EQ(heard[2].phase, Phase::Stop);
    EXPECT_NEAR(heard[2].reactionTime, 5000, 17);
    EXPECT_NEAR(timer->reactionTime(), 5000, 17);
    EXPECT_EQ(timer->state(), State::Stopped);

    timer->reset();
    EXPECT_EQ(timer->startTime(), 0);
    EXPECT_EQ(timer->reactionTime(), 0);
    EXPECT_EQ(timer->stopTime(), 0);
    EXPECT_EQ(timer->pausedTime(), 0);
    EXPECT_EQ(heard.size(), 3U) << "a reset says nothing";
}

TEST_F(QZReactionTimerTest, AStopOrAResetDropsTheGoalOfTheRunItEnds) {
    const auto timer = make({.timegoal = 1000});
    for (const auto end : {&QZReactionTimer::stop, &QZReactionTimer::reset}) {
        heard.clear();
        timer->start();
        advance(300);
        (*timer.*end)();
        timer->start();
        // This is 1200 ms after the first start, so a goal left over from the ended run would
        // already have been heard.
        advance(900);
        EXPECT_EQ(heard.back().phase, Phase::Start) << "the goal comes a second after the new start";
        advance(200);
        EXPECT_EQ(heard.back().phase, Phase::Goal);
        timer->reset();
    }
}

TEST_F(QZReactionTimerTest, PausesCountNeitherBeforeNorAfterTheGoal) {
    const auto timer = make({.timegoal = 500});
    timer->start();
    advance(200);
    timer->pause();
    // Neither call has an effect during a pause, and the count of events below confirms it.
    timer->stop();
    timer->start();
    advance(1000);
    EXPECT_EQ(heard.size(), 1U) << "paused, only resume and reset act";
    timer->resume();
    // The run has now lasted 200 + 350 = 550 ms without the pause, which is 50 past the goal. The
    // 500 ms after the second pause bring the result to 550.
    advance(350);
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[1].phase, Phase::Goal);
    timer->pause();
    advance(2000);
    timer->resume();
    advance(500);
    timer->stop();
    EXPECT_NEAR(timer->reactionTime(), 550, 34) << "the goal came 50 ms before the second pause";
    EXPECT_NEAR(timer->pausedTime(), 3000, 34);
}

TEST_F(QZReactionTimerTest, AGoalStruckEarlyCountsFromTheGoalTime) {
    const auto timer = make({.timegoal = 1000});
    timer->start();
    advance(100);
    timer->strikeGoal();
    timer->strikeGoal();
    EXPECT_EQ(heard.size(), 2U);
    advance(1000);
    EXPECT_EQ(heard.size(), 2U) << "the goal timer is ignored when it fires";
    timer->stop();
    // The run lasted 1100 ms and its goal time is 1000, so the result is 100. Counting from the
    // early strike would give 1000.
    EXPECT_NEAR(timer->reactionTime(), 100, 17);
}

TEST_F(QZReactionTimerTest, AZeroGoalComesOnALaterFrameAndAListenerMayStopAtIt) {
    const auto timer = make({});
    onHeard = [&](const ReactionTimerEvent& event) {
        if (event.phase == Phase::Goal) event.target.stop();
    };
    timer->start();
    // Even with a goal time of zero, the goal is not announced from within start.
    EXPECT_EQ(heard.size(), 1U);
    step(2);
    ASSERT_EQ(heard.size(), 3U);
    EXPECT_EQ(heard[2].phase, Phase::Stop);
    EXPECT_EQ(heard[2].state, State::Goal);
    EXPECT_DOUBLE_EQ(heard[2].reactionTime, 1000.0 / 60) << "the goal came one frame after its time";
    advance(6000);
    EXPECT_EQ(heard.size(), 3U) << "the stop cancelled the timeout";
}

}  // namespace
}  // namespace qz::test
