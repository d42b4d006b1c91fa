/*
 * Drives an alarm set through its schedule, its file and its timer, using a wall clock that tests
 * can move apart from frame time. Alarms are kept in order of time and stay scheduled after
 * ringing until they are cleaned or cancelled. The listener notes each "ring" as seconds after t0;
 * "buzz" alarms are never heard and show up only in the schedule. Relative alarms take
 * milliseconds, absolute ones wall clock seconds.
 */
#include "qzkivolibrary/storage/QZRealWorldAlarms.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

const AlarmSignal kAlarms{"alarm"};
const SignalPath kRing{"alarm", "ring"};
const SignalPath kBuzz{"alarm", "buzz"};

struct QZRealWorldAlarmsTest : LibraryFixture {
    QZRealWorldAlarmsTest() {
        // Subscribed once for the whole test: start replaces the set, while the listener stays on
        // the bus.
        listener =
            bus().registerListener(kAlarms / "ring", [this](double time) { heard.push_back(time - t0); });
        start();
    }

    /// A new set on the same file; the old one gets no chance to save.
    void start() {
        alarms.emplace(core(), library().tableToDisk, AlarmSetConfig{.filename = "alarms.json"});
        alarms->gameObject_start();
    }
    double now() { return engine().clock.wallTime(); }
    std::vector<double> takeHeard() { return std::exchange(heard, {}); }

    std::optional<QZRealWorldAlarms> alarms;
    Subscription listener;
    std::vector<double> heard;
    // Read before the constructor's body runs, so the first set already starts after t0.
    double t0 = now();
};

TEST_F(QZRealWorldAlarmsTest, EachAlarmRingsAtItsTimeAndStaysScheduled) {
    alarms->newAlarm(kRing, 10000);
    alarms->newAlarm(kRing, 5000);
    // The same moment as the 5000 ms alarm above, given as an absolute time.
    alarms->newAbsoluteAlarm(kRing, t0 + 5);
    advance(4900);
    EXPECT_THAT(takeHeard(), IsEmpty());
    advance(200);
    EXPECT_THAT(takeHeard(), ElementsAre(5, 5)) << "equal times ring together, in the order they came";
    advance(4800);
    EXPECT_THAT(takeHeard(), IsEmpty());
    advance(200);
    EXPECT_THAT(takeHeard(), ElementsAre(10));
    EXPECT_EQ(alarms->schedule().size(), 3U);
}

TEST_F(QZRealWorldAlarmsTest, ALateFiringRingsAllThatCameDueAndTheNextIsNotLate) {
    for (const double seconds : {5, 10, 30}) alarms->newAbsoluteAlarm(kRing, t0 + seconds);
    skipWallClock(20);  // the frames lag behind the wall clock
    // The timer was set for 5 s of frame time, so the skip does not make it fire sooner. When it
    // fires the wall clock is near 25, and both 5 and 10 are due.
    advance(4900);
    EXPECT_THAT(takeHeard(), IsEmpty());
    advance(200);
    EXPECT_THAT(takeHeard(), ElementsAre(5, 10));
    // The next wait is taken from the wall clock, 30 - 25.1 = 4.9 s; counted from the alarm at 10
    // it would be 20 s.
    advance(4700);
    EXPECT_THAT(takeHeard(), IsEmpty());
    advance(200);
    EXPECT_THAT(takeHeard(), ElementsAre(30));
}

TEST_F(QZRealWorldAlarmsTest, CleaningRemovesOnlyTheNotificationsOwnAlarms) {
    alarms->newAbsoluteAlarm(kRing, t0 - 5);
    alarms->newAbsoluteAlarm(kRing, t0 + 5);
    alarms->newAbsoluteAlarm(kBuzz, t0 - 5);
    // Takes away the past alarms of this exact notification: the ring at -5 goes, while the ring
    // at +5 and the past buzz stay.
    alarms->cleanAlarmsOf(SignalPath{"alarm", "ring"});
    ASSERT_EQ(alarms->schedule().size(), 2U);
    EXPECT_EQ(alarms->schedule()[0].notification, AlarmNotification(kBuzz));
    alarms->cancelAllAlarmsOf(kRing);
    ASSERT_EQ(alarms->schedule().size(), 1U);
    advance(6000);
    EXPECT_THAT(takeHeard(), IsEmpty());
}

TEST_F(QZRealWorldAlarmsTest, APastAlarmRingsOnlyWhenAskedFor) {
    alarms->newAbsoluteAlarm(kRing, t0 + 60);
    advance(100);
    alarms->cancelAllAlarms();
    skipWallClock(100);
    alarms->newAbsoluteAlarm(kRing, now() - 10);
    // The wall clock is at about 100.1, so this one is due at 102.1 and the past one lies at 90.1.
    alarms->newAlarm(kRing, 2000);
    step(3);
    EXPECT_THAT(takeHeard(), IsEmpty()) << "no stale timer may ring the past alarm";
    advance(2100);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_NEAR(takeHeard()[0], 102.1, 0.05);

    // Rings both alarms now in the past, including the one the timer has already rung, and removes
    // neither.
    alarms->notifyPastAlarmsOf(kRing);
    EXPECT_EQ(heard.size(), 2U);
    EXPECT_EQ(alarms->schedule().size(), 2U);
}

TEST_F(QZRealWorldAlarmsTest, TheScheduleOutlivesAStopAndADamagedOneIsSetAside) {
    alarms->newAbsoluteAlarm(kRing, t0 + 3);
    alarms->newAbsoluteAlarm(kBuzz, t0 + 5);
    alarms->gameObject_stop();
    start();
    EXPECT_EQ(alarms->schedule().size(), 2U);
    advance(3100);
    EXPECT_THAT(takeHeard(), ElementsAre(3));
    // The alarm that rang is still in the file, so index 1 is the buzz.
    const Json saved = library().tableToDisk.read({"alarms.json"}).value();
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_EQ(saved[1]["notification"], Json(kBuzz));
    EXPECT_DOUBLE_EQ(saved[1]["time"].get<double>(), t0 + 5);

    const Json damaged = R"([{"notification": ["alarm", "ring"], "time": "later"}])"_json;
    library().tableToDisk.write(damaged, {"alarms.json"});
    forgetGeneration("alarms.json");
    start();
    EXPECT_THAT(alarms->schedule(), IsEmpty());
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("alarms.json")));
    // Saving the new alarm must not cost the damaged schedule: it is kept under its own name, and
    // the regular file holds just the new alarm.
    alarms->newAlarm(kRing, 1000);
    EXPECT_EQ(library().tableToDisk.read({"alarms.json-damaged"}).value(), damaged);
    EXPECT_EQ(library().tableToDisk.read({"alarms.json"})->size(), 1U);
}

TEST_F(QZRealWorldAlarmsTest, AWordIsSavedAsAWordAndAListAsAList) {
    const Json older = R"([{"notification": "ring", "time": 1}, {"notification": ["ring"], "time": 2}])"_json;
    library().tableToDisk.write(older, {"alarms.json"});
    start();
    ASSERT_EQ(alarms->schedule().size(), 2U);
    EXPECT_EQ(alarms->schedule()[0].notification, AlarmNotification("ring"));
    EXPECT_EQ(alarms->schedule()[1].notification, AlarmNotification(SignalPath{"ring"}));

    // The path matches the list of one word at time 2 and leaves the plain word at time 1.
    alarms->cancelAllAlarmsOf(SignalPath{"ring"});
    ASSERT_EQ(alarms->schedule().size(), 1U) << "a word is not equal to a list of it";
    alarms->newAbsoluteAlarm(kRing, t0 + 5);
    const Json saved = library().tableToDisk.read({"alarms.json"}).value();
    ASSERT_EQ(saved.size(), 2U);
    EXPECT_EQ(saved[0]["notification"], "ring");
    EXPECT_EQ(saved[1]["notification"], Json(kRing));
}

// Frame time stands still while the application is suspended; the wall clock does not.
TEST_F(QZRealWorldAlarmsTest, AnAlarmThatCameDueWhileSuspendedRingsOnResume) {
    alarms->newAlarm(kRing, 60000);
    advance(10000);
    engine().notify(engine::ApplicationEvent::Suspend);
    skipWallClock(3600);
    engine().notify(engine::ApplicationEvent::Resume);
    // On resume the set has to look at the wall clock again; its frame timer still had 50 s to go.
    // That old timer must not ring the alarm a second time in the minute that follows.
    step(2);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_NEAR(takeHeard()[0], 60, 1e-6);
    advance(60000);
    EXPECT_THAT(takeHeard(), IsEmpty());
}

TEST_F(QZRealWorldAlarmsTest, AnAlarmSetWhileTheClockWasAheadWaitsNoLongerThanItsDelay) {
    alarms->newAlarm(kRing, 10000);
    alarms->newAbsoluteAlarm(kBuzz, t0 + 20);
    alarms->gameObject_stop();
    skipWallClock(-3600);
    start();
    // The saved alarm would be 3610 s away. It may wait no longer than its delay of 10 s, so it
    // moves to -3600 + 10 = -3590, and the file is rewritten to match.
    EXPECT_NEAR(alarms->schedule()[0].time - t0, -3590, 1e-3) << "on load";
    EXPECT_NEAR(library().tableToDisk.read({"alarms.json"}).value()[0]["time"].get<double>() - t0, -3590,
                1e-3);
    advance(10100);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_NEAR(takeHeard()[0], -3590, 1e-3);

    alarms->cleanAlarmsOf(kRing);
    alarms->newAlarm(kRing, 10000);
    advance(2000);
    // The alarm was set near -3589.9 and 2 s have passed. The clock falls to about -7187.9, and
    // the full 10 s begin again from there, which gives about -7177.9.
    skipWallClock(-3600);  // while it runs
    advance(9900);
    EXPECT_THAT(takeHeard(), IsEmpty());
    advance(200);
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_NEAR(takeHeard()[0], -7177.88, 0.05);
}

TEST_F(QZRealWorldAlarmsTest, AClockPutBackToExactlyItsLastReadingBringsBackWhatWasSetAhead) {
    step();
    const double read = now();
    skipWallClock(3600);
    alarms->newAlarm(kRing, 10000);
    engine().notify(engine::ApplicationEvent::Suspend);
    skipWallClock(-3600);
    // The clock is not below the reading of the last frame, so that comparison alone shows no step
    // back, yet the alarm is due 3610 s from now.
    ASSERT_EQ(now(), read);
    engine().notify(engine::ApplicationEvent::Resume);
    EXPECT_NEAR(alarms->schedule()[0].time - read, 10, 1e-6);
    advance(10100);
    ASSERT_EQ(heard.size(), 1U);
    // Heard times count from t0, so this moves the origin to read.
    EXPECT_NEAR(takeHeard()[0] + t0 - read, 10, 1e-6);
}

TEST_F(QZRealWorldAlarmsTest, AnAlarmOfTheSameTimeGoesAfterAndTheBoundsCountAsTheyShould) {
    const double at = now();
    alarms->newAbsoluteAlarm(kBuzz, at + 5);
    alarms->newAbsoluteAlarm(kRing, at + 5);
    alarms->newAbsoluteAlarm(kRing, at);
    ASSERT_EQ(alarms->schedule().size(), 3U);
    EXPECT_EQ(alarms->schedule()[1].notification, AlarmNotification(kBuzz)) << "after the alarms of its time";
    EXPECT_EQ(alarms->schedule()[2].notification, AlarmNotification(kRing));
    EXPECT_TRUE(alarms->schedule()[0].pastWhenAdded) << "now is already past";
    EXPECT_FALSE(alarms->schedule()[1].pastWhenAdded);
    // A time equal to now counts as past here and in pastWhenAdded, whereas cleanAlarmsOfUpTo
    // leaves out its bound.
    alarms->notifyPastAlarmsOf(kRing);
    EXPECT_THAT(takeHeard(), SizeIs(1)) << "one of now is past when asked for";
    step(3);
    EXPECT_THAT(takeHeard(), IsEmpty()) << "the timer never rings a past alarm";

    alarms->cleanAlarmsOfUpTo(kRing, at);
    EXPECT_EQ(alarms->schedule().size(), 3U) << "strictly before";
    // Removes the ring at the earlier time; the ring exactly on the bound and the buzz remain.
    alarms->cleanAlarmsOfUpTo(kRing, at + 5);
    EXPECT_EQ(alarms->schedule().size(), 2U);
}

}  // namespace
}  // namespace qz::test
