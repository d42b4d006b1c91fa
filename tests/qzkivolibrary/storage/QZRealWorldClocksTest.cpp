/*
 * Exercises clocks that run on wall time: pausing, scaling, ticking, and surviving restarts and a
 * wall clock that is put back. The fixture's listener appends the key of each announced clock to
 * heard, so a string such as "abab" shows both which clocks were announced and in what order.
 * Because start replaces the set without stopping it, what the new set knows is exactly what had
 * reached the file.
 */
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
const ClockSignal kClock{"ride", "clock"};

struct QZRealWorldClocksTest : LibraryFixture {
    QZRealWorldClocksTest() { start(); }

    /// A new set on the same file; the old one gets no chance to save.
    void start() {
        clocks.emplace(
            core(), library().tableToDisk,
            ClockSetConfig{
                .filename = "clocks.json", .notificationsPrefix = kClock.path(), .longestClock = 3600});
        // Subscribed before gameObject_start, since loading announces the clocks it finds.
        listener = bus().registerListener(
            kClock, [this](const ClockRecord&, const std::string& key) { heard += key; });
        clocks->gameObject_start();
    }

    // Needs an existing clock: value() throws for an unknown key.
    ClockValues values(std::string_view key) { return clocks->getValuesOf(clocks->getClock(key).value()); }
    double secondsLeft(std::string_view key) { return values(key).endTime - values(key).currentTime; }
    std::string takeHeard() { return std::exchange(heard, {}); }

    std::optional<QZRealWorldClocks> clocks;
    Subscription listener;
    std::string heard;
};

TEST(ClockRecordTest, FractionsAreNotClamped) {
    // Each case is a clock, the time asked for and the fraction. A clock of no length gives 1 at
    // its own moment and infinity on either side. The last one has a third time, its pause, which
    // is used instead of the far later time asked for.
    const std::tuple<ClockRecord, double, double> cases[] = {
        {{100, 110}, 95, -0.5},       {{100, 110}, 120, 2},         {{100, 100}, 100, 1},
        {{100, 100}, 101, kInfinity}, {{100, 100}, 99, -kInfinity}, {{100.1, 100.1, 100.1}, 1e9 + 0.7, 1},
    };
    for (const auto& [clock, now, fraction] : cases)
        EXPECT_EQ(clock.valuesAt(now).elapsedFraction, fraction) << now;
    EXPECT_EQ(QZRealWorldClocks::clampElapsedFraction(kInfinity), 1);
}

TEST_F(QZRealWorldClocksTest, APausedClockStandsStill) {
    clocks->setClock("a", 40'000);
    clocks->resumeClock("a");
    skipWallClock(10);
    clocks->pauseClock("a");
    skipWallClock(30);
    clocks->pauseClock("a");
    // 10 of 40 s had run at the first pause; the second pause must not move that to 40.
    EXPECT_EQ(values("a").elapsedFraction, 0.25);
    EXPECT_EQ(values("a").endTime, kInfinity);
    EXPECT_EQ(values("a").currentTime - values("a").startTime, 10);

    clocks->resumeClock("a");
    EXPECT_EQ(secondsLeft("a"), 30);
    // One letter each for the set, the first pause and the last resume. Resuming a running clock
    // and pausing a paused one announce nothing.
    EXPECT_EQ(takeHeard(), "aaa");
}

TEST_F(QZRealWorldClocksTest, ScalesAndTranslates) {
    clocks->setClock("a", 100'000);
    skipWallClock(50);
    clocks->scaleClock("a", 0.5);
    // Scaling around the present keeps the fraction and halves the 50 s that are left.
    EXPECT_EQ(values("a").elapsedFraction, 0.5);
    EXPECT_EQ(secondsLeft("a"), 25);

    clocks->setAbsoluteClock("b", {100, 200, 120});
    // A paused clock scales around its pause at 120, not around 9999: the 20 s before it become 40
    // and the 80 s after it 160, giving 80 to 280. The translation then moves all three times by
    // -10.
    clocks->scaleClockRelativeTo("b", 2, 9999);
    clocks->translateClock("b", -10);
    EXPECT_EQ(clocks->getClock("b"), (ClockRecord{70, 270, 110}));

    clocks->scaleClock("none", 2);
    clocks->translateClock("none", 2);
    EXPECT_FALSE(clocks->getClock("none"));
}

TEST_F(QZRealWorldClocksTest, TicksAnnounceTheClocksThatExist) {
    for (const char* key : {"a", "b", "c"}) clocks->setClock(key, 1000);
    clocks->clearClock("c");
    advance(2000);
    // The three sets come first, then a tick a second for "a" and "b", even once their one second
    // has run out.
    EXPECT_EQ(takeHeard(),
              "abc"
              "ab"
              "ab");

    clocks->gameObject_pause();
    advance(2000);
    clocks->gameObject_resume();
    // Clears the set in the middle of a tick, so "b" is gone before its turn and later ticks have
    // nothing to announce.
    const auto clearer = bus().registerListener(kClock / "a", [&] { clocks->clearAllClocks(); });
    advance(2000);
    EXPECT_EQ(takeHeard(), "a");
}

TEST_F(QZRealWorldClocksTest, AClockBegunAheadOfAWallClockPutBackWaitsNoLongerThanItself) {
    constexpr double kYear = 365 * 86'400;
    clocks->setClock("running", 300'000);
    clocks->setClock("paused", 100'000);
    skipWallClock(25);
    clocks->pauseClock("paused");

    // Seen at the next tick, and written as it is seen.
    skipWallClock(-kYear);
    advance(1000);
    // The clock had 275 s left, but now begins again at the new time with its whole length.
    EXPECT_NEAR(secondsLeft("running"), 300, 1);
    EXPECT_EQ(values("paused").elapsedFraction, 0.25);
    clocks->resumeClock("paused");
    EXPECT_NEAR(secondsLeft("paused"), 75, 0.1);

    // And when a set starts on clocks saved ahead.
    clocks->setClock("running", 300'000);
    restart(-kYear);
    start();
    EXPECT_NEAR(secondsLeft("running"), 300, 0.1);
    // A record still dated a year ahead would begin again at 300; 290 shows that the corrected one
    // was in the file.
    restart(10);
    start();
    EXPECT_NEAR(secondsLeft("running"), 290, 0.1) << "and saved so";
}

TEST_F(QZRealWorldClocksTest, SurvivesARestartToTheLastDigit) {
    const ClockRecord exact{1767268700.1234567, 1767268700.0 + 1.0 / 3, 1767268700.3000002};
    clocks->setAbsoluteClock("a", exact);
    // Not written yet, so the set that replaces this one finds "a" alone.
    clocks->setClock("b", 1000, Save::Later);
    takeHeard();
    start();
    EXPECT_EQ(clocks->getClock("a"), exact);
    EXPECT_EQ(takeHeard(), "a");

    clocks->setClock("b", 1000, Save::Later);
    // Stopping writes the postponed "b" and empties the set, so no tick is heard until the next
    // start announces both.
    clocks->gameObject_stop();
    EXPECT_FALSE(clocks->getClock("a"));
    advance(2000);
    clocks->gameObject_start();
    EXPECT_EQ(takeHeard(),
              "b"
              "ab");
}

TEST_F(QZRealWorldClocksTest, AListenerMayStopTheSetWithoutWipingItsFile) {
    // The stop comes from inside setClock and empties the set; saving that empty state afterwards
    // would lose "a".
    auto stopper = bus().registerListener(kClock, [&] { clocks->gameObject_stop(); });
    clocks->setClock("a", 1000);
    // Without this, the announcement made on loading would stop the new set too.
    stopper.reset();
    start();
    EXPECT_TRUE(clocks->getClock("a"));
}

TEST_F(QZRealWorldClocksTest, ADamagedClockCostsOnlyItself) {
    // "d" ends before it starts and "e" runs longer than the set's longest; "f" and "g" are at those edges.
    const Json saved =
        R"({"a": {"startTime": "soon", "endTime": 2}, "b": {"startTime": 1, "endTime": 2}, "c": 7,
                           "d": {"startTime": 5, "endTime": 4}, "e": {"startTime": 1, "endTime": 3602},
                           "f": {"startTime": 3, "endTime": 3}, "g": {"startTime": 1, "endTime": 3601}})"_json;
    library().tableToDisk.write(saved, {"clocks.json"});
    forgetGeneration("clocks.json");
    start();
    // "f" has no length and "g" runs exactly 3600 s, the longest allowed; "e" exceeds that by one
    // second.
    EXPECT_EQ(takeHeard(), "bfg");
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("clocks.json")));

    clocks->saveClock();
    EXPECT_EQ(library().tableToDisk.read({"clocks.json-damaged"}).value(), saved);
}

TEST_F(QZRealWorldClocksTest, AClockBroughtBackFromAheadIsSavedSoAtOnce) {
    constexpr double kYear = 365 * 86'400;
    clocks->setClock("running", 300'000);
    skipWallClock(-kYear);
    advance(1000);
    // Killed a while later: the next start must not find the clock begun ahead, and let it begin again.
    skipWallClock(100);
    start();
    // The clock began again within the one second tick, and 100 s have passed since: 300 - 100 -
    // 1.
    EXPECT_NEAR(secondsLeft("running"), 199, 1);
}

}  // namespace
}  // namespace qz::test
