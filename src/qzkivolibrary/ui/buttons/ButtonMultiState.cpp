/*
 * Lets one touch core serve a succession of looks. The core's config holds forwarders that look up
 * `current_` at every call, so a new look needs no change to the core. A state change first runs
 * `removeCurrent`, then the builder, then `show`, which also matches the new look to a touch that
 * is still held.
 */
#include "qzkivolibrary/ui/buttons/ButtonMultiState.hpp"

#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"

namespace qz {

using engine::TouchEvent;

// The content group is added before the core adds its touch area, so looks inserted later stay
// below that area. The forwarders only capture `this` here; they need `current_`, which must be
// set by `show` before the first touch.
SwitchingButton::SwitchingButton(const UiContext& ui, engine::Size size, ButtonHook onEvent,
                                 GameObjectCallbacks<SwitchingButton> callbacks,
                                 GameObjectNotifications notifications)
    : Group(ui.engine.display),
      GameObject(ui, std::move(notifications)),
      callbacks_(std::move(callbacks)),
      contentGroup_(add<Group>()),
      qzbutton(ui, *this, forwardingConfig(size, std::move(onEvent))) {}

void SwitchingButton::removeCurrent() {
    if (!current_ || current_->isRemoved()) return;
    const auto base = current_;
    // The member is emptied before the object stops, so a nested call from its stop code cannot
    // stop it a second time.
    if (const auto object = std::exchange(currentObject_, {})) {
        gameObject_remove(*object);
        object->gameObject_stop();
    }
    base->removeSelf();
}

void SwitchingButton::show(const Built<ButtonBase>& base, std::string_view stateName) {
    // A whole button would bring a touch area of its own, which `isButton` finds among its
    // children.
    check(!QZButton::isButton(*base),
          "ERROR : QZWidget.ButtonMultiState : button state {} has a qzbutton field. Did you call i.e. "
          "ButtonSkeleton.new() instead of ButtonBaseSkeleton.new() ?",
          stateName);
    current_ = contentGroup_->insert(base.node());
    currentObject_ = base.object();
    if (currentObject_) gameObject_insert(*currentObject_);

    // A state set in the middle of a press starts out pressed. No touch at all and a touch held
    // outside the bounds both give the released look. The event is a blank one, since no touch
    // caused this drawing.
    const ButtonGraphics& graphics = current_->buttonConfig().graphics;
    (qzbutton.getTouchState() == true ? graphics.pressed : graphics.released)(*current_, TouchEvent{});
}

ButtonConfig SwitchingButton::forwardingConfig(engine::Size size, ButtonHook onEvent) {
    // Each holds the base while it runs, since the call may replace it.
    const auto look = [this](auto pick) {
        return [this, pick](Group&, const TouchEvent& event) {
            const auto base = current_;
            // `pick` may be a data member or a member function of `ButtonGraphics`; `std::invoke`
            // takes both.
            std::invoke(pick, base->buttonConfig().graphics)(*base, event);
        };
    };
    const auto hook = [this](ButtonHook ButtonAction::*member) {
        return [this, member](QZButton& button, const TouchEvent& event) {
            const auto base = current_;
            (base->buttonConfig().action.*member)(button, event);
        };
    };
    // The core sees this hook as set even when the look has no answer, so the default of stopping
    // the touch must be repeated here.
    const auto answer = [this](QZButton& button, const TouchEvent& event) {
        const auto base = current_;
        const auto& baseAnswer = base->buttonConfig().action.onEvent;
        return !baseAnswer || baseAnswer(button, event);
    };
    // The forwarders are not empty, so the core's own fallback from `pressing` to `pressed` does
    // not apply. `onPressing` and `onReleasing` make that choice from the current look instead.
    return {.size = size,
            .graphics = {.pressing = look(&ButtonGraphics::onPressing),
                         .pressed = look(&ButtonGraphics::pressed),
                         .releasing = look(&ButtonGraphics::onReleasing),
                         .released = look(&ButtonGraphics::released)},
            .action = {.onPress = hook(&ButtonAction::onPress),
                       .onDrag = hook(&ButtonAction::onDrag),
                       .onCrossToInBounds = hook(&ButtonAction::onCrossToInBounds),
                       .onCrossToOutBounds = hook(&ButtonAction::onCrossToOutBounds),
                       .onReleaseInBounds = hook(&ButtonAction::onReleaseInBounds),
                       .onReleaseOutBounds = hook(&ButtonAction::onReleaseOutBounds),
                       .onCancel = hook(&ButtonAction::onCancel),
                       .onEvent = answer},
            .onEvent = std::move(onEvent)};
}

}  // namespace qz
