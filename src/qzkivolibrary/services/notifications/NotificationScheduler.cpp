#include "qzkivolibrary/services/notifications/NotificationScheduler.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <ctime>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"
#include "qzkivolibrary/services/wpwrappers/WPSystemBridges.hpp"

namespace qz {
namespace {

constexpr int kFirstAndroidApiLevel = 21;

class PlatformScheduler final : public NotificationScheduler {
public:
    explicit PlatformScheduler(engine::LocalNotifications& schedule) : schedule_(schedule) {}

    std::optional<int> scheduleNotification(double time,
                                            const engine::NotificationContent& content) override {
        return schedule_.schedule(time, content);
    }

    void cancelNotification(std::optional<int> id) override {
        if (id) {
            schedule_.cancel(*id);
        } else {
            schedule_.cancelAll();
        }
    }

private:
    engine::LocalNotifications& schedule_;
};

/// A Windows Phone's, through the native host, which takes the time as a date in coordinated universal time.
class HostScheduler final : public NotificationScheduler {
public:
    HostScheduler(engine::RuntimeEvents& events, std::string appName) : bridge_(events, std::move(appName)) {}

    std::optional<int> scheduleNotification(double time,
                                            const engine::NotificationContent& content) override {
        const auto seconds = static_cast<std::time_t>(std::floor(time));
        std::tm date{};
        if (gmtime_r(&seconds, &date) == nullptr) return std::nullopt;
        const Json utc = {{"year", date.tm_year + 1900}, {"month", date.tm_mon + 1}, {"day", date.tm_mday},
                          {"hour", date.tm_hour},        {"min", date.tm_min},       {"sec", date.tm_sec},
                          {"wday", date.tm_wday + 1},    {"yday", date.tm_yday + 1}, {"isdst", false}};
        const auto answer = bridge_.scheduleNotification(utc, {{"alert", content.alert}});
        if (!answer || !answer->is_number_integer()) return std::nullopt;
        return answer->get<int>();
    }

    void cancelNotification(std::optional<int> id) override {
        bridge_.cancelNotification(id ? std::optional<Json>(*id) : std::nullopt);
    }

private:
    WPLocalNotifications bridge_;
};

}  // namespace

std::shared_ptr<NotificationScheduler> QZNativeLocalNotifications(const CoreContext& core) {
    auto plugin = core.engine.plugins.find<NotificationScheduler>(NotificationScheduler::kPluginName);
    if (!plugin) qz::print("QZNativeLocalNotifications : {} is missing", NotificationScheduler::kPluginName);

    const bool tooOld =
        core.platform.android && core.engine.device.androidApiLevel.value_or(0) < kFirstAndroidApiLevel;
    if (plugin && !tooOld) return plugin;
    if (core.platform.winphone) {
        return std::make_shared<HostScheduler>(
            core.engine.runtime, core.buildSettings ? core.buildSettings->appName : std::string());
    }
    return std::make_shared<PlatformScheduler>(core.engine.notifications);
}

}  // namespace qz
