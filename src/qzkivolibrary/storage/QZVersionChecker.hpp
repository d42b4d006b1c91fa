#pragma once

#include <optional>

#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"

namespace qz {

class QZTagsManager;

/// Compares the build with the oldest one that remote configuration still allows. A value that cannot be
/// looked up never blocks the app.
class QZVersionChecker {
public:
    QZVersionChecker(const QZTagsManager& tags, const std::optional<BuildSettings>& buildSettings);

    [[nodiscard]] double getMinimumVersionCode() const;
    /// False when the blocked-version screen is due. A build without a version code passes.
    [[nodiscard]] bool validateAppVersion() const;
    /// That screen's `canClose`.
    [[nodiscard]] bool canCloseBlockedVersionPopup() const;

private:
    const QZTagsManager& tags_;
    std::optional<double> versionCode_;
};

}  // namespace qz
