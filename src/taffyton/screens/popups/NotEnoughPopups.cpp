/*
 * Three notices share one body, made of a title, a text and a button that dismisses the popup.
 * Each final class only builds a Notice and passes it to NotEnoughPopup, which gives the layout to
 * its own base and keeps the rest for describeBody. The notice does not change after construction.
 */
#include "taffyton/screens/popups/NotEnoughPopups.hpp"

#include <utility>

namespace taffyton {
namespace {

// Shared by the castle level and space notices, which differ in title and text style.
constexpr const char* kUpgradeAdvice = "Upgrade your castle to expand your park!";

}  // namespace

// The base is initialised before the member, so the layout is read before the notice is moved
// from.
NotEnoughPopup::NotEnoughPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads, Notice notice)
    : LayoutPopup(stack, kit, ads, notice.layout), notice_(std::move(notice)) {}

// The title is plain text and gets its style here, while the text arrives already styled. All
// three rigs are filled under the same names.
void NotEnoughPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    body.text["title"] = heading(notice_.title);
    body.text["text"] = notice_.text;
    body.group["ok"] = button({.label = notice_.okLabel, .action = [this] { dismiss(); }});
}

// The paragraph is built before the base exists, so the popup styles must be ready before any of
// these popups is made. Without an okLabel the button reads "Okay".
NotEnoughCastleLevelPopup::NotEnoughCastleLevelPopup(qz::QZContentStack& stack, const ScreenKit& kit,
                                                     qz::QZAds& ads)
    : NotEnoughPopup(stack, kit, ads,
                     {.layout = {.rig = "ContentPopupNotEnoughLvlCastle.json",
                                 .screenName = "Pop-up - Not Enough Castle Level",
                                 .interstitialTag = "NotEnoughCastleLevel"},
                      .title = "Castle Too Small!",
                      .text = paragraph(kUpgradeAdvice, popupStyles().text.description, 210)}) {}

NotEnoughSpacePopup::NotEnoughSpacePopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads)
    : NotEnoughPopup(stack, kit, ads,
                     {.layout = {.rig = "ContentPopupNotEnoughSpace.json",
                                 .screenName = "Pop-up - Not Enough Space",
                                 .interstitialTag = "NotEnoughSpace"},
                      .title = "Not Enough Space!",
                      .text = paragraph(kUpgradeAdvice, popupStyles().text.title, 210),
                      .okLabel = "Okay!"}) {}

// Sets its own box, where the other two keep the layout's default.
NotEnoughXPLevelPopup::NotEnoughXPLevelPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads)
    : NotEnoughPopup(stack, kit, ads,
                     {.layout = {.rig = "ContentPopupNotEnoughExp.json",
                                 .box = {240, 250},
                                 .screenName = "Pop-up - Not Enough XP Level",
                                 .interstitialTag = "NotEnoughXPLevel"},
                      .title = "Not Enough EXP!",
                      .text = paragraph("Build other structures first\nto win EXP and level up!",
                                        popupStyles().text.description, 220)}) {}

}  // namespace taffyton
