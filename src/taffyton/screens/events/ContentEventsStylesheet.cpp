/*
 * Gathers the text and button styles shared by the event dialogs into one immutable stylesheet.
 * eventStyles() builds it on first use and hands the same object to every caller.
 */
#include "taffyton/screens/events/ContentEventsStylesheet.hpp"

#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"

namespace taffyton {
namespace {

ContentEventsStylesheet makeStylesheet() {
    using namespace colors;
    // All the button images name this one sheet, which lies in the folder the dialogs' rigs load
    // from.
    const auto sheet = qz::SheetPaths::in(ContentEventsStylesheet::kResourcesFolder, "ContentEvents");
    return {.sheet = sheet,
            .text = {.title = {kOutlinedFont, 18, kWhite},
                     .description = {kPlainFont, 15, kBlack},
                     .buttonLabel = {kOutlinedFont, 20, kWhite},
                     .gameEventText = {kPlainFont, 15, kBlack},
                     .goLabel = {kPlainFont, 15, kBlack}},
            .button = {.close = {"bt_close_notpressed", sheet},
                       .closeSmall = {"bt_closesmalll_notpressed", sheet},
                       .greenLarge = {"bt_biggreen_notpressed", sheet},
                       .greenSquare = {"bt_letsgo_notpressed", sheet},
                       .rebootUniverse = {{{"bt_restartcandy_notpressed", sheet},
                                           {"bt_restartpancake_notpressed", sheet},
                                           {"bt_restarticecream_notpressed", sheet}}}}};
}

}  // namespace

const ContentEventsStylesheet& eventStyles() {
    // A local static is initialised once, even if several threads call at the same time, and lives
    // until the program ends, so callers may keep references into it.
    static const ContentEventsStylesheet kStylesheet = makeStylesheet();
    return kStylesheet;
}

}  // namespace taffyton
