/*
 * Builds the accept and decline buttons, animates them in and out, and passes their taps to the
 * callbacks of the config. Both start stowed, tiny and transparent, and are shown when the game
 * object starts. finish() plays the way out and takes the group off the screen at its end. active_
 * is checked in the tap handlers as well as set on the buttons, because a touch that began earlier
 * can still be released.
 */
#include "taffyton/buildings/BuildButtons.hpp"

#include <fmt/format.h>

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/paging/DragController.hpp"
#include "taffyton/common/ContentGameStylesheet.hpp"
#include "taffyton/common/Looks.hpp"
#include "taffyton/common/TutorialHooks.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {
namespace {

namespace easing = engine::easing;

constexpr double kButtonSize = 38;
constexpr double kButtonX = 22;
constexpr double kButtonY = -30;
constexpr double kTiny = 0.001;

// For example, "Move" and "Accept" give "buildButtonsMoveAccept". With the button's name in the
// key, the two buttons' tweens stay apart.
std::string tweenKey(std::string_view property, std::string_view button) {
    return fmt::format("buildButtons{}{}", property, button);
}

// Leaves y alone, so the first show() lifts the button from where it was created to kButtonY.
void stow(engine::Node& button, double x) {
    button.setX(x);
    button.setAlpha(0);
    button.setScale(kTiny);
}

}  // namespace

BuildButtons::BuildButtons(const qz::UiContext& ui, qz::QZAudio& audio, const Sounds& sounds,
                           TutorialHooks& tutorial, const qz::DragController& camera, Config config)
    : Group(ui.engine.display),
      GameObject(ui),
      ui_(ui),
      audio_(audio),
      sounds_(sounds),
      tutorial_(tutorial),
      config_(std::move(config)) {
    using enum AcceptState;
    acceptButton_ = insert(AcceptButton::create(
        ui, {.width = kButtonSize,
             .height = kButtonSize,
             .stateBuilders = {{Unlocked, acceptLook(Unlocked)}, {Locked, acceptLook(Locked)}},
             .initialState = Unlocked,
             .onEvent = camera.newTouchListenerForButtons()}));
    stow(*acceptButton_, kButtonX);

    const auto decline = [this] {
        // The callback may remove these buttons; this reference keeps the object alive until the
        // handler returns.
        const auto alive = engine::sharedFrom(*this);
        if (!active_) return;  // a touch that was held while the other button was used
        audio_.playSound(sounds_.menu.buttonClose);
        config_.onDecline();
    };
    declineButton_ =
        insert(qz::ButtonBasic::create(ui, {.contents = buttonBuilder(ui, parkStyles().button.buildDecline),
                                            .onRelease = decline,
                                            .onEvent = camera.newTouchListenerForButtons()}));
    stow(*declineButton_, -kButtonX);
}

// Makes the builder for one state. `unlocked` is fixed in each, so the sound fits the look that
// was tapped, while onAccept runs for both and has to tell them apart itself.
BuildButtons::AcceptButton::StateBuilder BuildButtons::acceptLook(AcceptState state) const {
    const bool unlocked = state == AcceptState::Unlocked;
    const auto accept = [this, unlocked](qz::QZButton& button) {
        const auto alive = engine::sharedFrom(*this);
        if (!active_) return;
        audio_.playSound(unlocked ? sounds_.purchase : sounds_.menu.buttonGeneric);
        config_.onAccept();
        // Still uses members after onAccept has run, which is why the handler holds `alive`.
        tutorial_.interactedWith(button.touchArea());
    };
    return [this, unlocked, accept](AcceptButton&) {
        const auto& styles = parkStyles().button;
        return std::make_shared<qz::ButtonBaseBasic>(
            ui_, qz::ButtonBasicConfig{
                     .contents = buttonBuilder(ui_, unlocked ? styles.buildAccept : styles.buildAcceptLocked),
                     .onRelease = accept});
    };
}

void BuildButtons::setAcceptState(AcceptState state) {
    // Callers may repeat a state freely; only a change reaches the button.
    if (acceptButton_->currentState() != state) acceptButton_->setState(state);
}

void BuildButtons::onStart() {
    setActive(true);
    // Accept follows 150 later, but both buttons take taps from the start.
    show(*declineButton_, "Decline", 0);
    show(*acceptButton_, "Accept", 150);
}

void BuildButtons::finish() {
    if (!active_) return;
    // Must come before the animation: it makes a second finish() return early and silences a touch
    // still held on either button.
    setActive(false);
    hide(*acceptButton_, "Accept");
    // Only this call carries the removal. Both buttons leave with the same timing, so accept is
    // gone by then too.
    hide(*declineButton_, "Decline", [this] {
        gameObject_removeSelf();
        gameObject_stop();
        removeSelf();
    });
}

void BuildButtons::setActive(bool active) {
    active_ = active;
    acceptButton_->qzbutton.setActive(active);
    declineButton_->qzbutton.setActive(active);
}

void BuildButtons::show(engine::Node& button, std::string_view name, double delay) {
    transitionTo(button, {.y = kButtonY}, {.time = 400, .delay = delay, .transition = easing::outBack},
                 tweenKey("Move", name));
    transitionTo(button, {.alpha = 1}, {.time = 30, .delay = delay}, tweenKey("Alpha", name));
    transitionTo(button, {.xScale = 1, .yScale = 1},
                 {.time = 200, .delay = delay, .transition = easing::outQuad}, tweenKey("Scale", name));
}

void BuildButtons::hide(engine::Node& button, std::string_view name, std::function<void()> onComplete) {
    // The same height as in show(), so a button that is hidden halfway through its rise still ends
    // in its place.
    transitionTo(button, {.y = kButtonY}, {.time = 200, .transition = easing::outBack},
                 tweenKey("Move", name));
    transitionTo(button, {.alpha = 0}, {.time = 30, .delay = 170}, tweenKey("Alpha", name));
    // Ends at 100 + 100 = 200, as does the fade at 170 + 30, so `onComplete` runs when nothing is
    // left to see.
    transitionTo(
        button, {.xScale = kTiny, .yScale = kTiny},
        {.time = 100, .delay = 100, .transition = easing::outQuad, .onComplete = std::move(onComplete)},
        tweenKey("Scale", name));
}

}  // namespace taffyton
