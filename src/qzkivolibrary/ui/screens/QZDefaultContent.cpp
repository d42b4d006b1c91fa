/*
 * Draws a labelled square at the centre of the screen, fades it in on start, and on a touch fades
 * it out and leaves the stack. Both fades go through `fadeTo`, which pairs each touch lock with an
 * unlock at the end of the transition, whether it completes or is cancelled.
 */
#include "qzkivolibrary/ui/screens/QZDefaultContent.hpp"

#include "engine/display/Shapes.hpp"
#include "engine/display/Text.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"

namespace qz {
namespace {

constexpr double kSide = 100;
constexpr double kLockMargin = 8;
constexpr std::string_view kFade = "fade";

}  // namespace

QZDefaultContent::QZDefaultContent(QZContentStack& contentStack) : Screen(contentStack) {
    const engine::Vec2 center = ui().screen.center();
    add<engine::Rect>(engine::Box::around(center, {kSide, kSide}))->setFillColor({0.75, 0.25, 1, 0.75});
    add<engine::Text>(engine::TextOptions{.text = "ContentStack\nDefault Content",
                                          .font = "Helvetica",
                                          .fontSize = 10,
                                          .width = kSide,
                                          .align = engine::TextAlign::Center})
        ->setPosition(center);
    // Unseen until `onStart`, as a screen can be pushed without being started.
    setVisible(false);
    setAlpha(0);
}

void QZDefaultContent::onStart() {
    setVisible(true);
    fadeTo(1);
    touchListener_ = onTouch.listen([this](const engine::TouchEvent& event) {
        if (event.phase == engine::TouchPhase::Began) finish();
        return true;
    });
}

void QZDefaultContent::finish() {
    // The listener goes first, so that a further touch cannot begin a second fade-out.
    deactivate();
    fadeTo(0, [this] {
        setVisible(false);
        popOrStop();
    });
}

void QZDefaultContent::fadeTo(double alpha, const Callback<>& then) {
    cancelTransition(kFade);  // first, since its end lifts the lock
    // Checked only after the cancel, since ending an earlier fade-out runs its `then`, which may
    // pop this screen.
    if (currentContentStack() == nullptr) return;
    QZTouchLocker::lockGlobalTouch(*currentContentStack(), ui().screen, kLockMargin);
    // Weak, because the stack may be gone before the fade ends.
    const auto onEnd = [stack = engine::weakFrom(*currentContentStack()), then] {
        if (const auto locked = stack.lock()) QZTouchLocker::unlockTouch(*locked);
        then();
    };
    transitionTo(*this, {.alpha = alpha}, {.onComplete = onEnd, .onCancel = onEnd}, kFade);
}

}  // namespace qz
