#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "engine/native/LocalNotifications.hpp"

namespace qz {

struct CoreContext;

/// Where reminders wait for their time: our native plugin, or the platform's own schedule.
class NotificationScheduler {
public:
    static constexpr std::string_view kPluginName = "QZNNativeLocalNotifications";

    virtual ~NotificationScheduler() = default;

    /// For a wall-clock time. Answers the notification's id.
    virtual std::optional<int> scheduleNotification(double time,
                                                    const engine::NotificationContent& content) = 0;
    /// Without an id, cancels them all.
    virtual void cancelNotification(std::optional<int> id) = 0;
};

/// The plugin where there is one that the system is new enough for, else the platform's schedule.
[[nodiscard]] std::shared_ptr<NotificationScheduler> QZNativeLocalNotifications(const CoreContext& core);

}  // namespace qz
