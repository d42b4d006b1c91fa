/*
 * Lays out the options panel and applies its switches at once, with no separate step to confirm
 * them. buildBody reads the present settings into the switches, and a flip reports the new value
 * to the matching switch method, which changes the setting and plays the click. The rating button
 * and the legal links sit below. Starting and stopping the panel pushes and pops its screen name,
 * and stopping also asks for an interstitial.
 */
#include "taffyton/screens/settings/ContentSettings.hpp"

#include <utility>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/services/notifications/QZLocalNotifications.hpp"
#include "qzkivolibrary/services/rating/QZContentFeedback.hpp"
#include "qzkivolibrary/services/rating/QZRateDialogue.hpp"
#include "qzkivolibrary/services/web/QZLegalLinks.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Music.hpp"
#include "taffyton/config/Colors.hpp"
#include "taffyton/config/FontNames.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kScreenName = "Options";
// Short enough to stay clear of the screen's edges on the shortest screen, also while it pops in.
constexpr engine::Size kBoxSize{235, 288};
// Positions count from the middle of the box, with y growing downwards, so the top edge is at -144
// and the title at -124.
constexpr double kTop = -kBoxSize.height / 2;
constexpr double kTitleY = kTop + 20;

using Checkbox = qz::ButtonMultiState<bool>;

// The options have a sheet of their own: some frames share their names with those of the popups'
// sheet but are looked up here instead.
qz::ImageStyle frame(const char* name) {
    return {name, qz::SheetPaths::in("assets/ContentSettings/", "ContentSettings")};
}

/// From 0.
constexpr double rowY(int row) {
    // Row 0 is at -144 + 77 = -67, and the next ones follow 43 apart, at -24 and 19.
    return kTop + 77 + 43.0 * row;
}

}  // namespace

// The services and the tuning are kept by reference and must outlive the panel.
ContentSettings::ContentSettings(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                                 qz::QZLocalNotifications& notifications, qz::QZRateDialogue& rateDialogue,
                                 const qz::QZContentFeedback& feedback, const qz::QZLegalLinks& legalLinks,
                                 const MenusTuning& menus)
    : PopupBase(stack, kit, kBoxSize),
      ads_(ads),
      notifications_(notifications),
      rateDialogue_(rateDialogue),
      feedback_(feedback),
      legalLinks_(legalLinks),
      menus_(menus) {}

void ContentSettings::buildBody(engine::Group& boxGroup) {
    boxGroup.insert(context().style.newImage(frame("box_titlebar")))->setY(kTitleY);
    boxGroup.insert(context().style.newText(
        {.label = "Options", .style = qz::TextStyle{kPlainFont, 18, colors::kBlack}, .y = kTitleY}));

    boxGroup
        .insert(
            newSwitch("btsymbol_music", context().audio.getEnableBgm(), [this](bool on) { switchMusic(on); }))
        ->setY(rowY(0));
    boxGroup
        .insert(newSwitch("btsymbol_sound", context().audio.getEnableSfx(),
                          [this](bool on) { switchEffects(on); }))
        ->setY(rowY(1));
    boxGroup
        .insert(newSwitch("btsymbol_alerts", notifications_.getEnableLocalNotifications(),
                          [this](bool on) { switchNotifications(on); }))
        ->setY(rowY(2));

    // Row 3 is at 62, and the extra 10 sets the button at 72, a little apart from the switches
    // above it.
    boxGroup
        .insert(newPopupButton(*this, {.image = frame("bt_longgreen_notpressed"),
                                       .label = menus_.rateButtonMessage,
                                       .labelStyle = {kOutlinedFont, 18, colors::kWhite},
                                       .action = [this] { rate(); }}))
        ->setY(rowY(3) + 10);
    // There is no label, so newPopupButton adds no text. The position is 8 short of the right
    // edge, at x = 109.5.
    boxGroup
        .insert(newPopupButton(*this, {.image = frame("bt_close_notpressed"),
                                       .sound = sounds().menu.buttonClose,
                                       .action = [this] { dismiss(); }}))
        ->setPosition({kBoxSize.width / 2 - 8, kTitleY});
    // -kTop is the bottom edge, so the links are at 144 - 36 = 108.
    boxGroup
        .insert(legalLinks_.newPrivacyPolicyAndTermsOfService(
            {.style = {.text = {kOutlinedFont, 12, colors::kWhite}}}))
        ->setY(-kTop - 36);
}

engine::NodePtr ContentSettings::newSwitch(const char* icon, bool on,
                                           std::function<void(bool)> onFlip) const {
    // One look serves both states: it asks the box for its state when it is called, and picks the
    // picture and the value to flip to from that. A box that is on thus gets the pressed picture
    // and a release that reports false.
    const auto look = [&ui = context(), onFlip = std::move(onFlip)](Checkbox& box) {
        const bool checked = box.currentState();
        const auto flip = [&box, checked, onFlip] {
            box.setState(!checked);
            onFlip(!checked);
        };
        const auto image = frame(checked ? "bt_checkbox_pressed" : "bt_checkbox_notpressed");
        return std::make_shared<qz::ButtonBaseBasic>(
            ui, qz::ButtonBasicConfig{.contents = buttonBuilder(ui, image), .onRelease = flip});
    };
    const auto row = engine::makeNode<engine::Group>(display());
    row->insert(context().style.newImage(frame(icon)))->setX(-26);
    // Both states need a builder here, or the box would have nothing to show after a flip. The
    // icon and the box sit at equal distances from the row's middle, at -26 and 26.
    row
        ->insert(Checkbox::create(
            context(),
            {.width = 35, .height = 35, .stateBuilders = {{false, look}, {true, look}}, .initialState = on}))
        ->setX(26);
    return row;
}

void ContentSettings::switchMusic(bool on) const {
    context().audio.setEnableBgm(on);
    context().audio.playSound(sounds().menu.buttonCheckbox);
    context().audio.playSound(sounds().bgmGame);
    playBGM(context().audio, sounds());
}

// The click has to fall while effects are enabled, so switching on enables them before it and
// switching off disables them after it.
void ContentSettings::switchEffects(bool on) const {
    // The click is heard both ways.
    if (on) context().audio.setEnableSfx(true);
    context().audio.playSound(sounds().menu.buttonCheckbox);
    if (!on) context().audio.setEnableSfx(false);
}

// Switching off also clears what is registered already, rather than just blocking new reminders.
// Switching on registers nothing here.
void ContentSettings::switchNotifications(bool on) const {
    notifications_.setEnableLocalNotifications(on);
    context().audio.playSound(sounds().menu.buttonCheckbox);
    if (!on) notifications_.unregisterAll();
}

void ContentSettings::rate() const {
    context().analytics.sendEventHit("Extra Features", "Rating", "Tapped Rating Button");
    // The dialogue is given this panel's stack before the feedback starts on the same one.
    rateDialogue_.setContentStack(contentStack());
    feedback_.pushAndStart(contentStack());
}

void ContentSettings::onContentStart() {
    kit().screenNames.pushScreenName(kScreenName);
}

// The interstitial is asked for while the options are still the current screen name. The pop must
// name the same screen that onContentStart pushed.
void ContentSettings::onContentStop() {
    ads_.showInterstitialIfNoCredits("SettingsScreen");
    kit().screenNames.popScreenName(kScreenName);
}

}  // namespace taffyton
