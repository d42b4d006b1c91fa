#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

/// A stack of separate texts, one for each line, a fixed distance apart.
class LineSpacedText final : public Text {
public:
    LineSpacedText(engine::Display& display, std::function<TextPtr()> makeLine, double lineSpacing);

    /// As last given to `setText`.
    [[nodiscard]] const std::string& text() const override { return text_; }
    /// Shows the non-empty lines of `text`, and clears the lines left over.
    void setText(std::string_view text) override;

    Text& addLine();
    /// For an index past the end, a single line is added and takes the text.
    void setLineText(std::size_t index, std::string_view text);
    /// Empties and hides the line, if there is one.
    void clearLine(std::size_t index);

    [[nodiscard]] const std::vector<TextPtr>& lines() const { return lines_; }

private:
    void applyFillColor(const engine::Color& color) override;

    std::function<TextPtr()> makeLine_;
    double lineSpacing_;
    std::string text_;
    std::vector<TextPtr> lines_;
};

}  // namespace qz
