#pragma once

#include <string>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/skeletal/SkeletonData.hpp"

namespace qz {

/// Reads one entry of a rig file's "animations" against the rest of the `rig`. Throws `JsonError`.
/// Meshes are never drawn, so their deformations ("ffd") are passed over.
[[nodiscard]] Animation readAnimation(std::string name, const Json& record, const SkeletonData& rig,
                                      double scale);

}  // namespace qz
