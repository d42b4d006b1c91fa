/*
 * Keeps the shadow copies in step with the main text, while their colour is set separately from
 * its own.
 */
#include "qzkivolibrary/ui/text/ShadowText.hpp"

#include <utility>

namespace qz {

ShadowText::ShadowText(engine::Display& display, TextPtr main, std::vector<TextPtr> shadows)
    : WrappedText(display, std::move(main)), textShadows_(std::move(shadows)) {
    for (const auto& shadow : textShadows_) insert(0, *shadow);
}

void ShadowText::setText(std::string_view text) {
    WrappedText::setText(text);
    // Copies what the main text now holds, not the argument, so the two cannot differ.
    for (const auto& shadow : textShadows_) shadow->setText(this->text());
}

void ShadowText::setShadowTextColor(const engine::Color& color) {
    for (const auto& shadow : textShadows_) shadow->setFillColor(color);
}

}  // namespace qz
