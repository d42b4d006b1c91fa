#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// What the machine says about itself. The defaults describe the desktop.
struct DeviceInfo {
    /// "Linux", "Android", "iPhone OS", "WinPhone", …
    std::string platformName = "Linux";
    std::string platformVersion = "6.1";
    /// "iPhone", "iPad", "Kindle Fire", …
    std::string model = "Desktop";
    /// "x86_64", "iPhone7,2", …
    std::string architecture = "x86_64";
    std::string deviceId{};
    std::string language = "en";
    std::string country = "US";
    /// The store that this build is made for: "apple", "google", "amazon", "microsoft", or empty.
    std::string store{};
    bool simulator = false;

    // Only Android reports these.
    std::optional<int> androidApiLevel{};
    std::optional<double> approximateDpi{};
    std::optional<double> widthInInches{};
    std::optional<double> heightInInches{};

    /// The device that `--device NAME` stands for.
    [[nodiscard]] static std::optional<DeviceInfo> preset(std::string_view name);
    /// "linux", "android", "iphone", "ipad", "winphone" and "simulator".
    [[nodiscard]] static std::vector<std::string> presetNames();
};

}  // namespace engine
