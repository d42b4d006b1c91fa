#include "taffyton/screens/popups/LibraryDialogLooks.hpp"

#include <memory>
#include <string_view>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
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
        qz::QZContentFeedbackStylesheet::DrawnBox{.style = baseStyles().glazedBox, .size = {330, 240}};
    look->positions.title = {0, -55};  // clear of the glaze
    look->text.title = {kPlainFont, 18, colors::kBlack};
    look->text.stars = {kPlainFont, 16, colors::kBlack};
    const auto& buttons = popupStyles().button;
    look->button.later = longButton(buttons.redLong);
    look->button.confirmEnabled = longButton(buttons.greenLong);
    look->button.confirmDisabled = longButton(buttons.greenLong);
    look->button.confirmDisabled.isEnabled = false;
    return look;
}

qz::QZContentRatingStylesheet::Button ratingButton(const qz::ImageStyle& face, double fontSize) {
    constexpr double kScale = 0.72;
    return {.style = {.defaultImage = face.name,
                      .overImage = face.name,
                      .sheet = face.sheet,
                      .font = std::string(kOutlinedFont),
                      .fontSize = fontSize,
                      .labelColor = colors::kWhite,
                      .labelAlign = qz::TextAlign::Center,
                      .labelYOffset = -2},
            .scale = {kScale, kScale}};
}

std::shared_ptr<const qz::QZContentRatingStylesheet> candyRating(const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentRatingStylesheet>(libraryAssets);
    look->box = baseStyles().glazedBox;
    // Tall enough that the message keeps clear of the glaze's drips.
    look->boxDimensions = {380, 210};
    look->title = {kPlainFont, 17, colors::kBlack};
    look->titlePosition = {0, -20};
    const auto& buttons = popupStyles().button;
    look->rateLaterButton = ratingButton(buttons.orangeLong, 20);
    look->rateCancelButton = ratingButton(buttons.redLong, 20);
    look->rateButton = ratingButton(buttons.greenLong, 20);
    look->buttonsOffset = {6, 0};
    return look;
}

}  // namespace

void defineLibraryDialogLooks(qz::QZRequire& modules, const std::string& libraryAssets) {
    for (const std::string_view path :
         {qz::QZContentFeedbackStylesheet::kPath, qz::kScreeningStylesheetPath}) {
        modules.define<const qz::QZContentFeedbackStylesheet>(
            std::string(path), [libraryAssets] { return candyFeedback(libraryAssets); });
    }
    modules.define<const qz::QZContentRatingStylesheet>(
        std::string(qz::QZContentRatingStylesheet::kPath),
        [libraryAssets] { return candyRating(libraryAssets); });
}

}  // namespace taffyton
