#pragma once

#include <string_view>

#include "qzkivolibrary/services/ServicesConfig.hpp"

namespace taffyton {

namespace reminder {
inline constexpr std::string_view kMaxCapacity = "MaxCapacityNotification";
inline constexpr std::string_view kReadyToStart = "ReadyToStartNotification";
inline constexpr std::string_view kLongTimeOutOfApp = "LongTimeOutOfAppNotification";
// The texts of these have a "%s" for a building's name.
inline constexpr std::string_view kBuildingComplete = "BuildingCompleteNotification";
inline constexpr std::string_view kCentralBuildingUpgradeComplete =
    "CentralBuildingUpgradeCompleteNotification";
inline constexpr std::string_view kBreak = "BreakNotification";
}  // namespace reminder

[[nodiscard]] qz::QZLocalNotificationsConfig localNotificationsConfig();

}  // namespace taffyton
