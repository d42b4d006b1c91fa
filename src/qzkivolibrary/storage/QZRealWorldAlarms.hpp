#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

class TableStore;

/// An alarm posts its signal, with its time as the argument.
using AlarmSignal = Signal<void(double time)>;

struct AlarmSetConfig {
    std::string filename = "qzrealworldalarms.json";
    GameObjectNotifications gameObjectNotifications{};
};

/// A saved schedule of alarms at wall-clock times, in seconds. Each alarm posts its signal on the bus once
/// its time comes while the set runs, and stays in the schedule until its owner cleans it away; the owner can
/// post again those that came due while nobody listened.
///
/// An alarm whose time had passed when it was added or loaded is never posted by the timer, only by
/// `notifyPastAlarmsOf`. Starting loads the schedule, stopping saves it.
class QZRealWorldAlarms final : public GameObject {
public:
    static constexpr std::string_view kAlarmTimer = "kAlarm";
    static constexpr double kForever = std::numeric_limits<double>::infinity();

    struct Alarm {
        SignalPath notification;
        double time = 0;
        bool pastWhenAdded = false;  // not saved
    };

    QZRealWorldAlarms(const CoreContext& core, TableStore& store, AlarmSetConfig config = {});

    /// After those of the same time.
    void newAbsoluteAlarm(const SignalPath& notification, double time);
    void newAlarm(const SignalPath& notification, double delayMs);
    /// Removes the alarms of the notification from before `upTo`.
    void cleanAlarmsOfUpTo(const SignalPath& notification, double upTo);
    void cleanAlarmsOf(const SignalPath& notification);
    void cancelAllAlarmsOf(const SignalPath& notification);
    void cancelAllAlarms();
    /// Posts the notification's alarms that are due, in order, and keeps them.
    void notifyPastAlarmsOf(const SignalPath& notification);

    void save();
    void load();

    [[nodiscard]] const std::vector<Alarm>& schedule() const { return schedule_; }

private:
    void onStart() override;
    void onStop() override;

    [[nodiscard]] double now() const;
    void arm(std::optional<double> reference = std::nullopt);
    void fire(double armedTime);
    void post(const Alarm& alarm);

    TableStore& store_;
    AlarmSetConfig config_;
    std::vector<Alarm> schedule_;
    std::optional<double> skippedTime_;  // the time of the alarm that the timer is armed for
};

}  // namespace qz
