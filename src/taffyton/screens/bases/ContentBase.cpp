/*
 * Runs a screen through its phases: entering, active, finishing and stopped. onStart locks input,
 * the end of an entrance animation activates the screen and unlocks it, and finish locks it again
 * and plays the exits. Once every rig has reported its exit, completeFinish hides the screen, runs
 * the callback and leaves the stack. A finish asked for during the entrance is kept in onFinished_
 * until activate picks it up.
 */
#include "taffyton/screens/bases/ContentBase.hpp"

#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "qzkivolibrary/skeletal/SkeletalContext.hpp"
#include "qzkivolibrary/ui/screens/QZContentStack.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/config/Sounds.hpp"

namespace taffyton {
namespace {

constexpr double kLockMargin = 8;
constexpr double kPopUpLockMargin = 4;

void runIfSet(const ContentBase::Callback& callback) {
    if (callback) callback();
}

bool isEntrance(const qz::TrackEntry& entry) {
    return entry.animation.name() == "enter";
}

}  // namespace

ContentBase::ContentBase(qz::QZContentStack& stack, const ScreenKit& kit)
    : Screen(stack), kit_(kit), stack_(stack) {
    setVisible(false);
}

std::shared_ptr<qz::QZSkeleton> ContentBase::insertSkeleton(qz::SkeletonConfig config,
                                                            AnimationCallbacks callbacks) {
    // Copies the callbacks, and has to come before onComplete, which moves them away.
    const auto onStart = [callbacks](qz::QZSkeleton&, qz::TrackEntry& entry) {
        runIfSet(isEntrance(entry) ? callbacks.onEnterStart : callbacks.onExitStart);
    };
    const auto onComplete = [this, callbacks = std::move(callbacks)](qz::QZSkeleton&, qz::TrackEntry& entry) {
        // The callbacks below may end in the screen leaving its stack; this reference keeps it
        // alive until the handler returns.
        const auto alive = engine::sharedFrom(*this);
        if (isEntrance(entry)) {
            // With several rigs, the first entrance to end activates the screen, and later ones
            // only run their own callback.
            if (phase_ == Phase::Entering) activate();
            runIfSet(callbacks.onEnterComplete);
        } else {
            runIfSet(callbacks.onExitComplete);
            countExit();
        }
    };
    config.animationStates = {
        {.animations = {"enter", "exit"}, .onStart = onStart, .onComplete = onComplete}};
    config.callbacks.onStart = [](qz::QZSkeleton& rig) { rig.setAnimationByName("enter"); };

    auto rig = skeletons_.emplace_back(add<qz::QZSkeleton>(kit_.rigs, std::move(config)));
    gameObject_insert(*rig);
    return rig;
}

void ContentBase::insertPopUp(std::function<engine::NodePtr()> content, AnimationCallbacks callbacks) {
    popUpLocker_ = insert(qz::QZTouchLocker::newGlobalLocker(*this, kit_.rigs.screen, kPopUpLockMargin));

    callbacks.onEnterStart = [this] { kit_.rigs.audio.playSound(kit_.sounds.menu.popupOpen); };
    callbacks.onExitStart = [this] { kit_.rigs.audio.playSound(kit_.sounds.menu.popupClose); };
    qz::SkeletonConfig pop{.json = "assets/Bases/ScreenAnimationPop.json",
                           .baseImageSheetFolder = "assets/ContentPopups/"};
    pop.customAttachmentConfigs.group["content"] = [content = std::move(content)](qz::QZSkeleton&) {
        return content();
    };
    popUp_ = insertSkeleton(std::move(pop), std::move(callbacks));
    popUp_->setPosition(kit_.rigs.screen.center());
}

void ContentBase::layOut() {
    if (popUp_) popUp_->setPosition(kit_.rigs.screen.center());
    if (popUpLocker_) qz::QZTouchLocker::coverScreen(*popUpLocker_, kit_.rigs.screen, kPopUpLockMargin);
    qz::QZTouchLocker::coverScreen(stack_, kit_.rigs.screen, kLockMargin);
}

void ContentBase::startChild(qz::GameObject& child) {
    gameObject_insert(child, {.noAutoSync = true});
    child.gameObject_start();
}

void ContentBase::onStart() {
    phase_ = Phase::Entering;
    keepUntilStop(kit_.rigs.backKey.insertBackKeyListener([this] { dismiss(); }));
    lockInput();
    setVisible(true);
    onContentStart();
}

// The phase changes first, so a finish called from onContentStop does nothing. A waiting callback
// is dropped without being run. safeCall keeps a failure in onContentStop from skipping the
// unlock.
void ContentBase::onStop() {
    phase_ = Phase::Stopped;
    onFinished_.reset();
    qz::safeCall(kit_.rigs.errors, [this] { onContentStop(); });
    unlockInput();
}

void ContentBase::lockInput() {
    backKeyLock_ = kit_.rigs.backKey.lock();
    qz::QZTouchLocker::lockGlobalTouch(stack_, kit_.rigs.screen, kLockMargin);
}

void ContentBase::unlockInput() {
    qz::QZTouchLocker::unlockTouch(stack_);
    backKeyLock_.reset();
}

void ContentBase::activate() {
    phase_ = Phase::Active;
    unlockInput();
    // onFinished_ is emptied before finish stores the callback in it again. Since the phase is
    // already Active, that call goes on to the exit.
    if (onFinished_) finish(*std::exchange(onFinished_, std::nullopt));
}

void ContentBase::dismiss() {
    const auto alive = engine::sharedFrom(*this);
    onDismiss();
    finish();
}

void ContentBase::finish(Callback callback) {
    if (phase_ != Phase::Entering && phase_ != Phase::Active) return;
    // Stored even while entering, where a second request replaces the callback of the first.
    onFinished_ = std::move(callback);
    if (phase_ == Phase::Entering) return;

    phase_ = Phase::Finishing;
    lockInput();
    exitsAwaited_ = skeletons_.size();
    if (exitsAwaited_ == 0) return completeFinish();
    // The exits start from a timer and not within this call, which may itself come from a rig's
    // onComplete, through activate.
    startTimer("preventSynchronousOnComplete", 0, [this] {
        for (const auto& rig : skeletons_) rig->setAnimationByName("exit");
    });
}

void ContentBase::countExit() {
    // Exits that end after the screen was stopped do not count. With three rigs the count goes 3,
    // 2, 1, 0, and the last one completes the finish.
    if (phase_ != Phase::Finishing || exitsAwaited_ == 0) return;
    --exitsAwaited_;
    if (exitsAwaited_ == 0) completeFinish();
}

void ContentBase::completeFinish() {
    const auto alive = engine::sharedFrom(*this);
    setVisible(false);
    // Were a failing callback to keep the screen on its stack, its locks would stay for good.
    qz::safeCall(kit_.rigs.errors, runIfSet, std::exchange(onFinished_, std::nullopt).value_or(nullptr));
    // Sent after the callback, and even if that failed. Leaving the stack comes last.
    if (const auto& event = finishAnalytic_) {
        kit_.rigs.analytics.sendEventHit(event->category, event->action, event->label, event->value);
    }
    popOrStop();
}

}  // namespace taffyton
