/*
 * Advances the fixture's clock under a QZChronometer and checks both its getters and the events it
 * puts on the bus. The fixture subscribes in SetUp, before a test makes a chronometer, so the
 * event sent during creation is caught too. Events from all the chronometers of a test gather in
 * one vector, which is why tests clear it before they count what a later step sends. The tick
 * setting and advance() are in milliseconds, while time and elapsedTime are in seconds.
 */
#include "qzkivolibrary/kits/QZChronometer.hpp"

#include <cmath>
#include <limits>
#include <vector>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using Phase = ChronometerPhase;

class QZChronometerTest : public LibraryFixture {
protected:
    void SetUp() override {
        listening = bus().registerListener(
            kChronometerEvent, [this](const ChronometerEvent& event) { events.push_back(event); });
    }
    std::unique_ptr<QZChronometer> make(const ChronometerParams& params = {}) {
        return QZChronometer::create(bus(), core().timer, engine().clock, params);
    }
    // EXPECT_FALSE records a failure but lets the test go on, so the second check is what keeps
    // back() off an empty vector.
    ChronometerEvent last() {
        EXPECT_FALSE(events.empty());
        return events.empty() ? ChronometerEvent{} : events.back();
    }

    std::vector<ChronometerEvent> events;
    Subscription listening;
};

TEST_F(QZChronometerTest, ReportsItsInitialTimeBeforeItIsReturned) {
    const auto counter = make({.initialTime = 5});
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].target, counter.get());
    EXPECT_EQ(events[0].phase, Phase::TimeChanged);
    EXPECT_EQ(events[0].time, 5);
    EXPECT_EQ(events[0].elapsedTime, 0);
    EXPECT_TRUE(counter->stoped());

    events.clear();
    const auto countdown = make({.countdown = true});
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].phase, Phase::TimeUp) << "a countdown that starts at its floor is up at once";
    EXPECT_FALSE(events[0].elapsedTime.has_value());
    EXPECT_THROW(make({.minTime = 3, .maxTime = 2}), std::invalid_argument);
}

TEST_F(QZChronometerTest, EachTickAddsTheTimeThatReallyPassed) {
    const auto counter = make();
    advance(1500);
    counter->start();  // the first tick also counts the time before the start
    advance(1000);
    ASSERT_EQ(counter->tickCount(), 1);
    EXPECT_NEAR(counter->time(), 2.5, 1e-9);
    EXPECT_NEAR(last().elapsedTime.value_or(0), 2.5, 1e-9);
    EXPECT_EQ(last().tickCount, 1);
    // The 1.5 s from before the start stay in the sum: 1.5 + 11 ticks of 1 s = 12.5.
    advance(10'000);
    EXPECT_EQ(counter->tickCount(), 11);
    EXPECT_NEAR(counter->time(), 12.5, 1e-9);
    for (const auto& event : events)
        EXPECT_EQ(event.phase, Phase::TimeChanged) << "an unbounded clock runs on";
}

TEST_F(QZChronometerTest, APauseIsNotCountedAndAStopDropsTheFractionSinceTheLastTick) {
    const auto counter = make({.tick = 200});
    counter->start();
    // 21 ticks of 200 ms make 4.2 s; after the pause only the 1000 ms that follow resume() are
    // added, giving 5.2.
    advance(4200);
    counter->pause();
    EXPECT_NEAR(counter->time(), 4.2, 1e-9);
    counter->pause();
    advance(10'000);
    EXPECT_NEAR(counter->time(), 4.2, 1e-9);
    counter->resume();
    advance(1000);
    counter->pause();
    EXPECT_NEAR(counter->time(), 5.2, 1e-9) << "the paused ten seconds are not counted";
    counter->resume();
    counter->resume();
    EXPECT_FALSE(counter->paused());

    const auto watch = make();
    watch->start();
    // One tick falls at 1000 ms; the remaining 900 ms have not reached a tick when stop() comes,
    // so the time stays at 1.
    advance(1900);
    watch->stop();
    EXPECT_NEAR(watch->time(), 1, 1e-9);
    advance(2000);
    EXPECT_NEAR(watch->time(), 1, 1e-9) << "the 0.9 s since the last tick is lost";
    EXPECT_EQ(watch->tickCount(), 1);
    watch->pause();
    EXPECT_FALSE(watch->paused()) << "a stopped chronometer does not pause";
}

TEST_F(QZChronometerTest, ACountdownReportsTimeUpOnEveryTickAtItsFloorUntilStopped) {
    const auto countdown = make({.tick = -500, .countdown = true, .initialTime = 2});
    countdown->start();
    advance(1500);
    EXPECT_NEAR(countdown->time(), 0.5, 1e-9);
    EXPECT_EQ(last().tick, -500) << "the period runs every 500 ms and keeps its sign in the events";
    events.clear();
    // The first of the two ticks takes the time from 0.5 to 0; the second would go below the
    // floor, so the time stays 0 while the elapsed time goes on from 1.5 to 2.5.
    advance(1000);
    ASSERT_EQ(events.size(), 2U);
    EXPECT_EQ(events[0].phase, Phase::TimeUp);
    EXPECT_EQ(events[1].phase, Phase::TimeUp);
    EXPECT_EQ(countdown->time(), 0);
    EXPECT_NEAR(countdown->elapsedTime(), 2.5, 1e-9) << "the elapsed time grows on at the floor";
    EXPECT_FALSE(countdown->stoped());

    countdown->reset();
    EXPECT_EQ(countdown->time(), 2);
    EXPECT_EQ(countdown->tickCount(), 0);
    EXPECT_EQ(countdown->elapsedTime(), 0);
}

TEST_F(QZChronometerTest, SetTimeClampsAndJudgesTheValueBeforeClamping) {
    struct Case {
        bool countdown;
        double value;
        double stored;
        Phase phase;
    };
    // A counter is up at or above maxTime, a countdown at or below minTime; the opposite bound
    // only clamps. So 12 is stored as 10 both ways but is TimeUp just for the counter.
    for (const Case& c : {Case{false, 12, 10, Phase::TimeUp}, Case{true, 12, 10, Phase::TimeChanged},
                          Case{false, -1, 1, Phase::TimeChanged}, Case{true, 1, 1, Phase::TimeUp},
                          Case{false, 10, 10, Phase::TimeUp}, Case{true, 5, 5, Phase::TimeChanged}}) {
        const auto chronometer =
            make({.countdown = c.countdown, .initialTime = 5, .minTime = 1, .maxTime = 10});
        events.clear();
        chronometer->setTime(c.value);
        ASSERT_EQ(events.size(), 1U);
        EXPECT_EQ(chronometer->time(), c.stored) << c.countdown << " " << c.value;
        EXPECT_EQ(events[0].phase, c.phase) << c.countdown << " " << c.value;
    }

    const auto counter = make({.initialTime = 5});
    // Elapsed time adds the size of a change whatever its direction: 3 down and 1 up give 4, while
    // the time goes 5, 2, 3.
    counter->decreaseTime(3);
    EXPECT_EQ(counter->time(), 2);
    EXPECT_EQ(counter->elapsedTime(), 3);
    counter->increaseTime(1);
    EXPECT_EQ(counter->time(), 3);
    EXPECT_EQ(counter->elapsedTime(), 4);
}

}  // namespace
}  // namespace qz::test
