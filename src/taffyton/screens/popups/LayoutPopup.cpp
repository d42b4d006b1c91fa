/*
 * Turns a layout into a popup: loads its rig, offers the attachments to the subclass and adds the
 * finished rig to the box. Texts are given as parameters and buttons as builders that run later,
 * when the rig wants them. The start and stop hooks of the subclass are wrapped in the pushing and
 * popping of the screen name.
 */
#include "taffyton/screens/popups/LayoutPopup.hpp"

#include <utility>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/screens/counters/PopupCreditsHud.hpp"

namespace taffyton {

LayoutPopup::LayoutPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads, Layout layout)
    : PopupBase(stack, kit, layout.box), ads_(ads), layout_(std::move(layout)) {}

void LayoutPopup::buildBody(engine::Group& boxGroup) {
    const std::string folder(PopupsStylesheet::kResourcesFolder);
    qz::SkeletonConfig config{.json = folder + std::string(layout_.rig), .baseImageSheetFolder = folder};
    // The box is on show from this frame on, and its body must not come a frame later.
    config.callbacks.onStart = [](qz::QZSkeleton& rig) { rig.updateWorldTransform(); };

    qz::CustomAttachmentConfigs& body = config.customAttachmentConfigs;
    body.image["box_titlebar"] = popupImage("box_titlebar");
    body.group["close"] = closeButton([this] { dismiss(); });
    // Called after the defaults are set, so a subclass can replace them, and before `config` is
    // moved into the rig, after which `body` must not be used.
    describeBody(body);

    const auto rig = boxGroup.add<qz::QZSkeleton>(context(), std::move(config));
    rig->setY(layout_.y);
    startChild(*rig);
}

void LayoutPopup::onContentStart() {
    kit().screenNames.pushScreenName(layout_.screenName);
    onPopupStart();
}

void LayoutPopup::onContentStop() {
    // The reverse of the start, so the subclass still runs under its screen name.
    onPopupStop();
    kit().screenNames.popScreenName(layout_.screenName);
}

void LayoutPopup::onDismiss() {
    if (!layout_.interstitialTag.empty()) ads_.showInterstitialIfNoCredits(layout_.interstitialTag);
}

qz::AttachmentBuilder LayoutPopup::button(PopupButton config) const {
    // The builder owns its copy of the config, but points to the popup, which must outlive it. It
    // passes the config on unchanged, so it can run more than once.
    return [this, config = std::move(config)](qz::QZSkeleton&) { return newPopupButton(*this, config); };
}

qz::AttachmentBuilder LayoutPopup::closeButton(Callback action) const {
    return button({.image = popupStyles().button.close,
                   .sound = sounds().menu.buttonClose,
                   .action = std::move(action)});
}

qz::TextParams LayoutPopup::heading(std::string label) {
    return {.label = std::move(label), .style = popupStyles().text.title};
}

qz::TextParams LayoutPopup::paragraph(std::string label, const qz::TextStyle& style, double width) {
    return {.label = std::move(label), .style = style, .width = width, .align = qz::TextAlign::Center};
}

void LayoutPopup::addGemCounter(const qz::QZCredits& credits) {
    // Added to the popup itself, not to the group of the box, and to both trees: `add` for
    // display, `gameObject_insert` as a game object.
    gameObject_insert(*add<PopupCreditsHud>(context(), credits));
}

}  // namespace taffyton
