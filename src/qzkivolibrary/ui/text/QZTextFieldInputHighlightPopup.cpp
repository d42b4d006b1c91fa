/*
 * Moves a text field onto a dimmed backdrop while the player types, then fades the whole popup
 * away. The constructor takes the field over without a visible jump, and onStart dims the backdrop
 * and slides the field to its target. Touch and the back key are locked during the slide and again
 * during the fade. The active flag ties the steps together: it is set on start, cleared by finish
 * or onStop, and checked before the start callback runs.
 */
#include "qzkivolibrary/ui/text/QZTextFieldInputHighlightPopup.hpp"

#include <utility>

#include "engine/base/Geometry.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/display/Touch.hpp"
#include "engine/time/Easing.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

constexpr double kLockMargin = 8;
constexpr double kTime = 160;
constexpr double kDimmed = 0.8;

}  // namespace

QZTextFieldInputHighlightPopup::QZTextFieldInputHighlightPopup(QZContentStack& contentStack, Params params)
    : Screen(contentStack, std::move(params.gameObjectNotifications)), params_(std::move(params)) {
    const ScreenDimensions& screen = ui().screen;
    // Centred on the screen with some overlap, 10 units at the left and right and 4 at the top and
    // bottom.
    background_ = add<engine::Rect>(
        engine::Box::around(screen.center(), {screen.screenWidth + 20, screen.screenHeight + 8}));
    background_->setFillColor({0, 0, 0, 1});
    background_->setAlpha(0);
    background_->onTouch.listen([](const engine::TouchEvent&) { return true; }).detach();
    // The position has to be read before the insert, because the field's coordinates are relative
    // to its parent and that changes here.
    if (params_.textField) {
        // It stays where it is on the screen.
        const engine::Vec2 at = params_.textField->localToContent();
        insert(*params_.textField);
        params_.textField->setPosition(contentToLocal(at));
    }
}

void QZTextFieldInputHighlightPopup::onStart() {
    // Set before lock(), which skips the touch lock while there is no stack.
    stack_ = currentContentStack();
    active_ = true;
    lock();
    finishListener_ = ui().backKey.insertBackKeyListener([this] { finish(); });
    transitionTo(*background_, {.alpha = kDimmed}, {.time = kTime}, "backgroundAlpha");
    if (!params_.textField) return;
    const HighlightTextFieldParams& highlight = params_.highlightTextFieldParams;
    const ScreenDimensions& screen = ui().screen;
    transitionTo(*params_.textField,
                 {.x = highlight.textFieldXPosition.value_or(screen.centerX),
                  .y = highlight.textFieldYPosition.value_or(screen.screenTop + 100)},
                 {.time = highlight.animationTime.value_or(kTime),
                  .transition = engine::easing::outCirc,
                  .onComplete =
                      [this] {
                          // finish() may have been called during the slide, and then the typing
                          // must not start.
                          if (active_ && params_.onStartCallback) params_.onStartCallback(*params_.textField);
                          unlock();
                      }},
                 "textFieldTransition");
}

void QZTextFieldInputHighlightPopup::finish() {
    if (!active_) return;
    // Cleared at once, so a second call during the fade does nothing.
    active_ = false;
    lock();
    // A cancelled fade unlocks too, or the locks would outlast it.
    transitionTo(*this, {.alpha = 0},
                 {.time = kTime,
                  .onComplete =
                      [this] {
                          unlock();
                          popOrStop();
                      },
                  .onCancel = [this] { unlock(); }},
                 "popupAlpha");
}

void QZTextFieldInputHighlightPopup::onStop() {
    active_ = false;
    unlock();
    // Only after unlock(), which needs the stack to release the touch lock.
    stack_ = nullptr;
    finishListener_.reset();
}

void QZTextFieldInputHighlightPopup::lock() {
    if (stack_ != nullptr) QZTouchLocker::lockGlobalTouch(*stack_, ui().screen, kLockMargin);
    backKeyLock_ = ui().backKey.lock();
}

void QZTextFieldInputHighlightPopup::unlock() {
    if (stack_ != nullptr) QZTouchLocker::unlockTouch(*stack_);
    backKeyLock_.reset();
}

}  // namespace qz
