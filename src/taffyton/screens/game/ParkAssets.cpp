/*
 * Queues small load functions in the constructor and runs one of them a frame, keeping what each
 * returns alive in `held_`. The queue's order is the order of loading: sounds, ground pictures,
 * general sheets, the castle, the common rigs, the saved buildings' sheets, the shop's rigs and
 * last the fonts. The context, the sounds and the castle are captured by reference and must
 * outlive the loading, while the catalogue and the saved park are read only during construction.
 */
#include "taffyton/screens/game/ParkAssets.hpp"

#include <fmt/format.h>

#include <array>
#include <set>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/buildings/BuildingArt.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Pictures.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

constexpr std::array kSheets{"Landmarks", "Hud", "BuildingHud", "ContentGame", "Repair"};
constexpr std::array kRigs{"stand", "balloon", "repair"};
constexpr std::array kPictures{
    "floorgrass.png",           "floorgrassdark.png",         "floortile.png",
    "buildingsbase520x300.png", "backgroundtop2426x1753.png", "backgroundbottom2426x1451.png"};

/// The sheets of the buildings that the saved park holds.
std::set<qz::SheetPaths> sheetsInPark(const Catalog& catalog, const SavedBuildings& savedBuildings) {
    // A set, so that ten stands of one kind queue their sheet once and not ten times.
    std::set<qz::SheetPaths> sheets;
    // Ids run from 1 up to and including `len()`. An id without a record is passed over, and so is
    // a record whose id the catalogue does not know.
    for (int uniqueId = 1; uniqueId <= savedBuildings.len(); ++uniqueId) {
        const SavedBuilding* record = savedBuildings.find(uniqueId);
        if (!record || record->type == BuildingType::Decoration) continue;
        if (const BuildingConfig* config = catalog.find(record->id)) sheets.insert(buildingSheet(*config));
    }
    return sheets;
}

}  // namespace

ParkAssets::ParkAssets(const qz::SkeletalContext& context, const Sounds& sounds, const Catalog& catalog,
                       const CurrentCastle& castle, const SavedBuildings& savedBuildings)
    : errors_(context.errors) {
    const auto later = [&](auto load) {
        // Gives every load the same type, whatever pointer it returns. A `shared_ptr<const void>`
        // still destroys the object as what it really is.
        loads_.emplace_back([load = std::move(load)]() -> std::shared_ptr<const void> { return load(); });
    };
    const auto sheet = [&](qz::SheetPaths paths) {
        later(
            [&context, paths = std::move(paths)] { return context.sheets.newImageSheet(paths).imageSheet; });
    };
    const auto rig = [&](std::string_view name) {
        // The file name is built now and owned by the load, since the view `name` need not last
        // until the frame that uses it.
        later([&context, file = ContentGameStylesheet::file(fmt::format("{}.json", name))] {
            return context.rigs.load(file);
        });
    };

    // A sound group yields no object to keep, so a null takes its place in `held_`.
    later([&context, &sounds] {
        context.audio.loadSoundGroup(sounds.generalSoundGroup);
        return nullptr;
    });
    for (const char* file : kPictures) {
        later([&context, file] { return parkTexture(context.engine.display, file); });
    }
    for (const char* name : kSheets) sheet(qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, name));
    // The castle's world and level are read when this load runs, not when it is queued.
    later([&context, &castle] {
        const auto look = ContentGameStylesheet::castle(castle.world(), castle.level());
        return context.sheets.newImageSheet(look.sheet).imageSheet;
    });
    for (const char* name : kRigs) rig(name);
    // Each sheet of a building is a few megabytes of pictures, so only those that the park shows are
    // prepared; the shop prepares those that it offers, and a building bought later brings its own. The
    // rigs are small and all kept.
    for (const qz::SheetPaths& paths : sheetsInPark(catalog, savedBuildings)) sheet(paths);
    for (const BuildingConfig& building : catalog.shopBuildings()) rig(building.jsonName);
    for (const qz::TextStyle& style : {parkStyles().text.creditLabel, parkStyles().text.buildingAction}) {
        later([&context, style] { return context.style.newText({.label = "", .style = style}); });
    }
    // The first frame is the loading screen's, and waits for nothing of the park.
    loading_ = context.engine.onEnterFrame.listen([this, first = true](double) mutable {
        // The exchange returns true once, so the first frame loads nothing. With 30 loads queued,
        // the last one runs on frame 31.
        if (!std::exchange(first, false)) loadNext();
    });
}

void ParkAssets::loadNext() {
    // `next_` moves on before the load runs, so one that throws leaves nothing in `held_` and is
    // not tried again.
    qz::safeCall(errors_, [&] { held_.push_back(loads_[next_++]()); });
    if (next_ < loads_.size()) return;
    loading_ = {};
    // The queue and the index are reset together, because `remaining()` subtracts unsigned
    // numbers: an empty queue with `next_` still at 30 would wrap round to a huge count instead of
    // 0.
    loads_.clear();
    next_ = 0;
}

}  // namespace taffyton
