#pragma once

#include <ctime>
#include <memory>
#include <string_view>
#include <vector>

#include "qzkivolibrary/services/ServicesConfig.hpp"

namespace qz {

class NotificationScheduler;
class QZSettingsFile;
struct CoreContext;

struct NotificationOccurrence {
    bool scheduled = false;
    /// It fell outside the time window.
    bool rescheduled = false;
    /// After any move into the window.
    double secondsFromNow = 0;
};

struct NotificationRegistration {
    /// When false, nothing was scheduled.
    bool allScheduled = false;
    bool disabled = false;
    std::vector<NotificationOccurrence> infos{};
};

/// Schedules the app's reminders, and keeps the player's switch for them:
///
///     notifications.registerIfEnabled(notifications.options("BreakNotification"), secondsLeft);
class QZLocalNotifications {
public:
    QZLocalNotifications(const CoreContext& core, QZSettingsFile& settings,
                         QZLocalNotificationsConfig config);

    /// The configuration's entry, with its name as its "pretty". Throws when there is none.
    [[nodiscard]] const NotificationOptions& options(std::string_view name) const;

    /// Schedules the first occurrence and `repeatTimes` more, or none of them. Ignores the switch. A delay
    /// that is not finite is sent as an error event.
    NotificationRegistration registerNotification(const NotificationOptions& options, double secondsFromNow,
                                                  int repeatTimes = 0, double repeatAfterSeconds = 0);
    NotificationRegistration registerIfEnabled(const NotificationOptions& options, double secondsFromNow,
                                               int repeatTimes = 0, double repeatAfterSeconds = 0);
    /// For a date in UTC. Ignores the switch, the time window and the custom data.
    void registerUTC(const NotificationOptions& options, const std::tm& date);
    void unregisterAll();
    /// Only while the switch is on.
    void clearBadge();

    [[nodiscard]] static std::tm formatUTCDate(double time);
    [[nodiscard]] std::tm getUTCDate() const;

    /// Reads the switch from the settings again.
    bool initEnableLocalNotifications();
    [[nodiscard]] bool getEnableLocalNotifications() const { return isEnabled_; }
    /// Switching off cancels what is scheduled.
    void setEnableLocalNotifications(bool enabled, bool force = false);

private:
    void requestPermission();

    const CoreContext& core_;
    QZSettingsFile& settings_;
    QZLocalNotificationsConfig config_;
    std::shared_ptr<NotificationScheduler> scheduler_;
    bool isEnabled_ = false;
};

}  // namespace qz
