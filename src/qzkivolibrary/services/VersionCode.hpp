#pragma once

#include <optional>

#include "qzkivolibrary/core/QZBuildSettingsInfo.hpp"

namespace qz {

/// The version that the player's answers are recorded against. A build without one counts as the oldest.
[[nodiscard]] inline double versionCodeOf(const std::optional<BuildSettings>& build) {
    return build ? build->versionCode.value_or(0) : 0;
}

}  // namespace qz
