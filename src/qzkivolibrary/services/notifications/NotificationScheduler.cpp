#include "qzkivolibrary/services/notifications/NotificationScheduler.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/core/Print.hpp"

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

}  // namespace

std::shared_ptr<NotificationScheduler> QZNativeLocalNotifications(const CoreContext& core) {
    auto plugin = core.engine.plugins.find<NotificationScheduler>(NotificationScheduler::kPluginName);
    if (!plugin) qz::print("QZNativeLocalNotifications : {} is missing", NotificationScheduler::kPluginName);

    const bool tooOld =
        core.platform.android && core.engine.device.androidApiLevel.value_or(0) < kFirstAndroidApiLevel;
    if (plugin && !tooOld) return plugin;
    return std::make_shared<PlatformScheduler>(core.engine.notifications);
}

}  // namespace qz
