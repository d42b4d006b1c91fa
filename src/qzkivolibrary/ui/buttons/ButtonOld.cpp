/*
 * Draws a button from three stacked groups: released at the bottom, pressed above it, and an
 * overlay on top for what both looks share. Without custom effects, a press only toggles the
 * visibility of the first two. The constructor fills the groups before it takes the touch size
 * from the pressed one.
 */
#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"

#include <utility>

#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/style/QZStyle.hpp"

namespace qz {

ButtonBaseOld::ButtonBaseOld(const UiContext& ui, Config config)
    : ButtonBase(ui), released_(add<Group>()), pressed_(add<Group>()), overlay_(add<Group>()) {
    // The order of these calls sets the stacking inside each group: images lie below extra
    // content, and labels lie on top.
    addImages(ui, config.style);
    addExtraContent(config.extraContent);
    addLabels(ui, config.style, config.label);
    // Until this call neither group has been hidden. It bypasses `releaseEffect`, which therefore
    // does not run for the initial look.
    showPressed(false);

    // Each effect replaces its own side only. With just a `pressEffect`, a press leaves the groups
    // alone, but a release still calls `showPressed(false)`.
    const auto lookOf = [this](const ButtonLook& effect, bool isPressed) {
        return effect ? effect : ButtonLook([this, isPressed] { showPressed(isPressed); });
    };
    // The default size counts the pressed group alone, so a shared label in the overlay does not
    // widen the touch area.
    buttonConfig_ = {
        .size = {config.width.value_or(pressed_->width()), config.height.value_or(pressed_->height())},
        .graphics = {.pressed = lookOf(config.pressEffect, true),
                     .released = lookOf(config.releaseEffect, false)},
        .action = {.onPress = std::move(config.onPress),
                   .onCrossToInBounds = std::move(config.onCrossToInBounds),
                   .onCrossToOutBounds = std::move(config.onCrossToOutBounds),
                   .onReleaseInBounds = std::move(config.onRelease),
                   .onReleaseOutBounds = std::move(config.onReleaseOutBounds),
                   .onEvent = [onEvent = std::move(config.onEvent)](QZButton& button,
                                                                    const engine::TouchEvent& event) {
                       // The listener comes from this look's own config, not from
                       // `button.config.onEvent`. Whatever it does, the touch stops at the button.
                       onEvent(button, event);
                       return true;
                   }}};
}

void ButtonBaseOld::setLabel(std::string_view text) {
    for (const TextPtr& label : labels_) label->setText(text);
}

void ButtonBaseOld::addImages(const UiContext& ui, const ButtonOldStyle& style) {
    const auto addImage = [&](Group& group, const std::string& name) {
        const ImageStyle imageStyle{
            .name = name, .sheet = style.sheet, .width = style.width, .height = style.height};
        // When the style yields no image, the group simply goes without one.
        if (const auto image = ui.style.newImage(imageStyle)) group.insert(image);
    };
    addImage(*released_, style.defaultImage);
    addImage(*pressed_, style.overImage);
}

void ButtonBaseOld::addExtraContent(const ExtraContent& extra) {
    extra.over.placeIn(*pressed_);
    // Once the pressed look has a piece of its own, the normal one must be hidden during a press,
    // so it goes into the released group.
    extra.normal.placeIn(extra.over.group ? *released_ : *overlay_);
}

void ButtonBaseOld::addLabels(const UiContext& ui, const ButtonOldStyle& style, const std::string& text) {
    const auto addLabel = [&](Group& group, const engine::Color& color, double x, double y) {
        labels_.push_back(
            group.insert(ui.style.newText({.label = text,
                                           .style = TextStyle{style.font, style.fontSize, color},
                                           .x = x,
                                           .y = y,
                                           .width = style.labelWidth,
                                           .align = style.labelAlign})));
    };
    const auto& over = style.labelColor.over;
    // The shared label goes into the overlay and keeps its place during a press; the pressed
    // offsets then have no effect. With an `over` colour, a `labelYOffset` of 5 and a
    // `pressedLabelYOffset` of 7, the released label sits at 5 and the pressed one at 7.
    addLabel(over ? *released_ : *overlay_, style.labelColor.normal, style.labelXOffset, style.labelYOffset);
    if (over) {
        addLabel(*pressed_, *over, style.pressedLabelXOffset.value_or(style.labelXOffset),
                 style.pressedLabelYOffset.value_or(style.labelYOffset));
    }
}

void ButtonBaseOld::showPressed(bool isPressed) {
    released_->setVisible(!isPressed);
    pressed_->setVisible(isPressed);
}

}  // namespace qz
