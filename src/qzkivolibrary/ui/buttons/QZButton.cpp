/*
 * Turns the touch events of one area into calls to the looks and hooks in `config`. `onTouch`
 * filters by the held touch and passes the event to `begin`, `move` or `end`, which update the
 * area's state and let `answer` decide whether the touch stops here. Hooks may remove the button
 * or replace its area, so the entry points hold shared references to both while they run.
 */
#include "qzkivolibrary/ui/buttons/QZButton.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/base/ScopeExit.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/buttons/QZButtonDebug.hpp"
#include "qzkivolibrary/ui/touch/QZBackKeyListeners.hpp"
#include "qzkivolibrary/ui/touch/Tappable.hpp"

namespace qz {

using engine::TouchEvent;
using engine::TouchPhase;

/// Keeps all that belongs to the held touch, so that replacing or removing the area drops the touch whole.
class QZButton::TouchArea final : public engine::Rect, public Tappable {
public:
    TouchArea(engine::Display& display, engine::Size size, bool debug) : Rect(display, size) {
        setVisible(debug);
        setFillColor({0.7, 0, 0, 0.6});
        // Removal forgets the touch without running a hook. The back key lock is released here
        // too, even if something else keeps the area alive.
        onRemoved
            .listen([this] {
                touchID.reset();
                touchIsInBounds.reset();
                backKeyLock.reset();
            })
            .detach();
    }

    /// Being drawn, for debugging, must not make an inactive area take touches.
    [[nodiscard]] bool contains(engine::Vec2 point) const override {
        return isHitTestable() && Rect::contains(point);
    }
    [[nodiscard]] const Node& face() const override { return *parent(); }

    std::optional<engine::TouchId> touchID;
    std::optional<bool> touchIsInBounds;
    engine::Handle backKeyLock;
};

QZButton::QZButton(const UiContext& ui, engine::Group& button, ButtonConfig buttonConfig)
    : config(std::move(buttonConfig)), ui_(ui), button_(button) {
    // A newly built area is inactive, so `setActive` has to follow; the same goes for callers that
    // rebuild it later.
    setupInteraction();
    setActive(true);
}

QZButton::~QZButton() {
    touchArea_->backKeyLock.reset();  // someone else may be holding on to the area
}

// Looks at direct children only: a button nested deeper does not make the group a button.
bool QZButton::isButton(const engine::Group& group) {
    return std::ranges::any_of(group.children(), [](const engine::NodePtr& child) {
        return dynamic_cast<const TouchArea*>(child.get()) != nullptr;
    });
}

engine::Node& QZButton::touchArea() const {
    return *touchArea_;
}

void QZButton::setupInteraction() {
    // Removing the old area clears its held touch through `onRemoved`. State such as the area's
    // position is not carried over to the new one.
    if (touchArea_) touchArea_->removeSelf();
    touchArea_ = button_.add<TouchArea>(config.size, ui_.buttonDebug.isDebug());
    listener_ = touchArea_->onTouch.listen([this](const TouchEvent& event) { return onTouch(event); });
}

void QZButton::setActive(bool active) {
    touchArea_->setHitTestable(active);
}

bool QZButton::isActive() const {
    return touchArea_->isHitTestable();
}

void QZButton::setTouchAreaPosition(engine::Vec2 position) {
    touchArea_->setPosition(position);
}

// The test uses `config.size` as it is now, while the area keeps its old size until
// `setupInteraction` runs. A button scaled to zero has no inverse transform and contains no point.
bool QZButton::isInBounds(engine::Vec2 point) const {
    const auto toLocal = button_.worldTransform().inverse();
    return toLocal &&
           engine::Box::around(touchArea_->position(), config.size).contains(toLocal->apply(point));
}

std::optional<bool> QZButton::getTouchState() const {
    return touchArea_->touchIsInBounds;
}

// Calls `end` directly rather than dispatching an event, which `onTouch` would ignore when no
// touch is held. In that case the event carries the ID 0.
void QZButton::cancelTouch() {
    const auto self = engine::sharedFrom(button_);
    const auto area = touchArea_;
    end(*area, {.id = area->touchID.value_or(0), .phase = TouchPhase::Cancelled, .target = area.get()});
}

void QZButton::cancelTouch(TouchEvent event) {
    event.phase = TouchPhase::Cancelled;
    touchArea_->dispatchTouch(event);
}

bool QZButton::onTouch(const TouchEvent& event) {
    const auto self = engine::sharedFrom(button_);
    const auto area = touchArea_;
    // While touch 1 is held, an event of touch 2 is refused and may go on to others. With no touch
    // held, any ID passes.
    if (area->touchID && area->touchID != event.id) return false;
    if (event.phase == TouchPhase::Began) return begin(*area, event);
    if (event.phase == TouchPhase::Moved) return move(*area, event);
    // An end or cancellation without a held touch is not taken.
    return area->touchID && end(*area, event);
}

// The state is complete before the first hook, so a hook can already query or cancel the touch. An
// event sent straight to the area may begin outside the bounds: the touch is then held, but
// neither the pressed look nor `onPress` runs.
bool QZButton::begin(TouchArea& area, const TouchEvent& event) {
    ui_.engine.input.setFocus(area, event.id);
    area.touchID = event.id;
    area.backKeyLock = ui_.backKey.lock();
    area.touchIsInBounds = isInBounds(event.point);
    if (*area.touchIsInBounds) {
        config.graphics.onPressing()(button_, event);
        run(config.action.onPress, event);
    }
    return answer(event);
}

bool QZButton::move(TouchArea& area, const TouchEvent& event) {
    if (!area.touchID) {  // the finger came down elsewhere and slid onto the button
        TouchEvent began = event;
        began.phase = TouchPhase::Began;
        begin(area, began);
        if (area.touchID != event.id) return true;  // a hook has ended it already
    }
    const bool inside = isInBounds(event.point);
    // The new value is stored before any hook runs. From inside to outside, the exchange returns
    // true against false, so the touch crosses out. Two equal values mean a drag, even when both
    // are outside. A touch that slid on was just begun with this same point, so it gets `onDrag`
    // right after its beginning.
    if (std::exchange(area.touchIsInBounds, inside) == inside) {
        run(config.action.onDrag, event);
    } else if (inside) {
        config.graphics.onPressing()(button_, event);
        run(config.action.onCrossToInBounds, event);
    } else {
        config.graphics.onReleasing()(button_, event);
        run(config.action.onCrossToOutBounds, event);
    }
    return answer(event);
}

bool QZButton::end(TouchArea& area, const TouchEvent& event) {
    const engine::Handle backKeyLock = std::move(area.backKeyLock);  // lifted even if a hook throws
    // The ID is cleared before the hooks, so a second end or cancellation of this touch,
    // dispatched from a hook, is ignored.
    area.touchID.reset();
    ui_.engine.input.clearFocus(area);

    const bool inside = area.touchIsInBounds.value_or(false);
    // The bounds state outlasts the hooks, so `getTouchState` still tells them where the touch
    // ended. A state set from `onReleaseInBounds` thus first shows its pressed look, and
    // `showReleased` then releases that new look.
    const engine::ScopeExit forgetTouch([&area] { area.touchIsInBounds.reset(); });
    const auto showReleased = [&] {
        // A touch that ended outside needs no redrawing: `move` showed the release when it crossed
        // out, or it was never shown as pressed.
        if (inside && !button_.isRemoved()) config.graphics.onReleasing()(button_, event);
    };
    const ButtonAction& action = config.action;
    const ButtonHook& onRelease = inside ? action.onReleaseInBounds : action.onReleaseOutBounds;
    // A throwing hook must not leave the button looking pressed. `answer` is skipped in that case.
    try {
        run(event.phase == TouchPhase::Cancelled ? action.onCancel : onRelease, event);
    } catch (...) {
        showReleased();
        throw;
    }
    showReleased();
    return answer(event);
}

// A hook is called as a copy, since it may replace itself.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
void QZButton::run(ButtonHook hook, const TouchEvent& event) {
    hook(*this, event);
}

bool QZButton::answer(const TouchEvent& event) {
    // Copied for the same reason as in `run`.
    const auto onEvent = config.action.onEvent;
    return !onEvent || onEvent(*this, event);
}

}  // namespace qz
