/*
 * Runs a push button: builds its look and label, shows the normal or the pressed state, and turns
 * touches into callbacks. The constructor adds the pictures, then the label and the extra content,
 * and measures the result to place the group. Touches go through `manageButtonTouch`, which
 * switches the look with `follow` and gives up the input focus with `release`. `setState` is where
 * `over_` changes, and `hasFocus_` tells whether a press that began here is still held.
 */
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"

#include <cmath>
#include <utility>

#include "engine/Engine.hpp"
#include "engine/display/NodeTween.hpp"
#include "qzkivolibrary/ui/text/EmbossedText.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {
namespace {

using engine::TouchPhase;

constexpr ButtonPair<engine::Color> kButtonDefault{engine::kBlack, engine::kWhite};
constexpr double kPressedLabelAlpha = 0.5;
constexpr double kLabelFadeTime = 50;

}  // namespace

WidgetButton::WidgetButton(engine::Engine& engine, QZText& texts, WidgetLookKind kind,
                           WidgetButtonOptions options, const ButtonTheme& theme)
    : SelfTintingGroup(engine.display),
      callbacks(std::move(options.callbacks)),
      engine_(engine),
      id_(std::move(options.id)),
      labelStyle_(options.labelStyle),
      extraContent_(options.extraContent),
      look_(newWidgetLook(kind, *this, options)),
      fadesWithTouch_(theme.flat),
      fadesOnLosingFocus_(theme.alphaFade && kind == WidgetLookKind::Vector),
      enabled_(options.isEnabled) {
    // The pictures were added while `look_` was initialised, so the label comes after them.
    // `setState` must precede `alignLabel`, which reads the label's scale and the size of the
    // frame on show.
    if (kind != WidgetLookKind::None) {
        addLabel(texts, options.label);
        setState(false);
        alignLabel();
        // Set once, since `alignLabel` moves the label only horizontally.
        if (look_) label_->setY(look_->labelArea().center().y + labelStyle_.labelYOffset);
        addExtraContent();
        onTouch
            .listen([this](const engine::TouchEvent& touch) {
                manageButtonTouch(touch);
                return true;
            })
            .detach();
    }
    setAnchorChildren(true);
    // Needs `size()`, so it comes after all the children are in. With `left` 10, `top` 20 and a
    // size of 100 by 40, the centre is (60, 40). An `x` without a `y` is ignored.
    setPosition(options.x && options.y ? engine::Vec2{*options.x, *options.y}
                                       : engine::Box::at({options.left, options.top}, size()).center());
}

void WidgetButton::setLabel(std::string_view text) {
    if (!label_) return;
    label_->setText(text);
    alignLabel();
}

void WidgetButton::setStrokeColor(const engine::Color& color) {
    if (look_) look_->setStrokeColor(color);
}

void WidgetButton::applyFillColor(const engine::Color& color) {
    if (look_) {
        look_->setFillColor(color);
    } else if (label_) {
        label_->setFillColor(color);
    }
}

void WidgetButton::addLabel(QZText& texts, const std::string& text) {
    const PlainTextParams params{.label = text,
                                 .font = labelStyle_.font.value_or(""),
                                 .size = labelStyle_.fontSize,
                                 .width = labelStyle_.labelWidth.value_or(0),
                                 .height = labelStyle_.labelHeight.value_or(0),
                                 .align = labelStyle_.labelAlign.value_or(TextAlign::Center)};
    label_ = labelStyle_.emboss ? add<EmbossedText>(texts, params) : insert(texts.newText(params));
}

void WidgetButton::alignLabel() {
    // Without pictures there is no area to align in, and `setState` places the label instead.
    if (!look_) return;
    const engine::Box area = look_->labelArea();
    // A label 80 wide at scale 0.5 has a half width of 20, so in an area that starts at 10, left
    // alignment puts its centre at 30.
    const double halfLabel = label_->width() * std::abs(label_->xScale()) / 2;
    double x = area.center().x;
    if (labelStyle_.labelAlign == TextAlign::Left) x = area.xMin + halfLabel;
    if (labelStyle_.labelAlign == TextAlign::Right) x = area.xMax - halfLabel;
    label_->setX(x + labelStyle_.labelXOffset);
}

void WidgetButton::addExtraContent() {
    if (!extraContent_.normal.group && !extraContent_.over.group) return;
    const auto extraView = add<Group>();
    extraView->setPosition(look_ ? look_->extraContentOrigin() : label_->position());
    extraContent_.over.placeIn(*extraView);
    extraContent_.normal.placeIn(*extraView);
    if (extraContent_.zIndex) insert(*extraContent_.zIndex, *extraView);
}

void WidgetButton::setState(bool over) {
    over_ = over;
    label_->setFillColor(labelStyle_.labelColor.value_or(kButtonDefault).get(over));
    label_->setScale(labelStyle_.labelScale.get(over));
    if (look_) {
        look_->show(over);
    } else {
        // The label is all there is to see here, so its corner takes the place of the pictures'
        // corner at the origin.
        label_->setPosition({label_->width() / 2, label_->height() / 2});
    }
    // Normal content by itself stays in view during a press. It is hidden only when there is over
    // content to take its place.
    if (extraContent_.over.group) {
        extraContent_.over.group->setVisible(over);
        if (extraContent_.normal.group) extraContent_.normal.group->setVisible(!over);
    }
}

void WidgetButton::manageButtonTouch(const engine::TouchEvent& touch) {
    if (!enabled_) return;
    // Keeps the button alive to the end of this call, even if a callback drops the last other
    // reference to it.
    const auto self = engine::sharedFrom(*this);
    // Copies, since a callback may replace them.
    const WidgetButtonCallbacks press = callbacks.onEvent ? WidgetButtonCallbacks{} : callbacks;
    const auto onEvent =
        callbacks.onPress || callbacks.onRelease ? decltype(callbacks.onEvent){} : callbacks.onEvent;

    // A shape alone decides what counts as inside, so a label or extra content that reaches past
    // its edge does not.
    const Node* bounds = look_ && look_->boundsObject() != nullptr ? look_->boundsObject() : this;
    WidgetButtonEvent event{touch, *this, bounds->contentBounds().contains(touch.point)};

    if (event.phase == TouchPhase::Began) {
        follow(true);
        press.onPress(event);
        // `onPress` may have removed the button, which must not take the focus then.
        hasFocus_ = !isRemoved();
        if (hasFocus_) engine_.input.setFocus(*this, event.id);
    } else if (hasFocus_ && event.phase == TouchPhase::Moved) {
        // Only crossing the edge switches the look, so moving about inside does not start the
        // label's fade again.
        if (event.withinBounds != over_) follow(event.withinBounds);
        press.onDrag(event);
    } else if (hasFocus_) {
        // A cancelled touch lands here as well as an ended one. `onRelease` runs while the pressed
        // look still shows and the focus is still held.
        if (event.withinBounds) press.onRelease(event);
        follow(false);
        release();
    }

    if (event.phase == TouchPhase::Ended && !event.withinBounds) event.phase = TouchPhase::Cancelled;
    // No focus is asked for here, so `onEvent` also hears a move or an end of a touch that the
    // button does not hold.
    onEvent(event);
}

void WidgetButton::loseFocus() {
    // No label means that no look was chosen, and such a button has no touch listener either.
    if (!label_) return;
    setState(false);
    release();
    if (fadesOnLosingFocus_) fadeLabel(1);
}

void WidgetButton::follow(bool over) {
    setState(over);
    if (fadesWithTouch_) fadeLabel(over ? kPressedLabelAlpha : 1);
}

void WidgetButton::release() {
    hasFocus_ = false;
    engine_.input.clearFocus(*this);
}

void WidgetButton::fadeLabel(double alpha) {
    labelFade_ =
        engine_.tweens.start(*label_, engine::tracksTo(*label_, {.alpha = alpha}), {.time = kLabelFadeTime});
}

}  // namespace qz
