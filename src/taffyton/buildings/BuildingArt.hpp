#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/skeletal/SkeletonConfig.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"

namespace qz {
struct CoreContext;
struct SkeletalContext;
struct UiContext;
}  // namespace qz

namespace taffyton {

struct BuildingConfig;

// The pieces that a building is drawn with, on the map and in previews. Each is in no group yet, and has its
// origin on the anchor tile.

/// How far below its anchor lies the middle of a footprint of `size` tiles a side.
[[nodiscard]] double footprintOffset(int size);

/// The paved diamond under a building of `size` tiles a side.
[[nodiscard]] engine::GroupPtr newFloor(const qz::UiContext& ui, int size);
/// The same diamond in plain white, to be tinted.
[[nodiscard]] engine::GroupPtr newPlainFloor(const qz::CoreContext& core, int size);

/// The sheet that a building's pictures are on: a house's or a ride's is named like its rig, with a capital,
/// and the stands share one.
[[nodiscard]] qz::SheetPaths buildingSheet(const BuildingConfig& config);

/// Describes a building's rig: "idle" and "off" for track 0, the paints, the house's smoke, the stand's
/// picture.
[[nodiscard]] qz::SkeletonConfig buildingRigConfig(const qz::UiContext& ui, const BuildingConfig& config);

/// A rig that stands still in that paint and skin from its start on: make it a game-object child.
[[nodiscard]] std::shared_ptr<qz::QZSkeleton> newBuildingPreview(const qz::SkeletalContext& rigs,
                                                                 const BuildingConfig& config,
                                                                 int colorIndex = 0,
                                                                 std::string_view skin = "empty");

/// Both take effect at once, on a rig that has started.
void paintRig(qz::QZSkeleton& rig, int colorIndex);
void dressRig(qz::QZSkeleton& rig, std::string_view skin);

}  // namespace taffyton
