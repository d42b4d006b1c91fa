#pragma once

#include <string>
#include <string_view>

#include "qzkivolibrary/ui/legacy/ByteColor.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

class QZText;

struct LegacyLabelParams {
    /// The text is aligned between the sides, and centred on the top edge.
    engine::Box bounds;
    std::string text;
    double size = 20;
    std::string font{engine::Fonts::kDefaultBold};
    ByteColor textColor;
    TextAlign align = TextAlign::Center;
    bool shadow = false;
    double shadowOffSetY = 1;
};

/// One line of text aligned in a box, with an optional shadow that keeps its own colour.
class LegacyLabel final : public Text {
public:
    LegacyLabel(engine::Display& display, QZText& texts, const LegacyLabelParams& params);

    [[nodiscard]] const std::string& text() const override { return label_->text(); }
    void setText(std::string_view text) override;
    void setTextColor(const ByteColor& color) { setFillColor(color.color()); }

private:
    void applyFillColor(const engine::Color& color) override { label_->setFillColor(color); }

    TextPtr shadow_;
    TextPtr label_;
};

}  // namespace qz
