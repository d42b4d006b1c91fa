/*
 * Gives text a raised look with three copies of it: a white and a black one shifted half a unit in
 * opposite directions, and the label inserted last. Text and colour changes go to all three.
 */
#include "qzkivolibrary/ui/text/EmbossedText.hpp"

#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {

EmbossedText::EmbossedText(engine::Display& display, QZText& texts, const PlainTextParams& params)
    : Text(display) {
    const auto addCopy = [&](double shift) {
        TextPtr copy = insert(texts.newText(params));
        // Replaces the position from `params`, which the group takes itself below; otherwise it
        // would count twice.
        copy->setPosition({shift, shift});
        return copy;
    };
    constexpr double kRelief = 0.5;
    highlight_ = addCopy(kRelief);
    shadow_ = addCopy(-kRelief);
    label_ = addCopy(0);
    setPosition({params.x, params.y});
    setFillColor(engine::kWhite);
}

void EmbossedText::setText(std::string_view text) {
    for (const TextPtr& copy : {highlight_, shadow_, label_}) copy->setText(text);
}

void EmbossedText::applyFillColor(const engine::Color& color) {
    // The edge that contrasts with the letters does the work; the other stays faint.
    constexpr double kStrong = 0.5;
    constexpr double kFaint = 0.1;
    // White at alpha 0.8 sums to 3 and is light, so the shadow gets alpha 0.4 and the highlight
    // 0.08.
    const bool isLight = color.r + color.g + color.b > 1.5;
    highlight_->setFillColor(engine::Color::grey(1, color.a * (isLight ? kFaint : kStrong)));
    shadow_->setFillColor(engine::Color::grey(0, color.a * (isLight ? kStrong : kFaint)));
    label_->setFillColor(color);
}

}  // namespace qz
