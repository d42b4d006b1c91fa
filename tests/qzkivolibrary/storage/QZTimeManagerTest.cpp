/*
 * Checks how the time manager reports wall-clock time spent away and a clock that was put back.
 * Both callbacks feed one list, so a test sees the reports in their order. A test starts a
 * manager, moves the clock between Suspend and Resume, and takes what was heard; the record
 * outlives the manager, which lets a second start() count from the first one's time.
 */
#include "qzkivolibrary/storage/QZTimeManager.hpp"

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;
using engine::ApplicationEvent;

struct QZTimeManagerTest : LibraryFixture {
    // Replaces both callbacks in the given params, so a test passes just the other settings. The
    // step lets the calculation run that gameObject_start() leaves for later.
    void start(TimeManagerParams params = {}) {
        params.onTimePassed = [this](QZTimeManager&, double seconds) { heard.push_back(seconds); };
        params.onTimeTravel = [this](QZTimeManager&) { heard.push_back(-1); };
        manager.emplace(core(), library().tableToDisk, std::move(params));
        manager->gameObject_start();
        step();
    }
    void away(double seconds) {
        engine().notify(ApplicationEvent::Suspend);
        skipWallClock(seconds);
        engine().notify(ApplicationEvent::Resume);
    }
    std::vector<double> takeHeard() { return std::exchange(heard, {}); }

    std::optional<QZTimeManager> manager;
    std::vector<double> heard;  // -1 for a clock put back
};

TEST_F(QZTimeManagerTest, ReportsTheTimeAwayFromTheFirstPauseOn) {
    start();
    EXPECT_THAT(takeHeard(), IsEmpty()) << "nothing was recorded yet";
    away(3600);
    EXPECT_THAT(takeHeard(), ElementsAre(3600));
    away(0);
    EXPECT_THAT(takeHeard(), ElementsAre(0));

    manager->gameObject_stop();
    skipWallClock(50);
    start();
    EXPECT_THAT(takeHeard(), ElementsAre(50));
}

TEST_F(QZTimeManagerTest, ASuspendBeforeTheFirstCalculationReportsOnce) {
    start();
    away(10);
    takeHeard();
    manager->gameObject_stop();
    skipWallClock(20);
    manager->gameObject_start();
    away(5);  // before the start's calculation has run
    // Gives a calculation left over from the start the chance to add a second report. The suspend
    // has already moved the record on, so the 20 seconds stopped are not heard, neither alone nor
    // as 25.
    step(3);
    EXPECT_THAT(takeHeard(), ElementsAre(5));
}

TEST_F(QZTimeManagerTest, AClockPutBackIsReportedOnceAndTheFixDecidesWhatCounts) {
    start();
    away(1000);
    takeHeard();
    away(-100);
    EXPECT_THAT(takeHeard(), ElementsAre(-1));
    away(30);
    EXPECT_THAT(takeHeard(), ElementsAre(30)) << "counted from the earlier time";

    manager->gameObject_stop();
    // Returning futureTime keeps the later time as the record. With the clock at 930 seconds after
    // the first start, going back 100 gives 830 and a report, while the record stays 930. At 870
    // nothing is due; 820 lies before 830 and is reported again; 1020 is 90 past the record.
    start({.fixTimeAfterTimeTravel = [](QZTimeManager&, double futureTime) { return futureTime; }});
    takeHeard();
    away(-100);
    EXPECT_THAT(takeHeard(), ElementsAre(-1));
    away(0);
    EXPECT_THAT(takeHeard(), IsEmpty()) << "still at the time of the last fix";
    away(40);
    EXPECT_THAT(takeHeard(), IsEmpty()) << "still behind the recorded time";
    away(-50);
    EXPECT_THAT(takeHeard(), ElementsAre(-1)) << "back before the last fix";
    away(200);
    EXPECT_THAT(takeHeard(), ElementsAre(90));
}

TEST_F(QZTimeManagerTest, KeepsItsRecordWhereItIsToldAndSetsADamagedOneAside) {
    OfflineTimeRecord kept{.latestTimeEver = std::floor(engine().clock.wallTime()) - 7};
    start({.persistance = {.load = [&](QZTimeManager&) { return kept; },
                           .save = [&](QZTimeManager&, const OfflineTimeRecord& record) { kept = record; }}});
    EXPECT_THAT(takeHeard(), ElementsAre(7));
    EXPECT_FALSE(library().tableToDisk.read({"QZTimeManager.json"}));
    manager->gameObject_stop();

    start({.persistance = {.load = [&](QZTimeManager&) { return kept; }}});
    EXPECT_THAT(takeHeard(), IsEmpty()) << "a load alone is ignored";
    manager->gameObject_stop();
    EXPECT_TRUE(library().tableToDisk.read({"QZTimeManager.json"}));

    const Json damaged = R"({"kLatestTimeEver": "yesterday"})"_json;
    library().tableToDisk.write(damaged, {"QZTimeManager.json"});
    // With the earlier generation gone there is no good copy to return to, so the manager must
    // start as if nothing were recorded.
    forgetGeneration("QZTimeManager.json");
    start();
    EXPECT_THAT(takeHeard(), IsEmpty());
    away(10);
    EXPECT_THAT(takeErrors(), AllOf(Not(IsEmpty()), Each(HasSubstr("QZTimeManager.json"))));
    EXPECT_EQ(library().tableToDisk.read({"QZTimeManager.json-damaged"}).value(), damaged);
    EXPECT_THAT(takeHeard(), ElementsAre(10));
}

}  // namespace
}  // namespace qz::test
