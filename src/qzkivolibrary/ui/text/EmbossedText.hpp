#pragma once

#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"

namespace qz {

class QZText;

/// A text that looks pressed into its background: a dark copy lies above it and a light one below.
class EmbossedText final : public Text {
public:
    EmbossedText(engine::Display& display, QZText& texts, const PlainTextParams& params);

    [[nodiscard]] const std::string& text() const override { return label_->text(); }
    void setText(std::string_view text) override;

private:
    void applyFillColor(const engine::Color& color) override;

    TextPtr highlight_;
    TextPtr shadow_;
    TextPtr label_;
};

}  // namespace qz
