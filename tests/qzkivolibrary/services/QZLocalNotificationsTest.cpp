/*
 * Checks when and through which scheduler local notifications are registered, with the process set
 * to a fixed time zone so that local hours can be written down as plain text. Delays count from
 * the fixture's start, are moved into the time window of the notification's options, and end up in
 * the engine's schedule or in a plugin. The tests read that schedule back as local times, or the
 * plugin's recorded calls. The zone is state of the whole process, so the fixture puts the former
 * one back.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <limits>

#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/notifications/NotificationScheduler.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using namespace testing;

constexpr double kHour = 3600;

struct RecordingScheduler final : NotificationScheduler {
    std::optional<int> scheduleNotification(double /*time*/,
                                            const engine::NotificationContent& content) override {
        calls.push_back("schedule " + content.alert + "/" + content.sound);
        // The fixed id lets a test recognise the cancelling of this very notification as "cancel
        // 7".
        return 7;
    }
    void cancelNotification(std::optional<int> id) override {
        calls.push_back(id ? fmt::format("cancel {}", *id) : "cancel all");
    }

    std::vector<std::string> calls;
};

/// Lives five hours behind UTC, where the clocks go forward on 8 March 2026.
struct QZLocalNotificationsTest : LibraryFixture {
    QZLocalNotificationsTest() {
        // Copied into a string first, because setenv() may invalidate the pointer that getenv()
        // returned.
        if (const char* zone = std::getenv("TZ")) formerZone = zone;
        // A POSIX rule that spells out its own clock changes, on the second Sunday of March and
        // the first of November, and so needs no zone database. The C library takes it up at
        // tzset().
        setenv("TZ", "EST5EDT,M3.2.0,M11.1.0", 1);
        tzset();
        // The window includes 07:00 and ends before 20:00.
        config.localNotifications.notifications["Full"] = {
            .alert = "Full!", .sound = "default", .timeWindow = TimeWindow{7, 20}};
    }
    ~QZLocalNotificationsTest() override {
        // A variable that was not set before is removed again, since an empty one would be a
        // different state.
        formerZone ? setenv("TZ", formerZone->c_str(), 1) : unsetenv("TZ");
        tzset();
    }

    QZLocalNotifications& notifications() { return library().localNotifications; }
    const NotificationOptions& full() { return notifications().options("Full"); }

    /// The fixture starts at 07:00 on 1 January here.
    std::vector<std::string> scheduledTimes() {
        std::vector<std::string> times;
        for (const auto& scheduled : engine().notifications.scheduled()) {
            // Written as day/month, with tm_mon counting from 0: "1/2 07:00" is the first of
            // February.
            const std::tm date = localDate(scheduled.time);
            times.push_back(
                fmt::format("{}/{} {:02}:{:02}", date.tm_mday, date.tm_mon + 1, date.tm_hour, date.tm_min));
        }
        return times;
    }

    std::optional<std::string> formerZone;
};

TEST_F(QZLocalNotificationsTest, MovesWhatFallsOutsideTheLocalWindowToItsNextOpening) {
    // From 07:00, 13 hours less a minute is 19:59 and stays, while 13 hours is 20:00 and moves to
    // the next morning. 20.5 hours is 03:30, whose next opening is on that same day. The fifth
    // case crosses the end of a month. The last falls at 22:00 on 7 March; the following night is
    // an hour short, so adding nine hours would give 08:00 instead of 07:00.
    const std::pair<double, std::string> cases[]{{0, "1/1 07:00"},
                                                 {13 * kHour - 60, "1/1 19:59"},
                                                 {13 * kHour, "2/1 07:00"},
                                                 {20.5 * kHour, "2/1 07:00"},
                                                 {(30 * 24 + 15) * kHour, "1/2 07:00"},
                                                 {(65 * 24 + 15) * kHour, "8/3 07:00"}};
    for (const auto& [delay, expected] : cases) {
        // Clears the previous case, as the list is expected to hold one entry.
        notifications().unregisterAll();
        EXPECT_TRUE(notifications().registerIfEnabled(full(), delay).allScheduled);
        EXPECT_THAT(scheduledTimes(), ElementsAre(expected)) << delay;
    }
    EXPECT_THAT(engine().notifications.scheduled()[0].content.custom, ElementsAre(Pair("pretty", "Full")));
}

TEST_F(QZLocalNotificationsTest, AUtcDateIsScheduledWhenItFallsWhateverTheWindow) {
    const auto text = [](const std::tm& date) {
        return fmt::format("{}/{} {:02}:{:02}", date.tm_mday, date.tm_mon + 1, date.tm_hour, date.tm_min);
    };
    EXPECT_EQ(text(notifications().getUTCDate()), "1/1 12:00") << "seven here is noon in UTC";
    // 16 hours after 07:00 is 23:00 here, which is already 04:00 on the next day in UTC.
    const std::tm late = QZLocalNotifications::formatUTCDate(engine().clock.wallTime() + 16 * kHour);
    EXPECT_EQ(text(late), "2/1 04:00");
    notifications().registerUTC(full(), late);
    // 23:00 lies outside the window from 7 to 20, yet the date is not moved.
    EXPECT_THAT(scheduledTimes(), ElementsAre("1/1 23:00"));
}

TEST_F(QZLocalNotificationsTest, SchedulesAllOccurrencesOrNone) {
    // Two repeats follow the first occurrence, an hour apart: 19:00, 20:00 and 21:00. The last two
    // are both moved to the same opening, and neither is dropped as a duplicate.
    notifications().registerNotification(full(), 12 * kHour, 2, kHour);
    EXPECT_THAT(scheduledTimes(), ElementsAre("1/1 19:00", "2/1 07:00", "2/1 07:00"));

    notifications().unregisterAll();
    // A copy, so that the library's own options keep their rescheduling.
    NotificationOptions strict = full();
    strict.timeWindow->dontReschedule = true;
    const auto result = notifications().registerNotification(strict, 12 * kHour, 1, kHour);
    EXPECT_FALSE(result.allScheduled);
    // 19:00 would fit, but 20:00 may not be moved, so neither is scheduled. The second entry still
    // tells the next opening, 24 hours after the start.
    EXPECT_THAT(result.infos,
                ElementsAre(FieldsAre(true, false, 12 * kHour), FieldsAre(false, true, 24 * kHour)));

    notifications().registerNotification(full(), std::numeric_limits<double>::infinity());
    EXPECT_THAT(takeErrors(), ElementsAre("QZLocalNotifications tried to register notification for inf"));
    // Nothing was cancelled since the strict call, so the empty list speaks for that call as well
    // as for the infinite delay.
    EXPECT_THAT(scheduledTimes(), IsEmpty());
}

TEST_F(QZLocalNotificationsTest, SwitchingOffCancelsEverythingAndLasts) {
    notifications().registerIfEnabled(full(), 60);
    notifications().setEnableLocalNotifications(true);
    notifications().setEnableLocalNotifications(false);
    EXPECT_THAT(scheduledTimes(), IsEmpty());
    // Switching on what was already on logs no event.
    EXPECT_THAT(analytics.events,
                ElementsAre(R"(qz_change_local_notification {"qz_local_notification":false})"));

    restart();
    engine().notifications.setBadge(2);
    notifications().clearBadge();
    // While notifications are off, clearBadge() leaves the badge alone.
    EXPECT_EQ(engine().notifications.badge(), 2);
    EXPECT_TRUE(notifications().registerIfEnabled(full(), 60).disabled);
    EXPECT_THAT(scheduledTimes(), IsEmpty());
}

TEST_F(QZLocalNotificationsTest, UsesThePluginAsEachPlatformNeeds) {
    const auto plugin = std::make_shared<RecordingScheduler>();
    plugins.add<NotificationScheduler>(plugin, NotificationScheduler::kPluginName);
    // Restarts for each platform and takes the plugin's calls away, so that the next platform
    // begins with an empty list.
    const auto callsOn = [&](std::string_view preset, std::optional<int> apiLevel) {
        restart();
        device = *engine::DeviceInfo::preset(preset);
        device.androidApiLevel = apiLevel;
        notifications().registerNotification(full(), 60);
        return std::exchange(plugin->calls, {});
    };

    // The empty notification makes iOS ask for permission and is cancelled by the id it was given,
    // before the real one is scheduled.
    EXPECT_THAT(callsOn("iphone", {}), ElementsAre("schedule /", "cancel 7", "schedule Full!/default"));
    EXPECT_THAT(callsOn("android", 21), ElementsAre("schedule Full!/"));
    EXPECT_THAT(callsOn("android", 20), IsEmpty());
    // At API level 20 the plugin is passed over, and the notification went into the engine's own
    // schedule.
    EXPECT_THAT(scheduledTimes(), SizeIs(1));
    config.localNotifications.startsDisabled = true;
    // Starting disabled leaves out the permission request, but registerNotification() still
    // schedules; registerIfEnabled() is the call that heeds the switch.
    EXPECT_THAT(callsOn("iphone", {}), ElementsAre("schedule Full!/default"));
}

// Without the plugin the engine's schedule serves, and the permission request leaves nothing behind.
TEST_F(QZLocalNotificationsTest, ThePermissionRequestLeavesNothingScheduled) {
    device = *engine::DeviceInfo::preset("iphone");
    notifications().registerNotification(full(), 2 * kHour);
    EXPECT_THAT(scheduledTimes(), ElementsAre("1/1 09:00"));
}

}  // namespace
}  // namespace qz::test
