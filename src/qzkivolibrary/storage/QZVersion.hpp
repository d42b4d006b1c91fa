#pragma once

#include <string_view>

#include "qzkivolibrary/storage/QZVersionConfig.hpp"

namespace qz {

struct CoreContext;

/// The settings key of the stored data version.
inline constexpr std::string_view kQZVersionNumber = "QZVersionNumber";

/// Brings the stored data up to the configured version as it is constructed, and sends the analytics event of
/// an install or an update. What a fixture throws stops the start-up.
class QZVersion {
public:
    QZVersion(const CoreContext& core, const VersionedStores& stores, const QZVersionConfig& config);

    /// Whether a data version was stored before this start.
    [[nodiscard]] bool isExistingInstall() const { return existingInstall_; }

    /// Stores each version as soon as it is reached, so that a migration that fails or is interrupted goes on
    /// from there at the next start. Never lowers the version.
    void forwardToVersion(int targetVersion);

private:
    void logInstallOrUpdate(const CoreContext& core);

    VersionedStores stores_;
    const QZVersionConfig& config_;
    bool existingInstall_;
};

}  // namespace qz
