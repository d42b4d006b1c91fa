#pragma once

#include <functional>
#include <map>
#include <vector>

namespace qz {

class QZSettingsFile;
class TableStore;

/// What a migration works on. It runs during the start-up, before the services that read these stores.
struct VersionedStores {
    QZSettingsFile& settings;
    TableStore& tableToFile;
    TableStore& tableToDisk;
};

struct QZVersionConfig {
    int version = 1;
    /// Entry n migrates data version n - 1 to n and answers whether it succeeded. A missing one succeeds.
    std::map<int, std::function<bool(const VersionedStores&)>> fixtures{};
    /// Run on a fresh install, in place of the fixtures.
    std::vector<std::function<void(const VersionedStores&)>> initialSetup{};
};

}  // namespace qz
