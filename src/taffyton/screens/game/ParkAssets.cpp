#include "taffyton/screens/game/ParkAssets.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>
#include <string_view>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/skeletal/RigCache.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Catalog.hpp"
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

ParkAssets::ParkAssets(const GameContext& game) {
    const auto hold = [&](const auto& load) { qz::safeCall(game.errors, [&] { held_.push_back(load()); }); };
    const auto holdSheet = [&](std::string_view name) {
        const auto paths = qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, name);
        hold([&] { return game.sheets.newImageSheet(paths).imageSheet; });
    };
    const auto holdRig = [&](std::string_view name) {
        hold([&] { return game.rigs.load(ContentGameStylesheet::file(fmt::format("{}.json", name))); });
    };

    for (const char* file : kPictures) hold([&] { return parkTexture(game.engine.display, file); });
    for (const char* name : kSheets) holdSheet(name);
    for (const char* name : kRigs) holdRig(name);
    for (const BuildingConfig& building : game.catalog.shopBuildings()) {
        holdSheet(sheetOf(building));
        holdRig(building.jsonName);
    }
    for (const qz::TextStyle& style : {parkStyles().text.creditLabel, parkStyles().text.buildingAction}) {
        hold([&] { return game.style.newText({.label = "", .style = style}); });
    }
}

}  // namespace taffyton
