/*
 * Fills in the one stylesheet that the shop's hub, pages and cells draw from. Pictures are named
 * by frame and sheet, with the sheets found under the shop's resources folder, and texts by font,
 * size and colour. The sheet is made at the first call of shopStyles and shared from then on.
 */
#include "taffyton/screens/shop/ContentShopStylesheet.hpp"

#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Credits.hpp"
#include "taffyton/config/FontNames.hpp"

namespace taffyton {
namespace {

qz::SheetPaths sheet(std::string_view name) {
    return qz::SheetPaths::in(ContentShopStylesheet::kResourcesFolder, name);
}

// The fields must be named in the order in which the header declares them, or this does not
// compile.
ContentShopStylesheet makeStylesheet() {
    using colors::kBlack;
    using colors::kWhite;
    const qz::SheetPaths shop = sheet("ContentShop");
    const qz::SheetPaths cell = sheet("Cell");
    const qz::SheetPaths menu = sheet("PreShop");
    // The counter is given by its own path and size, not by a sheet, because the hub also loads
    // that file as a texture to go on with its wafer. The hub repeats the 96 by 112 in its own
    // constants, so a new picture means changing both.
    return {.decorationsSheet = sheet("Decorations"),
            .image = {.background = {"background_menus", sheet("Background")},
                      .counter = {.name = "assets/ContentShop/shop_counter.png", .width = 96, .height = 112},
                      .titleBar = {"shop_titlebar", sheet("Tiles")},
                      .holderBase = {"holder_base", cell},
                      .holderTop = {"holder_top", cell},
                      .check = {"check", shop},
                      .coin = {"icon_coin", shop},
                      .gem = {"icon_gem", shop},
                      .notification = {"icon_notification", shop},
                      .pageMarker = {{{false, "pagemarker_off"}, {true, "pagemarker_on"}}, shop}},
            .text = {.header = {kPlainFont, 20, kBlack},
                     .buttonLabels = {kOutlinedFont, 20, kWhite},
                     .upgradeLabel = {kPlainFont, 14, kBlack},
                     .cellTile = {kPlainFont, 13, kBlack},
                     .cellDescription = {kPlainFont, 13, kBlack},
                     .cellBuiltText = {kPlainFont, 15, kWhite},
                     .cellDecorationsDescription = {kPlainFont, 12, kBlack},
                     .cellRequiresText = {kPlainFont, 15, kWhite},
                     .cellLevelNumber = {kOutlinedFont, 15, kWhite},
                     .priceCredit = {kOutlinedFont, 20, kWhite},
                     .moreGames = {kPlainFont, 18, kBlack}},
            .button = {.close = {"bt_close_notpressed", shop},
                       .back = {"bt_back_notpressed", shop},
                       .buildings = {"bt_shopbuildings", menu},
                       .stands = {"bt_shopstands", menu},
                       .decorations = {"bt_shopdecorations", menu},
                       .offerUpgrade = {"bt_upgradecastle_notpressed", menu},
                       .moreGames = {"bt_moregames", menu},
                       .locked = {"bt_buy_locked", shop},
                       .green = {"bt_buygreen_notpressed", shop},
                       .purple = {"bt_buypurple_notpressed", shop},
                       .arrow = {"bt_arrow_notpressed", shop}}};
}

}  // namespace

// Anything but hard currency gets the coin, unknown names included. The result refers into this
// stylesheet and lives as long as it does.
const qz::ImageStyle& ContentShopStylesheet::iconOf(std::string_view credit) const {
    return credit == kCreditHardCurrency ? image.gem : image.coin;
}

const ContentShopStylesheet& shopStyles() {
    // Built once, on first use, and kept until the program ends, so callers may hold references to
    // its styles, as the main menu's cards do.
    static const ContentShopStylesheet kStylesheet = makeStylesheet();
    return kStylesheet;
}

}  // namespace taffyton
