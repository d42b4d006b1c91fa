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
constexpr double kTop = -kBoxSize.height / 2;
constexpr double kTitleY = kTop + 20;

using Checkbox = qz::ButtonMultiState<bool>;

qz::ImageStyle frame(const char* name) {
    return {name, qz::SheetPaths::in("assets/ContentSettings/", "ContentSettings")};
}

/// From 0.
constexpr double rowY(int row) {
    return kTop + 77 + 43.0 * row;
}

}  // namespace

ContentSettings::ContentSettings(qz::QZContentStack& stack, const GameContext& game)
    : PopupBase(stack, ScreenKit{game, game.stacks, game.sounds, game.screenNames}, kBoxSize), game_(game) {}

void ContentSettings::buildBody(engine::Group& boxGroup) {
    boxGroup.insert(game().style.newImage(frame("box_titlebar")))->setY(kTitleY);
    boxGroup.insert(game().style.newText(
        {.label = "Options", .style = qz::TextStyle{kPlainFont, 18, colors::kBlack}, .y = kTitleY}));

    boxGroup
        .insert(
            newSwitch("btsymbol_music", game().audio.getEnableBgm(), [this](bool on) { switchMusic(on); }))
        ->setY(rowY(0));
    boxGroup
        .insert(
            newSwitch("btsymbol_sound", game().audio.getEnableSfx(), [this](bool on) { switchEffects(on); }))
        ->setY(rowY(1));
    boxGroup
        .insert(newSwitch("btsymbol_alerts", game().localNotifications.getEnableLocalNotifications(),
                          [this](bool on) { switchNotifications(on); }))
        ->setY(rowY(2));

    boxGroup
        .insert(newPopupButton(*this, {.image = frame("bt_longgreen_notpressed"),
                                       .label = game().tuning.menus.rateButtonMessage,
                                       .labelStyle = {kOutlinedFont, 18, colors::kWhite},
                                       .action = [this] { rate(); }}))
        ->setY(rowY(3) + 10);
    boxGroup
        .insert(newPopupButton(*this, {.image = frame("bt_close_notpressed"),
                                       .sound = game().sounds.menu.buttonClose,
                                       .action = [this] { dismiss(); }}))
        ->setPosition({kBoxSize.width / 2 - 8, kTitleY});
    boxGroup
        .insert(game().legalLinks.newPrivacyPolicyAndTermsOfService(
            {.style = {.text = {kOutlinedFont, 12, colors::kWhite}}}))
        ->setY(-kTop - 36);
}

engine::NodePtr ContentSettings::newSwitch(const char* icon, bool on,
                                           std::function<void(bool)> onFlip) const {
    const auto look = [&ui = game(), onFlip = std::move(onFlip)](Checkbox& box) {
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
    row->insert(game().style.newImage(frame(icon)))->setX(-26);
    row
        ->insert(Checkbox::create(
            game(),
            {.width = 35, .height = 35, .stateBuilders = {{false, look}, {true, look}}, .initialState = on}))
        ->setX(26);
    return row;
}

void ContentSettings::switchMusic(bool on) const {
    game().audio.setEnableBgm(on);
    game().audio.playSound(game().sounds.menu.buttonCheckbox);
    game().audio.playSound(game().sounds.bgmGame);
    playBGM(game().audio, game().sounds);
}

void ContentSettings::switchEffects(bool on) const {
    // The click is heard both ways.
    if (on) game().audio.setEnableSfx(true);
    game().audio.playSound(game().sounds.menu.buttonCheckbox);
    if (!on) game().audio.setEnableSfx(false);
}

void ContentSettings::switchNotifications(bool on) const {
    game().localNotifications.setEnableLocalNotifications(on);
    game().audio.playSound(game().sounds.menu.buttonCheckbox);
    if (!on) game().localNotifications.unregisterAll();
}

void ContentSettings::rate() const {
    game().analytics.sendEventHit("Extra Features", "Rating", "Tapped Rating Button");
    game().rateDialogue.setContentStack(contentStack());
    game().feedback.pushAndStart(contentStack());
}

void ContentSettings::onContentStart() {
    game().screenNames.pushScreenName(kScreenName);
}

void ContentSettings::onContentStop() {
    game().ads.showInterstitialIfNoCredits("SettingsScreen");
    game().screenNames.popScreenName(kScreenName);
}

}  // namespace taffyton
