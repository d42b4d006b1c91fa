/*
 * Fills the table of local notifications; one helper gives every reminder the same badge, sound
 * and time window from 7 to 20, so an entry brings only its name and text.
 */
#include "taffyton/config/QZLocalNotificationsConfig.hpp"

namespace taffyton {

qz::QZLocalNotificationsConfig localNotificationsConfig() {
    qz::QZLocalNotificationsConfig config;
    const auto add = [&](std::string_view name, const char* alert) {
        config.notifications.emplace(
            name, qz::NotificationOptions{
                      .alert = alert, .badge = 0, .sound = "default", .timeWindow = {{.from = 7, .to = 20}}});
    };
    add(reminder::kMaxCapacity, "Your rides are full! Collect them now!");
    add(reminder::kReadyToStart, "Your rides are ready to be started!");
    // This text and the next two carry one "%s" each; the others have none.
    add(reminder::kBuildingComplete, "Your %s is ready to be opened!");
    add(reminder::kCentralBuildingUpgradeComplete, "Your %s has been upgraded!");
    add(reminder::kBreak, "Chief! Your %s has broken!");
    add(reminder::kLongTimeOutOfApp, "Hey Chief, Taffyton misses you! Come back!");
    return config;
}

}  // namespace taffyton
