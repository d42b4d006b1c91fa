#include "qzkivolibrary/ui/text/TextLayout.hpp"

#include <algorithm>
#include <optional>
#include <span>
#include <utility>

#include "qzkivolibrary/ui/text/Utf8.hpp"

namespace qz::glyphkit {
namespace {

using engine::Box;
using engine::Vec2;

/// Sets letters into words and words into lines. A word or a line is placed by the top-left corner of the
/// box round its contents, once it is complete.
class Typesetter {
public:
    Typesetter(const FontMetrics& font, double size, double maxWidth)
        : font_(font), scale_((size - 1) / font.base), maxWidth_(maxWidth) {}

    void add(const Utf8Character& character) {
        const char32_t codePoint = character.codePoint.value_or(0);
        const FontChar* fontChar = font_.find(codePoint);
        if (codePoint == U' ' || codePoint == U'\n') {
            if (fontChar != nullptr) word_.advance += fontChar->xadvance * scale_;
            // A kerning pair is spaced for two letters side by side. Across a space or a line feed it would
            // shorten the next word's advance, and so narrow the space after that word.
            previous_.reset();
            wrapAndEndWord();
            if (codePoint == U'\n') endLine();
        } else if (fontChar != nullptr) {
            if (fontChar->sprite) addLetter(codePoint, *fontChar, character.position);
            word_.advance += (fontChar->xadvance + font_.outline / 2) * scale_;
        }
    }

    TextLayout finish() {
        wrapAndEndWord();
        endLine();
        layout_.scale = scale_;
        return std::move(layout_);
    }

private:
    struct Word {
        std::size_t firstLetter = 0;
        /// Relative to the word's start on the baseline; nothing before its first letter.
        std::optional<Box> box;
        double advance = 0;
    };

    struct Line {
        std::size_t firstLetter = 0;
        Box box;
        double wordX = 0;
        bool holdsWord = false;
    };

    void addLetter(char32_t codePoint, const FontChar& fontChar, std::size_t position) {
        const engine::Size size{fontChar.size.width * scale_, fontChar.size.height * scale_};
        if (word_.box && overflowsWith(size.width)) {
            if (!line_.holdsWord) endWord();  // too long for any line, so it is broken here
            endLine();
        }
        if (previous_) word_.advance += font_.kerning(*previous_, codePoint) * scale_;
        previous_ = codePoint;

        const Vec2 topLeft{word_.advance + fontChar.offset.x * scale_,
                           (fontChar.offset.y - font_.base) * scale_};
        const Box box = Box::at(topLeft, size);
        word_.box = word_.box.value_or(box).united(box);
        layout_.letters.push_back({.sprite = *fontChar.sprite, .topLeft = topLeft, .position = position});
    }

    [[nodiscard]] bool overflowsWith(double extraWidth) const {
        const double wordWidth = word_.box ? word_.box->width() : 0;
        return maxWidth_ > 0 && line_.box.width() + wordWidth + extraWidth > maxWidth_;
    }

    void wrapAndEndWord() {
        if (line_.holdsWord && overflowsWith(0)) endLine();
        endWord();
    }

    void endWord() {
        if (word_.box) {
            const Vec2 corner{line_.wordX, font_.base * scale_ + std::min(word_.box->yMin, 0.0)};
            for (auto& letter : std::span(layout_.letters).subspan(word_.firstLetter)) {
                letter.topLeft += corner - word_.box->pointAt({0, 0});
            }
            line_.box = line_.box.united(Box::at(corner, word_.box->size()));
        }
        line_.holdsWord = true;
        line_.wordX += word_.advance;
        word_ = {.firstLetter = layout_.letters.size()};
    }

    /// The word under way, if any, goes on to the new line.
    void endLine() {
        const std::size_t index = layout_.lines.size();
        const Vec2 corner{0, font_.lineHeight * scale_ * static_cast<double>(index)};
        for (auto& letter : std::span(layout_.letters).first(word_.firstLetter).subspan(line_.firstLetter)) {
            letter.topLeft += corner - line_.box.pointAt({0, 0});
            letter.line = index;
        }
        layout_.lines.push_back(Box::at(corner, line_.box.size()));
        line_ = emptyLine(word_.firstLetter);
    }

    [[nodiscard]] Line emptyLine(std::size_t firstLetter) const {
        return {.firstLetter = firstLetter,
                .box = Box::at({0, font_.lineFillerY * scale_}, {1, font_.size * scale_})};
    }

    const FontMetrics& font_;
    double scale_;
    double maxWidth_;
    TextLayout layout_;
    Word word_;
    Line line_ = emptyLine(0);
    std::optional<char32_t> previous_;  // within a word
};

}  // namespace

TextLayout TextLayout::of(std::string_view text, const FontMetrics& font, double size, double maxWidth) {
    Typesetter typesetter(font, size, maxWidth);
    for (const auto& character : chars(text)) typesetter.add(character);
    return typesetter.finish();
}

Box TextLayout::bounds() const {
    Box all;
    for (const Box& line : lines) all = all.united(line);
    return all;
}

}  // namespace qz::glyphkit
