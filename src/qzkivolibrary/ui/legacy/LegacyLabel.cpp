/*
 * Builds a text and its optional shadow as two child texts that share one alignment and differ in
 * drop and colour.
 */
#include "qzkivolibrary/ui/legacy/LegacyLabel.hpp"

#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {

LegacyLabel::LegacyLabel(engine::Display& display, QZText& texts, const LegacyLabelParams& params)
    : Text(display) {
    setAnchorChildren(false);
    const double share = leadingShare(params.align);
    const auto addCopy = [&](double drop) {
        auto copy = insert(texts.newText({.label = params.text, .font = params.font, .size = params.size}));
        copy->setAnchorX(share);
        // Anchor and position use the same share: at 0.5, the middle of the text sits at the
        // middle of the top edge.
        copy->setPosition(params.bounds.pointAt({share, 0}) + engine::Vec2{0, drop});
        return copy;
    };

    if (params.shadow) {
        shadow_ = addCopy(params.shadowOffSetY);
        shadow_->setFillColor(params.textColor.shadow());
    }
    label_ = addCopy(0);
    setTextColor(params.textColor);
}

void LegacyLabel::setText(std::string_view text) {
    label_->setText(text);
    if (shadow_) shadow_->setText(label_->text());
}

}  // namespace qz
