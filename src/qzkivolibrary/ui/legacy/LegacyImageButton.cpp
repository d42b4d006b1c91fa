/*
 * Shows one of two images under an optional label, and turns touches into press and release
 * callbacks. `touch` is the way in: a touch that begins takes the input focus, its moves only
 * switch the pressed look, and its end gives the focus back before a release is reported. The
 * label is built by the first `setText` and updated in place by later ones.
 */
#include "qzkivolibrary/ui/legacy/LegacyImageButton.hpp"

#include <utility>

#include "engine/input/Input.hpp"
#include "qzkivolibrary/ui/legacy/QZUI.hpp"

namespace qz {

using engine::TouchPhase;

// The base takes the display from `defaultImage` before the member initialiser moves that pointer
// away.
LegacyImageButton::LegacyImageButton(QZUI& builders, engine::Input& input, engine::NodePtr defaultImage,
                                     engine::NodePtr overImage, LegacyButtonParams params)
    : Group(defaultImage->display()),
      builders_(builders),
      input_(input),
      params_(std::move(params)),
      defaultImage_(insert(std::move(defaultImage))),
      overImage_(insert(std::move(overImage))),
      touches_(onTouch.listen([this](const engine::TouchEvent& event) { return touch(event); })) {
    setAnchorChildren(true);
    setPosition({params_.x, params_.y});
    overImage_->setVisible(false);
    if (params_.overAlpha) overImage_->setAlpha(*params_.overAlpha);
    if (params_.overScale) overImage_->setScale(*params_.overScale);
    if (params_.text) setText(*params_.text);
}

void LegacyImageButton::setActive(bool active) {
    active_ = active;
    // It would never hear the end of the touch.
    if (!active && focus_) loseFocus();
}

void LegacyImageButton::setPressed(bool pressed) {
    pressed_ = pressed;
    // Pressed alone or selected alone shows the over image; both together, or neither, show the
    // default one.
    const bool showsOver = pressed_ != selected_;
    defaultImage_->setVisible(!showsOver);
    overImage_->setVisible(showsOver);

    // The label copies take the alpha of the image that shows at rest, even while the other one is
    // visible.
    const double alpha = (selected_ ? overImage_ : defaultImage_)->alpha();
    for (const auto& copy : {highlight_, shadow_, label_}) {
        if (copy) copy->setAlpha(alpha);
    }
}

void LegacyImageButton::setSelected(bool selected) {
    selected_ = selected;
    defaultImage_->setVisible(!selected);
    overImage_->setVisible(selected);
}

void LegacyImageButton::setText(std::string_view text) {
    if (!label_) return buildLabel(text);
    for (const auto& copy : {highlight_, shadow_, label_}) {
        if (copy) copy->setText(text);
    }
}

void LegacyImageButton::buildLabel(std::string_view text) {
    if (params_.isBitmapFont) {
        label_ = insert(builders_.createBitmapLabel({.fontName = params_.font,
                                                     .text = std::string(text),
                                                     .x = params_.offsetX,
                                                     .y = params_.offsetY,
                                                     .textScale = params_.fontScale}));
        // Bitmap labels have no emboss, so `highlight_` and `shadow_` stay null, which is why the
        // loops over the copies test each pointer.
        return;
    }
    if (params_.emboss) {
        highlight_ = addLabelCopy(text, 1.5, params_.textColor.highlight());
        shadow_ = addLabelCopy(text, -1, params_.textColor.shadow());
    }
    label_ = addLabelCopy(text, 0, params_.textColor.color());
}

TextPtr LegacyImageButton::addLabelCopy(std::string_view text, double shift, const engine::Color& color) {
    // The text is made larger and scaled back by the same factor: size 20 at an oversampling of 2
    // is made at 40 and shown at half scale.
    const double oversampling = builders_.oversampling();
    auto copy = insert(builders_.texts().newText({.label = std::string(text),
                                                  .font = params_.font,
                                                  .size = params_.size * oversampling,
                                                  .x = params_.offsetX + shift,
                                                  .y = params_.offsetY + shift}));
    copy->setScale(1 / oversampling);
    copy->setFillColor(color);
    return copy;
}

bool LegacyImageButton::touch(const engine::TouchEvent& event) {
    if (!active_) return false;
    if (event.phase == TouchPhase::Began) {
        setPressed(true);
        input_.setFocus(*this, event.id);
        focus_ = true;
        return report(LegacyButtonEvent::Phase::Press, event);
    }
    // Moves and ends of a touch that did not begin here are left to others.
    if (!focus_) return false;

    const bool inside = contentBounds().contains(event.point);
    if (event.phase == TouchPhase::Moved) {
        setPressed(inside);
        return false;
    }
    // Runs before the handler, which thus finds the button unpressed and without focus. A touch
    // that ends outside, or does not end normally, stops here without a release.
    loseFocus();
    return event.phase == TouchPhase::Ended && inside && report(LegacyButtonEvent::Phase::Release, event);
}

bool LegacyImageButton::report(LegacyButtonEvent::Phase phase, const engine::TouchEvent& event) {
    // The point is made relative to the corner: a touch at (110, 60) on bounds starting at (100,
    // 50) gives (10, 10).
    if (params_.onEvent)
        return params_.onEvent({phase, *this, params_.id, event.point - contentBounds().pointAt({0, 0})});
    const auto& handler = phase == LegacyButtonEvent::Phase::Press ? params_.onPress : params_.onRelease;
    // An unset handler counts as a touch not handled.
    return handler && handler(event);
}

void LegacyImageButton::loseFocus() {
    setPressed(false);
    input_.clearFocus(*this);
    focus_ = false;
}

}  // namespace qz
