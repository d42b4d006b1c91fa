#pragma once

#include <string>

namespace engine {
struct DeviceInfo;
}

namespace qz {

/// Where the app runs. At most one of the operating-system flags is set; on Linux none is.
struct Platform {
    bool android = false;
    bool ios = false;
    bool tvOS = false;
    bool win = false;
    bool mac = false;
    bool winphone = false;
    std::string name{};  ///< lower-cased
    bool iPad = false;
    bool kindle = false;
    bool tablet = false;
    bool simulator = false;
    bool shouldEnableHighP = true;
    int majorVersion = 0;

    [[nodiscard]] static Platform of(const engine::DeviceInfo& device);
};

}  // namespace qz
