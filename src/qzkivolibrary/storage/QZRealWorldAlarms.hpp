#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class TableStore;

/// An alarm posts its signal, with its time as the argument.
using AlarmSignal = Signal<void(double time)>;

/// The signal an alarm posts: one word, or a path of words. The two forms are saved as given, and they are
/// never equal to each other, even where they post the same signal.
using AlarmNotification = std::variant<std::string, SignalPath>;

struct AlarmSetConfig {
    std::string filename = "qzrealworldalarms.json";
    GameObjectNotifications gameObjectNotifications{};
};

/// A saved schedule of alarms at wall-clock times, in seconds. Each alarm posts its signal on the bus once
/// its time comes while the set runs, and stays in the schedule until its owner cleans it away; the owner can
/// post again those that came due while nobody listened.
///
/// An alarm whose time had passed when it was added or loaded is never posted by the timer, only by
/// `notifyPastAlarmsOf`. Starting loads the schedule, stopping saves it. On resume the timer is armed again
/// from the wall clock, so an alarm that came due while the application was suspended is posted at once.
///
/// An alarm remembers when it was set. When the wall clock is seen to have gone back before that moment (it
/// was ahead when the alarm was set), the alarm is moved back with it, so that it never waits longer than
/// the delay it was set with.
class QZRealWorldAlarms final : public GameObject {
public:
    static constexpr std::string_view kAlarmTimer = "kAlarm";
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Alarm {
        AlarmNotification notification;
        double time = 0;
        /// The wall-clock time at which it was set; unknown for an alarm of an older save.
        std::optional<double> setAt{};
        bool pastWhenAdded = false;  // not saved
    };

    QZRealWorldAlarms(const CoreContext& core, TableStore& store, AlarmSetConfig config = {});

    /// After those of the same time.
    void newAbsoluteAlarm(const AlarmNotification& notification, double time);
    void newAlarm(const AlarmNotification& notification, double delayMs);
    /// Removes the alarms of the notification from before `upTo`.
    void cleanAlarmsOfUpTo(const AlarmNotification& notification, double upTo);
    void cleanAlarmsOf(const AlarmNotification& notification);
    void cancelAllAlarmsOf(const AlarmNotification& notification);
    void cancelAllAlarms();
    /// Posts the notification's alarms that are due, in order, and keeps them.
    void notifyPastAlarmsOf(const AlarmNotification& notification);

    void save();
    void load();

    [[nodiscard]] const std::vector<Alarm>& schedule() const { return schedule_; }

private:
    void onStart() override;
    void onStop() override;

    [[nodiscard]] double now() const;
    /// Moves back the alarms set after `current`, and answers whether there were any.
    bool bringBackAlarmsSetAfter(double current);
    /// Each frame: a wall clock that went back may have left alarms set in the future.
    void watchWallClock();
    void onApplicationResumed();
    void arm(std::optional<double> reference = std::nullopt);
    void fire(double armedTime);
    void post(const Alarm& alarm);

    TableStore& store_;
    AlarmSetConfig config_;
    std::vector<Alarm> schedule_;
    std::optional<double> skippedTime_;  // the time of the alarm that the timer is armed for
    double lastSeen_ = -kForever;        // the wall clock at the last frame
};

}  // namespace qz
