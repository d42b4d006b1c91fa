#include "engine/native/DeviceInfo.hpp"

#include <utility>

namespace engine {
namespace {

DeviceInfo appleDevice(std::string model, std::string architecture) {
    return {.platformName = "iPhone OS",
            .platformVersion = "9.1",
            .model = std::move(model),
            .architecture = std::move(architecture),
            .deviceId = "00000000-0000-4000-8000-000000000001",
            .store = "apple"};
}

std::vector<std::pair<std::string, DeviceInfo>> presets() {
    return {
        {"linux", {}},
        {"android",
         {.platformName = "Android",
          .platformVersion = "5.1.1",
          .model = "Android Phone",
          .architecture = "ARM Neon",
          .deviceId = "0000000000000001",
          .store = "google",
          .androidApiLevel = 22,
          .approximateDpi = 320,
          .widthInInches = 2,
          .heightInInches = 3}},
        {"iphone", appleDevice("iPhone", "iPhone7,2")},
        {"ipad", appleDevice("iPad", "iPad5,3")},
        {"winphone",
         {.platformName = "WinPhone",
          .platformVersion = "8.1",
          .model = "Windows Phone",
          .architecture = "ARM",
          .store = "microsoft"}},
        {"simulator", {.simulator = true}},
    };
}

}  // namespace

std::optional<DeviceInfo> DeviceInfo::preset(std::string_view name) {
    for (auto& [presetName, device] : presets()) {
        if (presetName == name) return std::move(device);
    }
    return std::nullopt;
}

std::vector<std::string> DeviceInfo::presetNames() {
    std::vector<std::string> names;
    for (auto& preset : presets()) names.push_back(std::move(preset.first));
    return names;
}

}  // namespace engine
