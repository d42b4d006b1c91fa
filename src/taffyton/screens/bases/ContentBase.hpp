#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/skeletal/QZSkeleton.hpp"
#include "qzkivolibrary/ui/screens/Screen.hpp"
#include "qzkivolibrary/ui/touch/QZTouchLocker.hpp"
#include "taffyton/common/ScreenKit.hpp"

namespace taffyton {

struct AnimationCallbacks {
    std::function<void()> onEnterStart{};
    std::function<void()> onEnterComplete{};  ///< after the screen has become active
    std::function<void()> onExitStart{};
    std::function<void()> onExitComplete{};  ///< before the screen finishes
};

/// A screen that enters and leaves with the "enter" and "exit" animations of its rigs. Meanwhile its stack
/// takes no touches and the back key is muted; in between, the back key dismisses it.
class ContentBase : public qz::Screen {
public:
    using Callback = std::function<void()>;

    /// Plays the exit, runs `callback` and leaves the stack. Asked while entering, it waits for the entrance
    /// to end, and the last request counts. Asked while leaving, it does nothing.
    ///
    /// The callback may push a successor above or under this screen.
    void finish(Callback callback = {});
    /// What the back key and close buttons do: `onDismiss`, then `finish`.
    void dismiss();
    /// `finish`, for one who did not open the screen.
    void leave() final { finish(); }

    /// From the end of the entrance until the exit begins.
    [[nodiscard]] bool isActive() const { return phase_ == Phase::Active; }
    /// What the screen was built with, and builds the screens and popups that it opens with.
    [[nodiscard]] const ScreenKit& kit() const { return kit_; }
    [[nodiscard]] const qz::SkeletalContext& context() const { return kit_.rigs; }
    /// The game's sounds, of which the screen plays the popup's own.
    [[nodiscard]] const Sounds& sounds() const { return kit_.sounds; }

    /// Centres the popup again and covers the screen again with the locks. A screen that places more from
    /// the screen's edges does so too, after this.
    void layOut() override;

protected:
    struct AnalyticsEvent {
        std::string category;
        std::string action;
        std::string label{};
        std::optional<double> value{};
    };

    ContentBase(qz::QZContentStack& stack, const ScreenKit& kit);

    /// Adds a rig on top, as one of those that the screen enters and leaves with. Its animation state and its
    /// start are set here.
    std::shared_ptr<qz::QZSkeleton> insertSkeleton(qz::SkeletonConfig config,
                                                   AnimationCallbacks callbacks = {});

    /// Makes the screen modal: the park dims, and what `content` makes when the screen starts springs up in
    /// the middle. Only the completion callbacks are used, as the starts of the animations play the sounds.
    void insertPopUp(std::function<engine::NodePtr()> content, AnimationCallbacks callbacks);
    /// Adopts a game object and starts it at once, even though the screen's own start is still under way.
    void startChild(qz::GameObject& child);

    /// Runs before the rigs start.
    virtual void onContentStart() {}
    /// Runs after they have stopped, and before the locks are lifted.
    virtual void onContentStop() {}
    virtual void onDismiss() {}

    /// Sent when the screen has finished; not when it is merely stopped.
    void setFinishAnalytic(AnalyticsEvent event) { finishAnalytic_ = std::move(event); }
    /// The stack that the screen was made for, also while it is being constructed or popped.
    [[nodiscard]] qz::QZContentStack& contentStack() const { return stack_; }

private:
    enum class Phase { Stopped, Entering, Active, Finishing };

    void onStart() final;
    void onStop() final;
    void lockInput();
    void unlockInput();
    void activate();
    void countExit();
    void completeFinish();

    const ScreenKit kit_;
    qz::QZContentStack& stack_;
    std::vector<std::shared_ptr<qz::QZSkeleton>> skeletons_;
    std::shared_ptr<qz::QZSkeleton> popUp_;
    std::shared_ptr<qz::TouchLock> popUpLocker_;
    Phase phase_ = Phase::Stopped;
    std::optional<Callback> onFinished_;  // set once a finish has been asked for
    std::size_t exitsAwaited_ = 0;
    std::optional<AnalyticsEvent> finishAnalytic_;
    engine::Handle backKeyLock_;
};

}  // namespace taffyton
