#pragma once

#include <memory>
#include <string>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/StateMachine.hpp"
#include "qzkivolibrary/time/ImprovedTransitionControls.hpp"
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"
#include "qzkivolibrary/ui/style/ImageStyles.hpp"
#include "qzkivolibrary/widgets/QZStateButton.hpp"

namespace qz {

struct TimedButtonParams {
    ButtonParams enabledButtonParams{};
    ButtonParams disabledButtonParams{};
    ImageSource fillImage{};
    std::string fillMask{};  ///< the file of the mask over the fill
    double fillInitialOffsetX = 0;
    double fillInitialOffsetY = -50;
    double fillFinalOffsetX = 0;
    double fillFinalOffsetY = -50;
    double fillOffsetX = 0;  ///< where the fill group lies in the button
    double fillOffsetY = 0;
    double delayTime = 1000;  ///< ms of cooldown
    /// The side the fill comes from: by default it rises from below.
    engine::Vec2 orientation{0, -1};
};

enum class TimedButtonState { Enabled = 1, Disabled = 2 };

/// A button with a cooldown: after `delay` it shows its disabled look while a masked fill sweeps across it,
/// and it enables itself when the sweep ends.
class QZTimedButton final : public engine::Group {
public:
    QZTimedButton(const UiContext& ui, const TimedButtonParams& params);
    [[nodiscard]] static std::shared_ptr<QZTimedButton> create(const UiContext& ui,
                                                               const TimedButtonParams& params);

    /// Ignored while disabled.
    void delay() { machine_.transitionWithInput(Input::Delay); }
    /// Enables the button at once and ends its sweep. Ignored while enabled.
    void restore() { machine_.transitionWithInput(Input::Restore); }
    void pause() { transitions_.pauseAllTransitions(); }
    void resume() { transitions_.resumeAllTransitions(); }
    /// Ends the sweep where it is; the button stays as it is.
    void stop() { transitions_.cancelAllTransitions(); }
    /// Runs one sweep, in place of any that runs, and then `onComplete`.
    void makeDelayAnimation(std::function<void()> onComplete);

    [[nodiscard]] TimedButtonState state() const { return machine_.state(); }
    [[nodiscard]] QZStateButton& button() const { return *button_; }
    [[nodiscard]] engine::Group& fillGroup() const { return *fillGroup_; }
    [[nodiscard]] engine::Node& fillImage() const { return *fillImage_; }
    [[nodiscard]] engine::Vec2 initialPosition() const { return initial_; }
    [[nodiscard]] engine::Vec2 finalPosition() const { return final_; }

private:
    enum class Input { Delay, Restore };
    using Machine = StateMachine<TimedButtonState, Input>;

    [[nodiscard]] Machine::Definition definition();
    void enter(TimedButtonState state);

    QZTransitionImproved& tweens_;
    std::shared_ptr<QZStateButton> button_;
    engine::GroupPtr fillGroup_;
    engine::NodePtr fillImage_;
    engine::Vec2 initial_;
    engine::Vec2 final_;
    double delayTime_;
    ImprovedTransitionControls transitions_{this};
    Machine machine_;
};

}  // namespace qz
