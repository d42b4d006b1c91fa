/*
 * Puts together the one table of fonts, sizes, colours and image names for the park and its HUDs.
 * `parkStyles` builds it through `makeStylesheet` on its first call and hands out the same object
 * from then on. Its images are frames of two sheets, so each style pairs a frame's name with its
 * sheet's paths. Castle styles stay outside the table and are made per call, since their sheet
 * depends on world and level.
 */
#include "taffyton/common/ContentGameStylesheet.hpp"

#include <fmt/format.h>

#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"

namespace taffyton {
namespace {

ContentGameStylesheet makeStylesheet() {
    using namespace colors;
    // Each frame name below has to exist in the sheet it is paired with, so moving a frame to the
    // other sheet means changing its pair too.
    const auto building = qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, "BuildingHud");
    const auto hud = qz::SheetPaths::in(ContentGameStylesheet::kResourcesFolder, "Hud");
    // Designated initialisers must follow the order in which the header declares the fields; a
    // field that is left out still compiles and just gets its default.
    return {
        .buildingHudSheet = building,
        .hudSheet = hud,
        .image = {.hudBuildersDisplay = {"holder_builders", hud}, .hudLevelDisplay = {"holder_level", hud}},
        .text = {.creditLabel = {kOutlinedFont, 18, kWhite},
                 // The values that rise from collected tokens: large, and tinted, to stand out on the grass.
                 .hudCoinLabel = {kOutlinedFont, 26, kCream},
                 .hudGemLabel = {kOutlinedFont, 26, kLightPink},
                 .levelCreditLabel = {kOutlinedFont, 22, kWhite},
                 .buildingName = {kOutlinedFont, 20, kCream},
                 .buildingAction = {kPlainFont, 12, kDarkPurple},
                 .hudClock = {kOutlinedFont, 11, kWhite},
                 .hudProgressMessage = {kOutlinedFont, 15, kWhite},
                 .hudProgressBigMessage = {kOutlinedFont, 24, kWhite},
                 .hudProgressAmount = {kPlainFont, 20, kDarkPurple},
                 .buildingStartAction = {kPlainFont, 22, kDarkPurple},
                 .buildingStartActionAmount = {kOutlinedFont, 18, kWhite},
                 .buildingResourceName = {kOutlinedFont, 24, kCream},
                 .buildingResourceStatus = {kPlainFont, 18, kDarkPurple}},
        .button = {.hudSoftCurrency = {"holder_coins", hud},
                   .hudHardCurrency = {"holder_gems", hud},
                   .messages = {"bt_messages_notpressed", hud},
                   .settings = {"bt_options_notpressed", hud},
                   .shop = {"bt_shop_notpressed", hud},
                   .tutorial = {"bt_tutorial_notpressed", hud},
                   .buildAccept = {"bt_moveconfirm_notpressed", building},
                   .buildAcceptLocked = {"bt_moveconfirm_locked", building},
                   .buildDecline = {"bt_movecancel_notpressed", building},
                   .paint = {"bt_paint_notpressed", building},
                   .hudSelectedAction = {"bt_upgradecastle", building},
                   .hudProgressAction = {{{ProgressButtonBase::Hurry, "bt_hurrypurple_notpressed"},
                                          {ProgressButtonBase::Action, "bt_hurrygreen_notpressed"},
                                          {ProgressButtonBase::Yellow, "bt_hurryyellow_notpressed"}},
                                         building},
                   .hudProgressIcon = {{{ProgressIcon::HardCurrency, "icon_gem"},
                                        {ProgressIcon::SoftCurrency, "icon_coin"},
                                        {ProgressIcon::Play, "icon_play"}},
                                       building}}};
}

}  // namespace

std::string ContentGameStylesheet::file(std::string_view name) {
    // The folder already ends in a slash and no extension is added, so `name` brings its own:
    // "a.png" gives "assets/ContentGame/a.png".
    return fmt::format("{}{}", kResourcesFolder, name);
}

qz::ImageStyle ContentGameStylesheet::castle(int world, int level) {
    // Only the frame's name pads the level to two digits: world 1, level 2 is the frame
    // "castle1_02" in the sheet "Castle1-2".
    return {fmt::format("castle{}_{:02}", world, level),
            qz::SheetPaths::in(kResourcesFolder, fmt::format("Castle{}-{}", world, level))};
}

const ContentGameStylesheet& parkStyles() {
    // A local static is initialised once, even when threads race for it, and lasts until the
    // program exits, so callers may keep the reference.
    static const ContentGameStylesheet kStylesheet = makeStylesheet();
    return kStylesheet;
}

}  // namespace taffyton
