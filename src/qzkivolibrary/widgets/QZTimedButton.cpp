/*
 * Runs a cooldown as two states and a tween. The Delay input enters the disabled state, which
 * shows the fill and starts its sweep; the end of the sweep sends Restore, which enters the
 * enabled state and hides the fill again. The sweep itself is the timer, so pausing or stopping
 * the transitions also holds back the return to enabled.
 */
#include "qzkivolibrary/widgets/QZTimedButton.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

constexpr std::string_view kSweep = "sweep";

/// The start is one picture away from the side the fill comes from.
double shifted(double offset, double orientation, double size) {
    // Just the sign of the orientation counts. A picture 80 high with an offset of -50 starts at
    // 30 for -1, at -130 for 1 and at -50 for 0.
    if (orientation > 0) return offset - size;
    if (orientation < 0) return offset + size;
    return offset;
}

}  // namespace

QZTimedButton::QZTimedButton(const UiContext& ui, const TimedButtonParams& params)
    : Group(ui.engine.display),
      tweens_(ui.transitionImproved),
      delayTime_(params.delayTime),
      machine_(definition(), this) {
    // The order fixes the indices that enter() passes to setState(): 0 is enabled, 1 is disabled.
    button_ = insert(newStateButton(
        ui, {.states = {{.button = params.enabledButtonParams}, {.button = params.disabledButtonParams}}}));

    fillGroup_ = add<engine::Group>();
    fillGroup_->setPosition({params.fillOffsetX, params.fillOffsetY});
    fillImage_ = ui.style.newImage(params.fillImage);
    check(fillImage_ != nullptr, "ERROR : QZTimedButton : new - the fill image gave nothing");
    fillGroup_->insert(fillImage_);
    if (!params.fillMask.empty()) {
        engine::TexturePtr mask = display().textures().load(params.fillMask);
        check(mask != nullptr, "ERROR : QZTimedButton : new - cant find mask {}", params.fillMask);
        fillGroup_->setMask({std::move(mask)});
    }

    initial_ = {shifted(params.fillInitialOffsetX, params.orientation.x, fillImage_->contentWidth()),
                shifted(params.fillInitialOffsetY, params.orientation.y, fillImage_->contentHeight())};
    final_ = {params.fillFinalOffsetX, params.fillFinalOffsetY};
    // Comes last, since the machine's onEnter callbacks use the button and the fill built above.
    machine_.resetState();
}

std::shared_ptr<QZTimedButton> QZTimedButton::create(const UiContext& ui, const TimedButtonParams& params) {
    return engine::makeNode<QZTimedButton>(ui.engine.display, ui, params);
}

// Called from the initialiser list, before the button and the fill exist, so it may capture `this`
// but must not touch them yet.
QZTimedButton::Machine::Definition QZTimedButton::definition() {
    using State = TimedButtonState;
    return {.initialState = State::Enabled,
            .states = {{State::Enabled,
                        {.onEnter = [this] { enter(State::Enabled); },
                         .transitionTable = {{Input::Delay, State::Disabled}}}},
                       {State::Disabled,
                        {.onEnter = [this] { enter(State::Disabled); },
                         .transitionTable = {{Input::Restore, State::Enabled}}}}}};
}

void QZTimedButton::enter(TimedButtonState state) {
    const bool disabled = state == TimedButtonState::Disabled;
    button_->setState(disabled ? 1 : 0);
    fillGroup_->setVisible(disabled);
    if (disabled) {
        makeDelayAnimation([this] { restore(); });
    } else {
        // A sweep left running would cut the next cooldown short.
        transitions_.cancelTransition(kSweep);
    }
}

void QZTimedButton::makeDelayAnimation(std::function<void()> onComplete) {
    // Each run starts over from initial_. The fill group is not shown here but in enter().
    fillImage_->setPosition(initial_);
    transitions_.startTransition(
        kSweep,
        tweens_.to(*fillImage_,
                   {.x = final_.x, .y = final_.y, .time = delayTime_, .onComplete = std::move(onComplete)}));
}

}  // namespace qz
