#include "taffyton/screens/game/ParkAssets.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string_view>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/park/Pictures.hpp"

namespace taffyton {
namespace {

constexpr std::array kSheets{"Stands", "Landmarks", "Hud", "BuildingHud", "ContentGame", "Repair"};
constexpr std::array kRigs{"stand", "balloon", "repair"};
constexpr std::array kPictures{
    "floorgrass.png",           "floorgrassdark.png",         "floortile.png",
    "buildingsbase520x300.png", "backgroundtop2426x1753.png", "backgroundbottom2426x1451.png"};

/// A ride's sheet is named like its rig, with a capital.
std::string sheetOf(const BuildingConfig& building) {
    std::string name(building.jsonName);
    name.front() = static_cast<char>(std::toupper(name.front()));
    return name;
}

}  // namespace

ParkAssets::ParkAssets(const GameContext& game) : game_(game) {
    const auto later = [&](auto load) {
        loads_.emplace_back([load = std::move(load)]() -> std::shared_ptr<const void> { return load(); });
    };
    const auto sheet = [&](std::string_view name) {
        later([&game, paths = qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, name)] {
            return game.sheets.newImageSheet(paths).imageSheet;
        });
    };
    const auto rig = [&](std::string_view name) {
        later([&game, file = ContentGameStylesheet::file(fmt::format("{}.json", name))] {
            return game.rigs.load(file);
        });
    };

    later([&game] {
        game.audio.loadSoundGroup(game.sounds.generalSoundGroup);
        return nullptr;
    });
    for (const char* file : kPictures) {
        later([&game, file] { return parkTexture(game.engine.display, file); });
    }
    for (const char* name : kSheets) sheet(name);
    for (const char* name : kRigs) rig(name);
    for (const BuildingConfig& building : game.catalog.shopBuildings()) {
        sheet(sheetOf(building));
        rig(building.jsonName);
    }
    for (const qz::TextStyle& style : {parkStyles().text.creditLabel, parkStyles().text.buildingAction}) {
        later([&game, style] { return game.style.newText({.label = "", .style = style}); });
    }
    // The first frame is the loading screen's, and waits for nothing of the park.
    loading_ = game.engine.onEnterFrame.listen([this, first = true](double) mutable {
        if (!std::exchange(first, false)) loadNext();
    });
}

void ParkAssets::loadNext() {
    qz::safeCall(game_.errors, [&] { held_.push_back(loads_[next_++]()); });
    if (next_ < loads_.size()) return;
    loading_ = {};
    loads_.clear();
    next_ = 0;
}

}  // namespace taffyton
