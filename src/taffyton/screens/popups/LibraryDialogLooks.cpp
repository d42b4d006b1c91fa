#include "taffyton/screens/popups/LibraryDialogLooks.hpp"

#include <memory>
#include <string_view>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/services/contents/QZContentParentalGate.hpp"
#include "qzkivolibrary/services/contents/QZContentYearPicker.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/screens/bases/BaseStylesheet.hpp"
#include "taffyton/screens/popups/PopupsStylesheet.hpp"

namespace taffyton {
namespace {

/// The library's dialogs dim the park as the popups do.
constexpr engine::Color kPopupsDim = engine::Color::fromBytes(0x30, 0x00, 0x66, 140);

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

/// The title of a box without a title bar of its own is written on the glaze, as the popups write theirs.
constexpr double kTitleOnTheGlaze = 21;

qz::TextStyle glazeTitle() {
    return {kOutlinedFont, 18, colors::kWhite};
}

/// The question is the box's title, on the glaze; the stars, the chosen star's word and the buttons share
/// the cream below it.
std::shared_ptr<const qz::QZContentFeedbackStylesheet> candyFeedback(const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentFeedbackStylesheet>(libraryAssets);
    look->background.color = kPopupsDim;
    constexpr engine::Size kBox{340, 220};
    look->boxParams =
        qz::QZContentFeedbackStylesheet::DrawnBox{.style = baseStyles().glazedBox, .size = kBox};
    look->positions.title = {0, -kBox.height / 2 + kTitleOnTheGlaze};
    look->positions.stars = {0, -28};
    look->positions.starsText = {0, 8};
    look->positions.laterButton = {-68, 46};
    look->positions.confirmButton = {68, 46};
    look->text.title = glazeTitle();
    look->text.stars = {kPlainFont, 16, colors::kBlack};
    const auto& buttons = popupStyles().button;
    look->button.later = longButton(buttons.redLong);
    look->button.confirmEnabled = longButton(buttons.greenLong);
    look->button.confirmDisabled = longButton(buttons.greenLong);
    look->button.confirmDisabled.isEnabled = false;
    return look;
}

qz::QZContentRatingStylesheet::Button ratingButton(const qz::ImageStyle& face, double fontSize) {
    constexpr double kScale = 0.92;  // three long buttons side by side, their labels as large as the popups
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
    look->background.color = kPopupsDim;
    // Its title is never shown, so its box has no glaze to leave empty: the message and the row of buttons
    // fill the cream between them.
    look->box = baseStyles().candyBox;
    look->boxDimensions = {420, 176};
    look->title = {kPlainFont, 17, colors::kBlack};
    look->titlePosition = {0, -26};
    const auto& buttons = popupStyles().button;
    look->rateLaterButton = ratingButton(buttons.orangeLongFull, 19);
    look->rateCancelButton = ratingButton(buttons.redLong, 19);
    look->rateButton = ratingButton(buttons.greenLong, 19);
    look->buttonsOffset = {6, 0};
    return look;
}

qz::ButtonOldStyle popupButton(const qz::ImageStyle& face, const char* pressedFace = nullptr) {
    return {.defaultImage = face.name,
            .overImage = pressedFace ? pressedFace : face.name,
            .sheet = face.sheet,
            .font = std::string(kOutlinedFont),
            .fontSize = 18,
            .labelColor = colors::kWhite,
            .labelAlign = qz::TextAlign::Center,
            .labelYOffset = -2};
}

/// The question over a pad of the popups' small keys, the title on the glaze and the popups' close button
/// in the corner.
std::shared_ptr<const qz::QZContentParentalGateStylesheet> candyParentalGate(
    const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentParentalGateStylesheet>(libraryAssets);
    look->background.color = kPopupsDim;
    look->box = baseStyles().glazedBox;
    look->header.reset();
    look->boxDimensions = {300, 288};
    const double top = -look->boxDimensions.height / 2;
    look->images.icon.reset();
    look->positions.title = {0, top + kTitleOnTheGlaze};
    look->positions.answer = {40, top + 58};
    look->positions.question = engine::Vec2{4, top + 58};  // a little short of the answer's box
    look->answerNumbersOffsets = qz::QZContentParentalGateStylesheet::NumberPad{48, 45, top + 102};
    look->text.title = glazeTitle();
    look->text.answerText = {kPlainFont, 22, colors::kBlack};
    look->button.answerNumber = popupButton(popupImage("bt_key_notpressed"), "bt_key_pressed");
    look->button.answerNumber.font = kPlainFont;
    look->button.answerNumber.fontSize = 22;
    look->button.answerNumber.labelColor = {colors::kBlack};
    look->button.closeButton = popupButton(popupStyles().button.close);
    return look;
}

/// The wheel on the left; the question, the confirm button and the legal links on the right.
std::shared_ptr<const qz::QZContentYearPickerStylesheet> candyYearPicker(const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentYearPickerStylesheet>(libraryAssets);
    look->background.color = kPopupsDim;
    look->box = baseStyles().glazedBox;
    look->header.reset();
    look->boxDimensions = {400, 260};
    const double top = -look->boxDimensions.height / 2;
    constexpr double kRight = 80;
    look->images.icon.reset();
    look->positions.title = {0, top + kTitleOnTheGlaze};
    look->positions.yearPicker = {-95, 14};
    look->positions.subTitle = {kRight, -44};
    look->positions.confirmButton = {kRight, 14};
    look->positions.externalLinks = {kRight - 8, 70};
    look->text.title = glazeTitle();
    look->text.subTitle = {kPlainFont, 20, colors::kBlack};
    look->text.years = {kPlainFont, 18, colors::kBlack};
    look->text.externalLink = {kOutlinedFont, 12, colors::kWhite};  // as the options write them
    look->button.confirmButton = popupButton(popupStyles().button.greenLong);
    return look;
}

/// The question below the glaze, over the popups' long buttons.
std::shared_ptr<const qz::QZContentBlockedVersionStylesheet> candyBlockedVersion(
    const std::string& libraryAssets) {
    auto look = std::make_shared<qz::QZContentBlockedVersionStylesheet>(libraryAssets);
    look->background.color = kPopupsDim;
    look->drawnBox =
        qz::QZContentFeedbackStylesheet::DrawnBox{.style = baseStyles().glazedBox, .size = {330, 220}};
    look->title = {kPlainFont, 18, colors::kBlack};
    look->titlePosition = {0, -44};
    const auto& buttons = popupStyles().button;
    look->confirm = {.style = longButton(buttons.greenLong), .position = {0, 12}, .scale = {1, 1}};
    look->later = {.style = longButton(buttons.orangeLong), .position = {0, 56}, .scale = {1, 1}};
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
    modules.define<const qz::QZContentBlockedVersionStylesheet>(
        std::string(qz::QZContentBlockedVersionStylesheet::kPath),
        [libraryAssets] { return candyBlockedVersion(libraryAssets); });
    modules.define<const qz::QZContentParentalGateStylesheet>(
        std::string(qz::QZContentParentalGateStylesheet::kPath),
        [libraryAssets] { return candyParentalGate(libraryAssets); });
    modules.define<const qz::QZContentYearPickerStylesheet>(
        std::string(qz::QZContentYearPickerStylesheet::kPath),
        [libraryAssets] { return candyYearPicker(libraryAssets); });
}

}  // namespace taffyton
