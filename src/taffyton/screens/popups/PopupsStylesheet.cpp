/*
 * Holds one table of the fonts, sizes, colours and button images that popups draw with.
 * popupStyles builds it at the first call and returns the same object from then on, so callers may
 * keep references into it. popupImage reaches further frames of the same sheet by name.
 */
#include "taffyton/screens/popups/PopupsStylesheet.hpp"

#include <string>

#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"

namespace taffyton {
namespace {

PopupsStylesheet makeStylesheet() {
    using namespace colors;
    // Made here rather than through popupImage, which asks popupStyles for the sheet: calling that
    // from here would re-enter the initialisation of kStylesheet while it is still running.
    const auto sheet = qz::SheetPaths::in(PopupsStylesheet::kResourcesFolder, "ContentPopups");
    return {.sheet = sheet,
            .text = {.title = {kPlainFont, 20, kWhite},
                     .rebootUniverseTitle = {kOutlinedFont, 20, kWhite},
                     .button = {kOutlinedFont, 18, kWhite},
                     .buttonAdd = {kOutlinedFont, 15, kWhite},
                     .buttonAddSmall = {kOutlinedFont, 14, kWhite},
                     .videoAdTitle = {kPlainFont, 20, kPink},
                     .level = {kPlainFont, 30, kBlack},
                     .videoAdDescription = {kPlainFont, 18, kBlack},
                     .description = {kPlainFont, 18, kBlack},
                     .descriptionSmall = {kPlainFont, 14, kBlack},
                     .smallText = {kOutlinedFont, 14, kWhite},
                     .paintAmount = {kPlainFont, 25, kBlack},
                     .bucketLabel = {kPlainFont, 14, kBlack},
                     .paint = {kOutlinedFont, 20, kWhite}},
            .button = {.close = {"bt_close_notpressed", sheet},
                       .green = {"bt_biggreen_notpressed", sheet},
                       .purple = {"bt_bigpurple_notpressed", sheet},
                       .greenLong = {"bt_longgreen_notpressed", sheet},
                       .redLong = {"bt_longred_notpressed", sheet},
                       .rainbow = {"bt_rainbow_notpressed", sheet},
                       .orangeLong = {"bt_orange_notpressed", sheet},
                       .orangeLongFull = {"bt_longorange_notpressed", sheet}}};
}

}  // namespace

const PopupsStylesheet& popupStyles() {
    // A local static is initialised once, by the first thread to get here, and the others wait for
    // it.
    static const PopupsStylesheet kStylesheet = makeStylesheet();
    return kStylesheet;
}

// The name is copied into the style, so the view has to last only for the call.
qz::ImageStyle popupImage(std::string_view frame) {
    return {std::string(frame), popupStyles().sheet};
}

}  // namespace taffyton
