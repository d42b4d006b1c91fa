/*
 * Builds a four-way pad from images and turns touches into pressed, moved and released events on
 * the bus. The constructor lays out the buttons and an invisible touch area; onButtonTouch then
 * maps a touch to a button through buttonAt. pressButton and releaseButton keep two records in
 * step: focusedTouches_ holds the button under each finger, pressedButtons_ the order of the
 * presses. They send no events themselves, which is left to onButtonTouch. They also drive the
 * repeat: the hold delay timer starts the refresh timer, and that one calls refresh for the last
 * entry of pressedButtons_.
 */
#include "qzkivolibrary/kits/QZDPad.hpp"

#include <algorithm>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZMath.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"
#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/sheets/ImageSheets.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {
namespace {

constexpr std::string_view kHoldDelayTimer = "holdDelayTimerID";
constexpr std::string_view kHoldRefreshTimer = "holdRefreshTimerID";

// The enum values also index params.buttons and buttons_, so the three must keep the same order.
constexpr std::array kDirections{DPadDirection::Left, DPadDirection::Up, DPadDirection::Right,
                                 DPadDirection::Down};

}  // namespace

std::string_view dPadDirectionName(DPadDirection direction) {
    switch (direction) {
        case DPadDirection::Left: return "kDPadLeft";
        case DPadDirection::Up: return "kDPadUp";
        case DPadDirection::Right: return "kDPadRight";
        case DPadDirection::Down: return "kDPadDown";
    }
    return {};
}

std::string_view dPadPhaseName(DPadPhase phase) {
    switch (phase) {
        case DPadPhase::Pressed: return "pressed";
        case DPadPhase::Moved: return "moved";
        case DPadPhase::Released: return "released";
    }
    return {};
}

// Sets the alpha of both looks, so both must exist by now. The constructor calls it right after
// inserting them, to hide the pressed look from the start.
void DPadButton::setPressed(bool pressed) {
    pressed_ = pressed;
    released_->setAlpha(pressed ? 0 : 1);
    over_->setAlpha(pressed ? 1 : 0);
}

QZDPad::QZDPad(const UiContext& ui, const DPadParams& params)
    : Group(ui.engine.display),
      ui_(ui),
      holdDelayTime_(params.holdDelayTime),
      holdRefreshTime_(params.holdRefreshTime),
      timers_(ui.timer, this) {
    if (params.center) {
        engine::NodePtr center = ui.style.newImage(params.center);
        // A center that was given but yields no image is an error; an empty one is simply left
        // out.
        check(center != nullptr, "ERROR : QZDPad : new - the center image gave nothing");
        insert(*center);
    }
    for (const DPadDirection direction : kDirections) {
        const DPadButtonParams& description = params.buttons.at(static_cast<std::size_t>(direction));
        (void)ui.sheets.newImageSheet(description.sheet);  // a direction without a sheet stops here
        auto button = add<DPadButton>(description.id.empty() ? std::string(dPadDirectionName(direction))
                                                             : description.id);
        button->released_ =
            button->insert(ui.style.newImage(ImageStyle{description.defaultImageName, description.sheet}));
        button->over_ =
            button->insert(ui.style.newImage(ImageStyle{description.overImageName, description.sheet}));
        button->setAnchorChildren(true);
        if (description.anchor) button->setAnchor(*description.anchor);
        button->setPosition({description.xButtonOffset, description.yButtonOffset});
        button->setPressed(false);
        buttons_.at(static_cast<std::size_t>(direction)) = std::move(button);
    }

    // Measured before the touch area is added, so the box covers just the center and the buttons.
    // With a box of 200 by 180 and a padding of 10, the area becomes 220 by 200.
    const engine::Box box = localBounds().value_or(engine::Box{});
    touchArea_ =
        add<engine::Rect>(engine::Size{box.width() + 2 * params.padding, box.height() + 2 * params.padding});
    // Nothing of the area is drawn, but it has to take touches in the gaps between the buttons and
    // in the margin.
    touchArea_->setVisible(false);
    touchArea_->setHitTestable(true);

    setAnchorChildren(true);
    setAnchor(params.anchor);
    setPosition(params.position.value_or(ui.screen.center() + engine::Vec2{-160, 75}));
    touchListener_ = onTouch.listen([this](const engine::TouchEvent& event) { return onButtonTouch(event); });
}

std::shared_ptr<QZDPad> QZDPad::create(const UiContext& ui, const DPadParams& params) {
    return engine::makeNode<QZDPad>(ui.engine.display, ui, params);
}

DPadButton& QZDPad::button(DPadDirection direction) const {
    return *buttons_.at(static_cast<std::size_t>(direction));
}

// Splits the pad's box into four triangles that meet at the local origin, with y growing
// downwards. In a box of 200 by 100, the point (40, -30) lies in the upper triangle, which spans x
// from -60 to 60 at that height; (80, -30) lies in the right one.
DPadButton* QZDPad::buttonAt(engine::Vec2 point) {
    const engine::Vec2 local = contentToLocal(point);
    const engine::Box box = localBounds().value_or(engine::Box{});
    const double w = box.width() / 2;
    const double h = box.height() / 2;
    const engine::Vec2 apex{0, 0};
    struct Triangle {
        DPadDirection direction;
        engine::Vec2 from;
        engine::Vec2 to;
    };
    // The first triangle that accepts the point wins, in the order up, right, down, left.
    for (const Triangle& triangle :
         {Triangle{DPadDirection::Up, {-w, -h}, {w, -h}}, Triangle{DPadDirection::Right, {w, -h}, {w, h}},
          Triangle{DPadDirection::Down, {-w, h}, {w, h}}, Triangle{DPadDirection::Left, {-w, -h}, {-w, h}}}) {
        if (pPointInTriangle(local, apex, triangle.from, triangle.to)) return &button(triangle.direction);
    }
    return nullptr;
}

void QZDPad::send(DPadPhase phase, const DPadButton& button, const engine::Node* target) {
    ui_.bus.notify(kDPadEvent,
                   DPadEvent{.phase = phase, .target = target ? target : this, .button = button.id()});
}

// Returns true when the touch was used. The button already held by this finger is looked up first,
// because the same position means a press, a move or a slide depending on it.
bool QZDPad::onButtonTouch(const engine::TouchEvent& event) {
    const auto held = focusedTouches_.find(event.id);
    DPadButton* holding = held == focusedTouches_.end() ? nullptr : held->second;
    if (event.isOver()) {
        // Released whatever its look: a button that two fingers held may already show released.
        if (!holding) return false;
        // The holding pointer was read beforehand, as this call erases the touch's entry. The
        // button itself lives on in buttons_.
        releaseButton(event.id);
        send(DPadPhase::Released, *holding);
        return true;
    }
    DPadButton* over = buttonAt(event.point);
    if (event.phase == engine::TouchPhase::Began) {
        // A finger cannot begin on a button that shows pressed, though it may slide onto one,
        // since the code for moves has no such test.
        if (!over || over->pressed()) return false;
        pressButton(*over, event.id);
        send(DPadPhase::Pressed, *over);
        return true;
    }
    // A finger that leaves all four triangles keeps its button, and so its repeat, until it ends
    // or enters another direction.
    if (!over) return holding != nullptr;
    if (over == holding) {
        send(DPadPhase::Moved, *over);
        return true;
    }
    // Sliding from left to up reports left released before up pressed. pressButton then drops the
    // old hold on its own.
    if (holding) send(DPadPhase::Released, *holding);
    pressButton(*over, event.id);
    send(DPadPhase::Pressed, *over);
    return true;
}

void QZDPad::pressButton(DPadButton& button, engine::TouchId touchId) {
    const auto held = focusedTouches_.find(touchId);
    if (held != focusedTouches_.end()) {
        // Pressing the same button again with the same finger must not restart the hold delay.
        if (held->second == &button) return;
        // Has to come before the new focus is set, because releaseButton clears the focus of this
        // very touch.
        releaseButton(touchId);
    }
    button.setPressed(true);
    // The pad's own handler follows the rest of this touch.
    ui_.engine.input.setFocus(*this, touchId);
    focusedTouches_[touchId] = &button;
    // A button held by two fingers is listed twice, once for each hold.
    pressedButtons_.push_back(&button);
    // Each new press silences the running repeat and makes the new button wait out the full delay.
    resetHoldDelay();
    stopHoldRefresh();
}

void QZDPad::releaseButton(engine::TouchId touchId) {
    const auto held = focusedTouches_.find(touchId);
    if (held == focusedTouches_.end()) return;
    DPadButton* button = held->second;
    button->setPressed(false);
    ui_.engine.input.clearFocus(touchId);
    focusedTouches_.erase(held);
    // Compared before the entry is erased below, while the back is still the button that repeats.
    if (!pressedButtons_.empty() && pressedButtons_.back() == button) {
        stopHoldDelay();
        stopHoldRefresh();
    }
    if (const auto entry = std::ranges::find(pressedButtons_, button); entry != pressedButtons_.end()) {
        pressedButtons_.erase(entry);
    }
    // With left and then up held, releasing up leaves left as the last entry, and it repeats after
    // a fresh delay. Releasing left instead also restarts the delay for up.
    if (!pressedButtons_.empty()) {
        resetHoldDelay();
        stopHoldRefresh();
    }
}

void QZDPad::releaseAllButtons() {
    while (!focusedTouches_.empty()) releaseButton(focusedTouches_.begin()->first);
    stopHoldDelay();
    stopHoldRefresh();
}

void QZDPad::startHoldDelay() {
    if (holdDelayTime_) timers_.startTimer(kHoldDelayTimer, *holdDelayTime_, [this] { startHoldRefresh(); });
}

void QZDPad::stopHoldDelay() {
    timers_.stopTimer(kHoldDelayTimer);
}

void QZDPad::resetHoldDelay() {
    stopHoldDelay();
    startHoldDelay();
}

// Runs when the hold delay is over. It only starts the timer; the events come from refresh.
// Without a refresh time a held button never repeats.
void QZDPad::startHoldRefresh() {
    if (holdRefreshTime_)
        timers_.startTimer(
            kHoldRefreshTimer, *holdRefreshTime_, [this] { refresh(); }, kEndless);
}

void QZDPad::stopHoldRefresh() {
    timers_.stopTimer(kHoldRefreshTimer);
}

void QZDPad::refresh() {
    if (pressedButtons_.empty()) {
        stopHoldRefresh();
        return;
    }
    const DPadButton& last = *pressedButtons_.back();
    // The button is passed as the target, which lets a listener tell a repeat from a first press,
    // where the target is the pad.
    send(DPadPhase::Pressed, last, &last);
}

}  // namespace qz
