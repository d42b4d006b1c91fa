/*
 * Spreads a string over a stack of child texts, one for each non-empty line. The children are made
 * on demand by the given factory and kept for reuse, so a shorter text hides the surplus ones
 * instead of removing them.
 */
#include "qzkivolibrary/ui/text/LineSpacedText.hpp"

#include <utility>

namespace qz {

LineSpacedText::LineSpacedText(engine::Display& display, std::function<TextPtr()> makeLine,
                               double lineSpacing)
    : Text(display), makeLine_(std::move(makeLine)), lineSpacing_(lineSpacing) {}

void LineSpacedText::setText(std::string_view text) {
    constexpr std::string_view kBreaks = "\r\n";
    text_ = text;
    std::size_t index = 0;
    for (auto start = text_.find_first_not_of(kBreaks); start != std::string::npos;) {
        const auto end = text_.find_first_of(kBreaks, start);
        setLineText(index++, text_.substr(start, end - start));
        start = text_.find_first_not_of(kBreaks, end);
    }
    while (index < lines_.size()) clearLine(index++);
}

Text& LineSpacedText::addLine() {
    const auto line = insert(makeLine_());
    // The size is read before the line is stored, so the first line lies at 0 and the third at
    // twice the spacing.
    line->setY(lineSpacing_ * static_cast<double>(lines_.size()));
    return *lines_.emplace_back(line);
}

void LineSpacedText::setLineText(std::size_t index, std::string_view text) {
    Text& line = index < lines_.size() ? *lines_[index] : addLine();
    line.setText(text);
    line.setVisible(true);
}

void LineSpacedText::clearLine(std::size_t index) {
    if (index >= lines_.size()) return;
    lines_[index]->setText("");
    lines_[index]->setVisible(false);
}

void LineSpacedText::applyFillColor(const engine::Color& color) {
    for (const auto& line : lines_) line->setFillColor(color);
}

}  // namespace qz
