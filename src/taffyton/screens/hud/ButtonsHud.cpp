/*
 * Builds the park's fixed buttons, places them along the screen's edges and keeps their badges in
 * step with signals. The constructor makes every button before it calls layOut(), which reads
 * their sizes and can be repeated for a changed screen. Once started, a news signal stores its
 * record and slides the news button in, and a press hands that record to the navigator. Level-ups
 * and shop signals recheck the shop's badge. newsShown_ remembers where the news button belongs,
 * so that a new layout keeps it there.
 */
#include "taffyton/screens/hud/ButtonsHud.hpp"

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/events/EventManagers.hpp"
#include "taffyton/events/NewsManager.hpp"
#include "taffyton/events/Signals.hpp"
#include "taffyton/progression/NewItemAlert.hpp"

namespace taffyton {
namespace {

/// Centred on the screen's corner, so that the button is easy to hit; only a quarter of it shows.
constexpr engine::Size kShopTouchArea{95, 123};

// The badge is a child of the face, so its position is relative to the button and it moves with
// it.
engine::NodePtr addAlert(qz::QZStyle& style, engine::Group& face, engine::Vec2 position) {
    engine::NodePtr alert = face.insert(style.newImage({"icon_notification", parkStyles().hudSheet}));
    alert->setPosition(position);
    return alert;
}

}  // namespace

ButtonsHud::ButtonsHud(const qz::SkeletalContext& rigs, const Sounds& sounds, Navigator& navigator,
                       TutorialHooks& tutorial, EventManagers& events, const NewItemAlert& newBuildingAlert,
                       const NewItemAlert& newStandAlert)
    : Group(rigs.engine.display),
      GameObject(rigs),
      rigs_(rigs),
      sounds_(sounds),
      navigator_(navigator),
      tutorial_(tutorial),
      events_(events),
      newBuildingAlert_(newBuildingAlert),
      newStandAlert_(newStandAlert) {
    addCornerButtons();
    addShopButton();
    addNewsButton();
    layOut();
}

void ButtonsHud::layOut() {
    const qz::ScreenDimensions& screen = rigs_.screen;
    // The clearance is the gap below the button. One 40 high with a clearance of 48 has its centre
    // 68 above the bottom edge; one 40 wide has its centre 25 from the left, which leaves a margin
    // of 5.
    for (const auto& [button, clearance] : cornerButtons_) {
        button->setPosition({screen.screenLeft + button->width() / 2 + 5,
                             screen.screenBottom - clearance - button->height() / 2});
    }
    shopButton_->setPosition({screen.screenRight + 1, screen.screenBottom + 1});
    // Rests the news button on the upper edge of the shop's touch area. With heights of 123 and 40
    // its centre is 77.5 above the bottom and its lower edge 57.5, which overlaps the shop's area
    // by 3.
    newsButton_->setPosition(
        {newsButtonX(newsShown_),
         screen.screenBottom - (shopButton_->height() + newsButtonSize_.height) / 2 + 4});
}

void ButtonsHud::addCornerButtons() {
    const auto addButton = [this](const qz::ImageStyle& look, double clearance,
                                  const std::function<void()>& open) {
        // `open` is copied, because the parameter refers to a temporary that is gone when
        // addButton returns, long before a press.
        const auto onRelease = [this, open] {
            rigs_.audio.playSound(sounds_.menu.buttonGeneric);
            open();
        };
        const auto button = insert(
            qz::ButtonBasic::create(rigs_, {.contents = buttonBuilder(rigs_, look), .onRelease = onRelease}));
        // Kept with its clearance, so that layOut() can place the button again.
        cornerButtons_.push_back({button, clearance});
    };
    addButton(parkStyles().button.settings, 3, [this] { navigator_.showSettings(); });
    addButton(parkStyles().button.tutorial, 48, [this] {
        rigs_.analytics.sendEventHit("Extra Features", "How to Play", "Tapped How to Play Button");
        navigator_.showHowToPlay();
    });
}

void ButtonsHud::addShopButton() {
    const auto face = buttonContents(rigs_, parkStyles().button.shop, {-24, -31});
    shopAlert_ = addAlert(rigs_.style, *face, {-42, -58});
    // Set without a fade for the first showing; later changes go through refreshShopAlert().
    shopAlert_->setAlpha(shopAlertAlpha());
    const auto open = [this](qz::QZButton& button) {
        rigs_.audio.playSound(sounds_.menu.buttonShop);
        navigator_.showShop();
        tutorial_.interactedWith(button.touchArea());
    };
    shopButton_ = insert(qz::ButtonBasic::create(rigs_, {.contents = [face] { return face; },
                                                         .onRelease = open,
                                                         .width = kShopTouchArea.width,
                                                         .height = kShopTouchArea.height}));
}

void ButtonsHud::addNewsButton() {
    const auto face = buttonContents(rigs_, parkStyles().button.messages);
    newsAlert_ = addAlert(rigs_.style, *face, {-13, -13});
    newsButton_ = insert(qz::ButtonBasic::create(
        rigs_, {.contents = [face] { return face; }, .onRelease = [this] { openNews(); }}));
    // Both layOut() and newsButtonX() depend on this size, so it has to be set before the
    // constructor lays out the buttons.
    newsButtonSize_ = newsButton_->size();
}

void ButtonsHud::onStart() {
    listenUntilStop(kNewsNew, [this](const NewsRecord& record) {
        // Kept for the press, which comes later. A newer record replaces one that has not been
        // opened.
        messageConfig_ = record;
        slideNewsButton(true);
    });
    listenUntilStop(kNewsAlert, [this](double alpha) {
        transitionTo(*newsAlert_, {.alpha = alpha}, {.time = 200}, "newsAlertTransition");
    });
    listenUntilStop(kPlayerLevelUp, [this] { refreshShopAlert(); });
    listenUntilStop(kUpdateShopAlert, [this] { refreshShopAlert(); });
    listenUntilStop(kWillReboot, [this] { slideNewsButton(false); });
    // Comes after the listeners are in place, so that news announced by this update is not missed.
    events_.news().update();
}

double ButtonsHud::shopAlertAlpha() const {
    // The two alerts share one badge, which goes dark only when neither has anything new.
    return newBuildingAlert_.check() || newStandAlert_.check() ? 1 : 0;
}

void ButtonsHud::refreshShopAlert() {
    // The items of a new level become unseen only after the level has been announced.
    startTimer("shopAlert", 0, [this] {
        // The alpha is worked out inside the timer; taken before it, the value would miss the
        // items of the new level.
        transitionTo(*shopAlert_, {.alpha = shopAlertAlpha()}, {.time = 200}, "shopAlertTransition");
    });
}

double ButtonsHud::newsButtonX(bool shown) const {
    const double half = newsButtonSize_.width / 2;
    // For a button 40 wide, the shown centre is 18 inside the right edge, so that 2 of its width
    // hang over; the hidden centre is 30 outside, with a gap of 10 before the button begins.
    return rigs_.screen.screenRight + (shown ? 2 - half : half + 10);
}

void ButtonsHud::slideNewsButton(bool shown) {
    // Changed before the slide starts, so that a layOut() in the middle of it already aims at the
    // new side.
    newsShown_ = shown;
    transitionTo(*newsButton_, {.x = newsButtonX(shown)},
                 {.time = 300, .transition = engine::easing::outBack}, "messagesButtonTransition");
}

void ButtonsHud::openNews() {
    rigs_.audio.playSound(sounds_.menu.buttonGeneric);
    if (messageConfig_) navigator_.showNews(*messageConfig_);
    // The button leaves once it is pressed, and only the next kNewsNew brings it back.
    slideNewsButton(false);
}

}  // namespace taffyton
