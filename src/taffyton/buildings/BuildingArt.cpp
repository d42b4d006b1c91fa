/*
 * Builds what a building is drawn with: its floor, its image sheet and its rig. The floors and a
 * stand's picture pass through one helper that shifts them by the footprint offset, which keeps
 * their origin on the anchor tile. The rig's configuration registers the paint animations, and
 * painting a started rig later asks for them by name, so both sides get the name from the same
 * function. A preview is that same configuration with a start callback that sets its skin, pose
 * and paint.
 */
#include "taffyton/buildings/BuildingArt.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {
namespace {

// A track of its own, so that a paint does not replace the "idle" or "off" that plays on track 0.
constexpr int kPaintTrack = 1;
constexpr std::string_view kStandsSheet = "Stands";

std::string paintAnimation(int colorIndex) {
    return fmt::format("set_color{}", colorIndex);
}

engine::GroupPtr onFootprint(engine::Display& display, int size, const engine::NodePtr& picture) {
    auto group = engine::makeNode<engine::Group>(display);
    group->insert(picture)->setY(footprintOffset(size));
    return group;
}

}  // namespace

// With an odd size the anchor is the middle tile, so size 3 gives 0. With an even size the middle
// lies on a corner between tiles, so size 2 gives kVertDiagSize / 2.
double footprintOffset(int size) {
    return size % 2 == 0 ? kVertDiagSize / 2 : 0;
}

engine::GroupPtr newFloor(const qz::UiContext& ui, int size) {
    return onFootprint(
        ui.engine.display, size,
        ui.style.newImage(qz::ImageStyle{.name = ContentGameStylesheet::file("buildingsbase520x300.png"),
                                         .width = kHorzDiagSize * size,
                                         .height = kVertDiagSize * size}));
}

engine::GroupPtr newPlainFloor(const qz::CoreContext& core, int size) {
    // Half extents, since the corners are laid out around the origin: size 2 reaches one whole
    // tile diagonal to either side, which matches the full width and height of the paved picture.
    const double x = kHorzDiagSize * size / 2;
    const double y = kVertDiagSize * size / 2;
    const std::array<engine::Vec2, 4> corners{{{0, -y}, {x, 0}, {0, y}, {-x, 0}}};
    return onFootprint(core.engine.display, size,
                       engine::makeNode<engine::Polygon>(core.engine.display, corners));
}

qz::SheetPaths buildingSheet(const BuildingConfig& config) {
    if (config.type == BuildingType::ProductiveLite) {
        return qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, kStandsSheet);
    }
    std::string name(config.jsonName);
    // Needs a jsonName that is not empty, because front() of an empty string is undefined. A name
    // such as "wheel" would give the sheet "Wheel".
    name.front() = static_cast<char>(std::toupper(name.front()));
    return qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, name);
}

qz::SkeletonConfig buildingRigConfig(const qz::UiContext& ui, const BuildingConfig& config) {
    const std::string folder(ContentGameStylesheet::kResourcesFolder);
    qz::SkeletonConfig rig{.json = fmt::format("{}{}.json", folder, config.jsonName),
                           .baseImageSheetFolder = folder,
                           .animationStates = {{.animations = {"idle", "off"}}}};
    // Registers the indices 0 to kColorCount - 1, in the same state as "idle" and "off". A colour
    // index outside that range has no animation here.
    for (int color = 0; color < kColorCount; ++color) {
        rig.animationStates.front().animations.push_back(paintAnimation(color));
    }

    if (config.type == BuildingType::ProductiveLite) {
        const qz::ImageStyle picture{std::string(config.id), buildingSheet(config)};
        // Runs after this function has returned, so the picture is captured by value. The context
        // is captured by reference and has to outlive the configuration. The 2 is the footprint
        // size that the picture is shifted for.
        rig.customAttachmentConfigs.group["stand"] = [&ui, picture](qz::QZSkeleton&) {
            return onFootprint(ui.engine.display, 2, ui.style.newImage(picture));
        };
    } else if (config.type == BuildingType::Resource) {
        rig.customAttachmentConfigs.emitter["smoke_1"] = {.filePath = folder + "smoke.json",
                                                          .assetsPath = folder};
    }
    return rig;
}

std::shared_ptr<qz::QZSkeleton> newBuildingPreview(const qz::SkeletalContext& rigs,
                                                   const BuildingConfig& config, int colorIndex,
                                                   std::string_view skin) {
    qz::SkeletonConfig preview = buildingRigConfig(rigs, config);
    // The skin is copied into a string because the view's characters may be gone by the time the
    // rig starts.
    preview.callbacks.onStart = [colorIndex, skin = std::string(skin)](qz::QZSkeleton& rig) {
        rig.changeSkin(skin);
        rig.setAnimationByName("off");
        paintRig(rig, colorIndex);
    };
    return std::make_shared<qz::QZSkeleton>(rigs, std::move(preview));
}

void paintRig(qz::QZSkeleton& rig, int colorIndex) {
    rig.setAnimationByName(paintAnimation(colorIndex), false, kPaintTrack);
}

void dressRig(qz::QZSkeleton& rig, std::string_view skin) {
    rig.setSkin(skin);
    rig.updateWorldTransform();
}

}  // namespace taffyton
