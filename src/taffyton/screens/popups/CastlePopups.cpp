/*
 * Two popups that congratulate the player on a castle upgrade, both laid out by a rig that
 * `LayoutPopup` loads. Each only fills in texts and builders for the rig's named attachments. They
 * differ in how they end: the first is simply dismissed, the second goes on to the closing news.
 * Neither layout has an interstitial tag, so no ad follows a dismissal.
 */
#include "taffyton/screens/popups/CastlePopups.hpp"

#include <algorithm>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {

CastleUpgradedPopup::CastleUpgradedPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                         const CurrentCastle& castle, Params params)
    : LayoutPopup(stack, kit, ads,
                  {.rig = "ContentPopupCastleUpgraded.json",
                   .y = 0,
                   .screenName = "Pop-up - Main Building Upgraded"}),
      castle_(castle),
      level_(params.level) {}

void CastleUpgradedPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    body.text["title"] = heading("Castle Upgraded!");
    body.text["congratulations"] = heading("Congratulations!");
    body.text["text"] =
        paragraph("You now have more space to build rides and stands!", popupStyles().text.description, 200);
    // A builder, so the picture is made when the rig asks for it and not while the body is
    // described.
    body.group["castle"] = [this](qz::QZSkeleton&) { return newPicture(); };
    body.group["check"] =
        button({.label = "OK!", .sound = sounds().menu.buttonClose, .action = [this] { dismiss(); }});
}

engine::NodePtr CastleUpgradedPopup::newPicture() const {
    const auto picture = engine::makeNode<engine::Group>(display());
    // The world comes from the current castle, but the level is the one given to the popup.
    picture->insert(context().style.newImage(ContentGameStylesheet::castle(castle_.world(), level_)))
        ->setY(50);
    return picture;
}

MaxLevelReachedPopup::MaxLevelReachedPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                           Navigator& navigator)
    : LayoutPopup(stack, kit, ads,
                  {.rig = "ContentPopupMaxLevel.json", .screenName = "Pop-up - Max Castle Level Reached"}),
      navigator_(navigator) {}

void MaxLevelReachedPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    // The news is handed to `finish` as its callback and not opened directly from the button.
    const auto goOn = [this] { finish([this] { navigator_.showClosingNews(); }); };
    body.text["title"] = heading("Max Level Reached!");
    body.text["congratulations"] = heading("Congratulations!");
    body.text["text"] =
        paragraph("You've reached the \nCastle maximum level!", popupStyles().text.description, 210);
    body.group["ok"] = button({.label = "Wow!", .action = goOn});
    // Replaces the "close" entry that `buildBody` made before calling this, which would only
    // dismiss and skip the news.
    body.group["close"] = closeButton(goOn);
}

}  // namespace taffyton
