#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Event.hpp"

namespace engine {

struct NotificationContent {
    std::string alert{};
    std::optional<int> badge{};
    /// A sound's name, "default" for the system's, or empty for none.
    std::string sound{};
    /// Comes back with the notification's event.
    std::map<std::string, std::string> custom{};
};

struct ScheduledNotification {
    int id = 0;
    /// On the wall clock, in epoch seconds.
    double time = 0;
    NotificationContent content{};
};

struct NotificationEvent {
    enum class Type { Local, Remote, RemoteRegistration };

    Type type = Type::Local;
    NotificationContent content{};
    /// The device token of a `RemoteRegistration`.
    std::string token{};
};

/// Shows notifications at their time, whether or not the application still runs.
class NotificationDelivery {
public:
    virtual ~NotificationDelivery() = default;

    virtual void schedule(const ScheduledNotification& notification) = 0;
    virtual void cancel(int id) = 0;
    /// Also those that earlier runs left behind.
    virtual void cancelAll() = 0;
};

/// The schedule of local notifications.
class LocalNotifications {
public:
    explicit LocalNotifications(Faults& faults) : faults_(faults) {}

    /// Schedules for a wall-clock time and answers an id. Throws `std::invalid_argument` unless it is finite.
    int schedule(double time, NotificationContent content);
    void cancel(int id);
    void cancelAll();
    /// Soonest first.
    [[nodiscard]] const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }

    void setBadge(int badge) { badge_ = badge; }
    [[nodiscard]] int badge() const { return badge_; }

    /// Without one, the schedule never leaves the process.
    void setDelivery(std::unique_ptr<NotificationDelivery> delivery) { delivery_ = std::move(delivery); }
    /// Raises `received` for those that have come due in front of the player. Called by the engine.
    void advance(double now);

    Event<void(const NotificationEvent&)> received;

private:
    Faults& faults_;
    std::unique_ptr<NotificationDelivery> delivery_;
    std::vector<ScheduledNotification> scheduled_;
    int lastId_ = 0;
    int badge_ = 0;
};

}  // namespace engine
