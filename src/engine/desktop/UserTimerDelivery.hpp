#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/native/LocalNotifications.hpp"

namespace engine {

/// Delivers notifications after the application has closed: each is a systemd user timer that runs
/// `notify-send`. The timers last until the user's session manager ends.
class UserTimerDelivery final : public NotificationDelivery {
public:
    /// Runs a command to its end, and reports a failure.
    using Runner = std::function<void(std::vector<std::string> command)>;

    struct Sender {
        std::string title;
        std::string icon;
        /// Begins the names of the timers; letters, digits and hyphens, distinct for each data directory.
        std::string unitPrefix;
    };

    UserTimerDelivery(Sender sender, Runner run);

    /// Whether this desktop has the programs and a user service manager.
    [[nodiscard]] static bool isAvailable();

    void schedule(const ScheduledNotification& notification) override;
    void cancel(int id) override;
    void cancelAll() override;

private:
    void stopTimers(const std::string& pattern);

    Sender sender_;
    Runner run_;
    bool mayHaveTimers_ = true;  // at first, those of an earlier run
};

}  // namespace engine
