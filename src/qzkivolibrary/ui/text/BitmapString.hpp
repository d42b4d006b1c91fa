#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/Image.hpp"
#include "qzkivolibrary/ui/text/BitmapFont.hpp"
#include "qzkivolibrary/ui/text/PlainTextParams.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "qzkivolibrary/ui/text/TextLayout.hpp"

namespace qz {

/// A text made of one image per letter. A change of text reuses the images, so a counter may change on
/// every frame.
class BitmapString final : public Text {
public:
    /// `params.font` is not read. Without a font the string shows nothing.
    BitmapString(engine::Display& display, BitmapFontPtr font, const PlainTextParams& params);

    [[nodiscard]] const std::string& text() const override { return text_; }
    void setText(std::string_view text) override;

    [[nodiscard]] const BitmapFontPtr& font() const { return font_; }
    void setFont(BitmapFontPtr font);
    [[nodiscard]] double fontSize() const;
    void setFontSize(double size);
    [[nodiscard]] TextAlign align() const { return align_; }
    void setAlign(TextAlign align);

    /// The letters on show, in the order of the text.
    [[nodiscard]] std::span<const std::shared_ptr<engine::Image>> letters() const {
        return {letters_.data(), layout_.letters.size()};
    }

    /// The box round the lines, grown to the maximum width and height where they are set.
    [[nodiscard]] std::optional<engine::Box> localBounds() const override { return box_; }

private:
    void applyFillColor(const engine::Color& color) override;
    void layOut();
    void placeLetters();

    BitmapFontPtr font_;
    std::string text_;
    std::optional<double> size_;
    engine::Size maxSize_;
    TextAlign align_;
    CharacterColors colorForCharacter_;
    glyphkit::TextLayout layout_;
    engine::Box box_;
    std::vector<std::shared_ptr<engine::Image>> letters_;  // those past the layout's end are hidden spares
};

}  // namespace qz
