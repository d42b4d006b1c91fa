/*
 * Carries a modal dialog through its life: hidden when built, faded in and popped up on start,
 * shrunk and faded out by finish. A derived class fills the box from its constructor and wraps its
 * controls' actions with buttonAction, which obeys the active_ flag that onStart sets and finish
 * or onStop clears. Opening and closing share one touch lock on the stack, so the order in which
 * they set and lift it matters. When the screen changes, layOut fits the locks, backdrop and box
 * anew.
 */
#include "qzkivolibrary/services/contents/Dialog.hpp"

#include <algorithm>
#include <utility>

#include "engine/display/Display.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/services/contents/Stylesheets.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

constexpr double kLockMargin = 8;
constexpr double kHiddenScale = 0.001;
constexpr double kFadeTime = 200;
constexpr double kPopInTime = 300;
constexpr double kShrinkTime = 150;

constexpr std::string_view kFade = "alphaTransition";
constexpr std::string_view kScale = "scaleTransition";

}  // namespace

// Nothing shows until onStart. The services are held by reference and must outlive the dialog,
// while the stack is held weakly, so the dialog does not keep it alive.
Dialog::Dialog(QZContentStack& stack, const ServicesContext& services)
    : Screen(stack), services_(services), contentStack_(engine::weakFrom(stack)) {
    QZTouchLocker::lockGlobalTouch(*this, services.screen, kLockMargin);
    boxGroup_ = add<engine::Group>();
    boxGroup_->setPosition(services.screen.center());
    boxGroup_->setScale(kHiddenScale);
    boxGroup_->setVisible(false);
    setAlpha(0);
    setVisible(false);
}

void Dialog::applyStylesheet(const DialogStylesheet& stylesheet) {
    backgroundStyle_ = stylesheet.background;
    addBackground();
    buttonSound_ = stylesheet.buttonSound;
    if (buttonSound_) services_.audio.loadSoundGroup(makeSoundGroup({buttonSound_}));
}

void Dialog::addBackground() {
    if (!backgroundStyle_) return;
    const BackgroundStyle& style = *backgroundStyle_;
    // Beneath the box, where the one it replaces lay.
    std::size_t index = *indexOf(*boxGroup_);
    if (const auto shown = std::exchange(background_, nullptr)) {
        // Read before the removal, which moves the children above it down by one: with the old
        // backdrop at 1 and the box at 2, the new backdrop goes in at 1 and the box is at 2 again.
        index = *indexOf(*shown);
        shown->removeSelf();
    }
    // The whole window, also where an upright one reaches above and below the content area.
    const engine::Box& window = display().screen().window;
    background_ = ui().style.newBackground(
        {.style = style,
         .width = style.width.value_or(std::max(ui().screen.screenWidth, window.width())),
         .height = style.height.value_or(std::max(ui().screen.screenHeight, window.height()))});
    if (!background_) return;
    insert(index, *background_);
    background_->setPosition(ui().screen.center());
}

void Dialog::layOut() {
    QZTouchLocker::coverScreen(*this, ui().screen, kLockMargin);
    if (const auto stack = contentStack()) QZTouchLocker::coverScreen(*stack, ui().screen, kLockMargin);
    addBackground();
    boxGroup_->setPosition(ui().screen.center());
}

void Dialog::addTitle(std::string label, const TextStyle& style, engine::Vec2 position, double width) {
    boxGroup_->insert(ui().style.newText({.label = std::move(label),
                                          .style = style,
                                          .x = position.x,
                                          .y = position.y,
                                          .width = width,
                                          .align = TextAlign::Center}));
}

std::function<void()> Dialog::buttonAction(std::function<void()> action) {
    return [this, action = std::move(action)] {
        // A button that another finger held down before the lock still gets its release.
        if (!active_) return;
        if (buttonSound_) services_.audio.playSound(buttonSound_);
        action();
    };
}

void Dialog::bindBackKey(std::function<void()> action) {
    backKey_ = ui().backKey.insertBackKeyListener(std::move(action));
}

// The fade of 200 waits for the shrink of 150, so the dialog leaves the stack 350 after this call
// unless the fade is cancelled sooner.
void Dialog::finish(Callback<> completion) {
    deactivate();
    cancelTransition(kScale);  // first, since a pop-in unlocks the stack as it ends
    setStackLocked(true);

    const auto end = [this, completion = std::move(completion)] {
        // Leaving the stack may drop the last other reference to the dialog; this one keeps it
        // alive until completion has run.
        const auto self = engine::sharedFrom(*this);
        setVisible(false);
        setStackLocked(false);
        popOrStop();
        completion();
    };
    transitionTo(*this, {.alpha = 0},
                 {.time = kFadeTime, .delay = kShrinkTime, .onComplete = end, .onCancel = end}, kFade);
    transitionTo(*boxGroup_, {.xScale = kHiddenScale, .yScale = kHiddenScale}, {.time = kShrinkTime}, kScale);
}

void Dialog::onStart() {
    active_ = true;
    setStackLocked(true);
    setVisible(true);
    transitionTo(*this, {.alpha = 1}, {.time = kFadeTime}, kFade);

    // Serves completion and cancellation alike, so a pop-in that is cut short does not leave the
    // stack locked.
    const auto ended = [this] {
        setStackLocked(false);
        onPopInEnded();
    };
    boxGroup_->setVisible(true);
    // The pop waits out the fade-in, so it runs from 200 to 500 after the start; outBack
    // overshoots the full size before it settles.
    transitionTo(*boxGroup_, {.xScale = 1, .yScale = 1},
                 {.time = kPopInTime,
                  .delay = kFadeTime,
                  .transition = engine::easing::outBack,
                  .onStart = [this] { onPopInBegan(); },
                  .onComplete = ended,
                  .onCancel = ended},
                 kScale);
    onDialogStart();
}

// A dialog can be stopped without finish, so the back key is let go here too. After finish, this
// second deactivate changes nothing.
void Dialog::onStop() {
    deactivate();
    onDialogStop();
}

void Dialog::deactivate() {
    active_ = false;
    backKey_.reset();
}

void Dialog::setStackLocked(bool locked) {
    const auto stack = contentStack();
    if (!stack) return;
    if (locked) {
        QZTouchLocker::lockGlobalTouch(*stack, ui().screen, kLockMargin);
    } else {
        QZTouchLocker::unlockTouch(*stack);
    }
}

}  // namespace qz
