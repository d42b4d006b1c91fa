/*
 * Checks which local notifications are scheduled when the game is suspended or quit, and that
 * resuming clears them. Each test saves buildings, sets the time left on their clocks, sends the
 * game away through the driver and compares the result of scheduled(), a list of texts with the
 * seconds until each is due. The constructor fixes the time of day and the tuning, on which those
 * seconds depend.
 */
#include <fmt/format.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/ParkFixture.hpp"
#include "taffyton/buildings/Building.hpp"

namespace taffyton::test {
namespace {

using testing::IsEmpty;
using testing::Pair;
using testing::UnorderedElementsAre;

struct RemindersTest : ParkFixture {
    RemindersTest() {
        options.game.tuningOverride = R"({"LocalNotifications": {"longTimeOutOfApp": [86400]}})";
        // Noon on the local clock, so that no reminder is moved into the next day's window.
        std::tm noon{};
        // The fields of std::tm count years from 1900 and months from 0.
        noon.tm_year = 125;
        noon.tm_mon = 5;
        noon.tm_mday = 1;
        noon.tm_hour = 12;
        // Lets mktime find out whether summer time holds; a fixed 0 would move noon by an hour
        // where it does.
        noon.tm_isdst = -1;
        options.time = static_cast<double>(std::mktime(&noon));
    }

    // The id must belong to a building in the park, as the search result is dereferenced
    // unchecked. The reference outlives the local list because the park still owns the building.
    Building& building(int uniqueId) {
        park();
        const auto all = game().park.all();
        return **std::ranges::find(all, uniqueId, &Building::uniqueId);
    }
    void setSecondsLeft(int uniqueId, double seconds) {
        Building& owner = building(uniqueId);
        // The building's clocks count in milliseconds.
        owner.buildingClocks().setClock(owner.clockKey(), seconds * 1000);
    }
    /// Each text, with the whole seconds until it is due.
    std::vector<std::pair<std::string, double>> scheduled() {
        const playtest::State state = driver().state();
        std::vector<std::pair<std::string, double>> reminders;
        for (const auto& [time, alert] : state.notifications) {
            // Rounding hides the moments that pass between setting a clock and leaving: 299.8
            // seconds still read as 300.
            reminders.emplace_back(alert, std::round(time - state.time));
        }
        return reminders;
    }

    // The delay is the 86400 seconds that the tuning above sets for a long absence.
    const std::pair<std::string, double> comeBack{"Hey Chief, Taffyton misses you! Come back!", 86400};
    /// Some ride is always due to break down.
    const testing::Matcher<std::pair<std::string, double>> breakdown =
        Pair(testing::EndsWith(" has broken!"), testing::_);
};

TEST_F(RemindersTest, NameTheLastRunToEndAndTheFirstConstructionWhileTheGameIsAway) {
    using enum BuildingState;
    game().library.credits.setCredits(kCentralBuildingLevel, 7);
    for (const int col : {-12, -9}) saveBuilding("gingerbread_house", {8, col});
    const std::vector<std::pair<int, double>> clocks{
        {saveBuilding("lollipop_wheel", {2, -12}, Producing), 300},
        {saveBuilding("lollipop_wheel", {2, -9}, Producing), 4000},
        {saveBuilding("lollipop_wheel", {2, -6}, Idle), 60},
        {saveBuilding("licorice_carousel", {5, -12}, Building), 900},
        {saveBuilding("lollipop_wheel", {5, -9}, Building), 500}};
    const int paused = saveBuilding("stand_hotdog", {5, -6});
    // A ride saved producing has the clock of its run: without one it was collected.
    for (const auto& [uniqueId, seconds] : {clocks[0], clocks[1]}) {
        // Absolute clocks hold wall time in seconds, unlike the milliseconds of setClock. They
        // must exist before setSecondsLeft first opens the park.
        const double now = game().library.core.engine.clock.wallTime();
        game().buildingClocks.get(1).clocks.setAbsoluteClock(fmt::format("productive-{}", uniqueId),
                                                             {.startTime = now, .endTime = now + seconds});
    }
    for (const auto& [uniqueId, seconds] : clocks) setSecondsLeft(uniqueId, seconds);
    // Longer than the 4000 seconds of the last run, so the paused stand would change the expected
    // time if it were counted.
    setSecondsLeft(paused, 9000);
    building(paused).pauseClock();

    driver().suspend();
    // Of the runs of 300 and 4000 seconds the later one counts, of the constructions of 900 and
    // 500 the earlier one.
    EXPECT_THAT(scheduled(), UnorderedElementsAre(Pair("Your rides are full! Collect them now!", 4000),
                                                  Pair("Your rides are ready to be started!", 60),
                                                  Pair("Your Lollipop Wheel is ready to be opened!", 500),
                                                  breakdown, comeBack));
    driver().resume();
    EXPECT_THAT(scheduled(), IsEmpty());
}

TEST_F(RemindersTest, AnExitRemindsOfTheCastleButNotOfWhatIsAboutToHappen) {
    game().library.credits.setCredits(kCentralBuildingLevel, 2);
    game().library.credits.setCredits(kCreditSoftCurrency, 4000);
    saveBuilding("gingerbread_house", {-6, -6});
    // Eight seconds are too few for a reminder, so the wheel is missing from the list below.
    setSecondsLeft(saveBuilding("lollipop_wheel", {-9, -6}), 8);
    // Starts the castle's upgrade, which takes the 3600 seconds expected below.
    park().centralBuilding()->runSelectedAction();

    driver().quit();
    EXPECT_THAT(scheduled(), UnorderedElementsAre(Pair(testing::EndsWith(" has been upgraded!"), 3600),
                                                  breakdown, comeBack));
}

TEST_F(RemindersTest, AnExitAfterASuspendSchedulesEachReminderOnceTimedByTheirOwnRides) {
    using enum BuildingState;
    game().library.credits.setCredits(kCentralBuildingLevel, 7);
    for (const int col : {-12, -9}) saveBuilding("gingerbread_house", {8, col});
    // A full ride due later between the ready ones, whichever way the park counts them.
    const int first = saveBuilding("lollipop_wheel", {2, -12}, Idle);
    const int full = saveBuilding("lollipop_wheel", {2, -9}, Producing);
    const int last = saveBuilding("lollipop_wheel", {2, -6}, Idle);
    const double now = game().library.core.engine.clock.wallTime();
    game().buildingClocks.get(1).clocks.setAbsoluteClock(fmt::format("productive-{}", full),
                                                         {.startTime = now, .endTime = now + 4000});
    // The ready rides have 60 and 30 seconds left, so their reminder is due at 60. A time of 4000
    // there would come from the full ride between them.
    for (const auto& [uniqueId, seconds] : {std::pair{first, 60}, {full, 4000}, {last, 30}}) {
        setSecondsLeft(uniqueId, seconds);
    }

    driver().suspend();
    const auto suspended = scheduled();
    EXPECT_THAT(suspended, testing::IsSupersetOf({Pair("Your rides are full! Collect them now!", 4000),
                                                  Pair("Your rides are ready to be started!", 60)}));
    driver().quit();
    // An equal list shows that quitting neither repeats a reminder nor moves it.
    EXPECT_THAT(scheduled(), testing::UnorderedElementsAreArray(suspended));
}

TEST_F(RemindersTest, NoneAreScheduledOnceThePlayerHasTurnedThemOff) {
    game().library.localNotifications.setEnableLocalNotifications(false);
    driver().suspend();
    EXPECT_THAT(scheduled(), IsEmpty());
}

}  // namespace
}  // namespace taffyton::test
