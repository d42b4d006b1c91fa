#pragma once

#include <string>
#include <vector>

namespace qz {

/// The table store's back ends, by module path. The defaults are those of a device.
struct QZTableToDiskConfig {
    /// The one that writes.
    std::string primary = "qzkivolibrary.QZTableToDB";
    /// Asked in order when a read finds nothing.
    std::vector<std::string> fallback{"qzkivolibrary.QZTableToFile"};

    /// The simulator keeps JSON files, which a developer can read.
    [[nodiscard]] static QZTableToDiskConfig defaults(bool simulator) {
        if (simulator) return {.primary = "qzkivolibrary.QZTableToFile"};
        return {};
    }
};

}  // namespace qz
