#include "taffyton/screens/popups/LibraryDialogLooks.hpp"

#include <memory>
#include <string_view>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/Fonts.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"
#include "taffyton/screens/popups/PopupsStylesheet.hpp"

namespace taffyton {
namespace {

/// A long button of the popups, which the game darkens while it is held.
qz::ButtonStyle longButton(const qz::ImageStyle& face) {
    return {.defaultImage = face.name,
            .overImage = face.name,
            .sheet = face.sheet,
            .labelStyle = {.font = std::string(kOutlinedFont),
                           .fontSize = 17,
                           .labelColor = qz::ButtonPair<engine::Color>{colors::kWhite, colors::kWhite},
                           .labelYOffset = -2}};
}

std::shared_ptr<const qz::QZContentFeedbackStylesheet> candyFeedback(const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentFeedbackStylesheet>(libraryAssets);
    look->boxParams =
        qz::QZContentFeedbackStylesheet::DrawnBox{.style = baseStyles().candyBox, .size = {330, 230}};
    look->text.title = {kPlainFont, 18, colors::kBlack};
    look->text.stars = {kPlainFont, 16, colors::kBlack};
    const auto& buttons = popupStyles().button;
    look->button.later = longButton(buttons.redLong);
    look->button.confirmEnabled = longButton(buttons.greenLong);
    look->button.confirmDisabled = longButton(buttons.greenLong);
    look->button.confirmDisabled.isEnabled = false;
    return look;
}

}  // namespace

void defineLibraryDialogLooks(qz::QZRequire& modules, const std::string& libraryAssets) {
    for (const std::string_view path :
         {qz::QZContentFeedbackStylesheet::kPath, qz::kScreeningStylesheetPath}) {
        modules.define<const qz::QZContentFeedbackStylesheet>(
            std::string(path), [libraryAssets] { return candyFeedback(libraryAssets); });
    }
}

}  // namespace taffyton
