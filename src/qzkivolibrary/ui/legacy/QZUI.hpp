#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/display/Image.hpp"
#include "qzkivolibrary/ui/legacy/BitmapLabelFonts.hpp"
#include "qzkivolibrary/ui/legacy/LegacyImageButton.hpp"
#include "qzkivolibrary/ui/legacy/LegacyLabel.hpp"
#include "qzkivolibrary/ui/text/QZText.hpp"

namespace qz {

struct CoreContext;
class QZBitmapText;

struct ParagraphParams {
    double size = 0;
    /// In sizes.
    double lineHeight = 1;
    std::string font;
    /// Which point of each line lies at x 0.
    TextAlign align = TextAlign::Left;
    ByteColor color;
};

/// One text for each line.
class Paragraph final : public engine::Group {
public:
    Paragraph(engine::Display& display, QZText& texts, std::string_view text, std::size_t width,
              const ParagraphParams& params);

    /// All of the lines, joined.
    [[nodiscard]] const std::string& text() const { return text_; }

private:
    std::string text_;
};

struct BitmapLabelParams {
    std::string fontName;
    std::string text;
    double x = 0;
    double y = 0;
    /// 1 shows the letters at their size on the font's page.
    double textScale = 1;
};

/// The builders that came before `QZStyle`. Except where one takes a group, what it makes is in none yet.
class QZUI {
public:
    QZUI(const CoreContext& core, QZBitmapText& bitmapText, QZText& texts, BitmapLabelFonts bitmapLabelFonts);

    /// Throws when either image is missing or cannot be loaded.
    [[nodiscard]] std::shared_ptr<LegacyImageButton> newButton(LegacyButtonParams params);
    [[nodiscard]] std::shared_ptr<LegacyLabel> newLabel(const LegacyLabelParams& params);
    /// `width` is the number of bytes on a line. A word that is just a line feed ends a line.
    [[nodiscard]] std::shared_ptr<Paragraph> newParagraph(std::string_view text, std::size_t width,
                                                          const ParagraphParams& params);
    /// A picture for the whole screen, put at its centre in `group`. Android and the iPad have files of their
    /// own, which set the size. Null when the file cannot be loaded.
    std::shared_ptr<engine::Image> newImageAllRect(engine::Group& group, std::string_view file,
                                                   engine::Size size);
    /// Centred on its position, with centred lines. Throws when there is no such bitmap font.
    [[nodiscard]] TextPtr createBitmapLabel(const BitmapLabelParams& params);

    void registerGlobalFont(std::string fontName, const std::string& globalName);
    /// Empty for a name that was never registered.
    [[nodiscard]] std::string globalFont(std::string_view globalName) const;

    /// Labels are made this many times too large and shown that much smaller: 2 on a dense screen, or else 1.
    [[nodiscard]] double oversampling() const;
    [[nodiscard]] QZText& texts() const { return texts_; }

private:
    [[nodiscard]] engine::NodePtr buttonImage(const LegacyButtonParams::Source& source,
                                              engine::Size size) const;

    const CoreContext& core_;
    QZBitmapText& bitmapText_;
    QZText& texts_;
    BitmapLabelFonts bitmapLabelFonts_;
    std::map<std::string, std::string, std::less<>> globalFonts_;
};

}  // namespace qz
