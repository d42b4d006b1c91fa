/*
 * Fills the level-up popup with its texts and the new level, and adds a button that finishes the
 * popup and then has the navigator open the shop's buildings.
 */
#include "taffyton/screens/popups/XPLevelUpPopup.hpp"

#include <string>

#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Navigator.hpp"

namespace taffyton {

XPLevelUpPopup::XPLevelUpPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                               Navigator& navigator, Params params)
    : LayoutPopup(stack, kit, ads, {.rig = "ContentPopupLevelUp.json", .screenName = "Pop-up - XP Level Up"}),
      navigator_(navigator),
      level_(params.level) {}

void XPLevelUpPopup::describeBody(qz::CustomAttachmentConfigs& body) {
    const auto& styles = popupStyles().text;
    body.text["title"] = heading("Level Up!");
    body.text["congratulations"] = heading("Congratulations!");
    body.text["text"] = paragraph("New items are available in the shop!", styles.title, 200);
    body.text["level"] = {.label = std::to_string(level_), .style = styles.level};
    // The builder may run after this method has returned. It can still use styles, since that
    // refers into the static stylesheet and not to a local.
    body.group["check"] = [this, &styles](qz::QZSkeleton&) {
        const auto openShop = [this] { finish([this] { navigator_.showShopBuildings(); }); };
        // Made without a label, because newPopupButton does not hand its label back, and this one
        // has to be narrowed to 0.9 of its width.
        const auto check = newPopupButton(*this, {.action = openShop});
        contentsOf(*check)
            .insert(context().style.newText({.label = "Check it out!", .style = styles.button, .y = -2}))
            ->setXScale(0.9);
        return check;
    };
}

}  // namespace taffyton
