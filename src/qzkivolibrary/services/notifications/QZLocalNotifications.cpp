/*
 * Turns a delay or date into notifications for the scheduler that the constructor obtains, and
 * keeps a cached on/off switch that is backed by the settings file. A registration first places
 * every occurrence in the local time window, and only then hands them over, so that one refusal
 * stops them all. The switch is read at construction and changed through
 * setEnableLocalNotifications, which also cancels or asks for permission. registerIfEnabled and
 * clearBadge obey it, while registerNotification and registerUTC do not.
 */
#include "qzkivolibrary/services/notifications/QZLocalNotifications.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/services/Calendar.hpp"
#include "qzkivolibrary/services/notifications/NotificationScheduler.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::string_view kEnabledKey = "kQZLocalNotificationsEnabled";

// The window is a half-open range of local hours. With 9 to 21, a time of 20:59 stays as it is,
// 7:15 moves to 9:00 the same day, and 22:30 or 21:00 moves to 9:00 the next day. With
// dontReschedule the moved time is still worked out, but the occurrence is marked as not
// scheduled.
NotificationOccurrence placeInWindow(double now, double delay, const std::optional<TimeWindow>& window) {
    std::tm date = localDate(now + delay);
    if (!window || (window->from <= date.tm_hour && date.tm_hour < window->to)) {
        return {.scheduled = true, .secondsFromNow = delay};
    }
    // On the last day of a month this gives a day such as 32, which timeOfLocalDate has to carry
    // into the next month.
    if (date.tm_hour > window->from) ++date.tm_mday;
    date.tm_hour = window->from;
    date.tm_min = 0;
    date.tm_sec = 0;
    return {.scheduled = !window->dontReschedule,
            .rescheduled = true,
            .secondsFromNow = timeOfLocalDate(date) - now};
}

}  // namespace

QZLocalNotifications::QZLocalNotifications(const CoreContext& core, QZSettingsFile& settings,
                                           QZLocalNotificationsConfig config)
    : core_(core),
      settings_(settings),
      config_(std::move(config)),
      scheduler_(QZNativeLocalNotifications(core)) {
    // try_emplace leaves a "pretty" that the configuration already gives.
    for (auto& [name, entry] : config_.notifications) entry.custom.try_emplace("pretty", name);
    // Has to come after scheduler_ is set, because an enabled switch on iOS schedules a trial
    // notification at once.
    initEnableLocalNotifications();
}

// The reference points into config_, so it must not outlive this object.
const NotificationOptions& QZLocalNotifications::options(std::string_view name) const {
    const auto entry = config_.notifications.find(name);
    check(entry != config_.notifications.end(), "ERROR : QZLocalNotifications : no notification \"{}\"",
          name);
    return entry->second;
}

NotificationRegistration QZLocalNotifications::registerNotification(const NotificationOptions& options,
                                                                    double secondsFromNow, int repeatTimes,
                                                                    double repeatAfterSeconds) {
    // The sum is finite only when both numbers are, so an infinite repeat interval is refused even
    // when repeatTimes is 0.
    if (!std::isfinite(secondsFromNow + repeatAfterSeconds)) {
        core_.errors.sendErrorHit("QZLocalNotifications tried to register notification for inf");
        return {};
    }

    const double now = core_.engine.clock.wallTime();
    NotificationRegistration result;
    // The first occurrence counts as repeat 0. With a delay of 3600, an interval of 86400 and two
    // repeats, the delays are 3600, 90000 and 176400. Each is placed on its own, so short
    // intervals outside the window can end at the same opening hour.
    for (int repeat = 0; repeat <= repeatTimes; ++repeat) {
        const double delay = secondsFromNow + repeatAfterSeconds * repeat;
        result.infos.push_back(placeInWindow(now, delay, options.timeWindow));
    }
    result.allScheduled = std::ranges::all_of(result.infos, &NotificationOccurrence::scheduled);
    // The caller still gets all infos here, and some may say scheduled although nothing was handed
    // over.
    if (!result.allScheduled) return result;

    engine::NotificationContent content{options.alert, options.badge, options.sound, options.custom};
    // Android would look for a sound file of that name.
    if (core_.platform.android && content.sound == "default") content.sound.clear();
    // The ids are dropped, so this class can later withdraw these only together, through
    // unregisterAll.
    for (const auto& info : result.infos)
        scheduler_->scheduleNotification(now + info.secondsFromNow, content);
    return result;
}

NotificationRegistration QZLocalNotifications::registerIfEnabled(const NotificationOptions& options,
                                                                 double secondsFromNow, int repeatTimes,
                                                                 double repeatAfterSeconds) {
    if (!isEnabled_) return {.disabled = true};
    return registerNotification(options, secondsFromNow, repeatTimes, repeatAfterSeconds);
}

void QZLocalNotifications::registerUTC(const NotificationOptions& options, const std::tm& date) {
    scheduler_->scheduleNotification(timeOfUtcDate(date), {options.alert, options.badge, options.sound});
}

void QZLocalNotifications::unregisterAll() {
    scheduler_->cancelNotification(std::nullopt);
}

void QZLocalNotifications::clearBadge() {
    if (isEnabled_) core_.engine.notifications.setBadge(0);
}

std::tm QZLocalNotifications::formatUTCDate(double time) {
    return utcDate(time);
}

std::tm QZLocalNotifications::getUTCDate() const {
    return utcDate(core_.engine.clock.wallTime());
}

bool QZLocalNotifications::initEnableLocalNotifications() {
    isEnabled_ = settings_.read(kEnabledKey, !config_.startsDisabled);
    if (isEnabled_) requestPermission();
    return isEnabled_;
}

// Without force, a call that changes nothing writes no setting and sends no event. Switching on
// again does not bring back what switching off cancelled.
void QZLocalNotifications::setEnableLocalNotifications(bool enabled, bool force) {
    if (enabled == isEnabled_ && !force) return;
    isEnabled_ = enabled;
    settings_.write(kEnabledKey, enabled);
    if (enabled) {
        requestPermission();
    } else {
        unregisterAll();
    }
    core_.analytics.logEvent("qz_change_local_notification", {{"qz_local_notification", enabled}});
}

// iOS asks the player the first time that anything is scheduled.
void QZLocalNotifications::requestPermission() {
    if (!core_.platform.ios) return;
    // A throwaway notification brings up the question. It lies a minute ahead so that it can be
    // cancelled before it is due.
    const auto id = scheduler_->scheduleNotification(core_.engine.clock.wallTime() + 60, {.badge = 0});
    // The test matters: cancelling with an empty id would remove every notification.
    if (id) scheduler_->cancelNotification(id);
}

}  // namespace qz
