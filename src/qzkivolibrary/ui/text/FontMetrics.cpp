/*
 * Reads a bitmap font's text description into lookup tables for letters, pages and kerning.
 * `parse` cuts the input into lines, and `readLine` looks at the first word of each to choose
 * which table its pairs go to. `Pairs` keeps views into the caller's text, so nothing of it
 * outlives the parse, and page file names are copied. Order matters in the input: a page needs the
 * `scaleW` and `scaleH` read before it, and a letter with ink needs its page.
 */
#include "qzkivolibrary/ui/text/FontMetrics.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qz::glyphkit {
namespace {

constexpr std::string_view kBlanks = " \t\r";
constexpr std::string_view kWordCharacters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_";
constexpr double kLastCodePoint = 0x10FFFF;

/// Cuts the first `length` bytes off `text`.
std::string_view take(std::string_view& text, std::size_t length) {
    // `substr` stops at the end of the text, so a `length` of `npos` from a failed search takes
    // all that is left. Removing `head.size()` bytes rather than `length` keeps `remove_prefix`
    // within bounds.
    const auto head = text.substr(0, length);
    text.remove_prefix(head.size());
    return head;
}

std::string_view takeWord(std::string_view& text) {
    take(text, text.find_first_not_of(kBlanks));
    return take(text, text.find_first_not_of(kWordCharacters));
}

std::string_view takeValue(std::string_view& text) {
    // The search starts behind the opening quote. For `"a b.png" id=0` the closing quote is at 8,
    // so 9 bytes are taken and the 7 between the quotes are returned.
    const auto closingQuote = text.find('"', 1);
    if (text.starts_with('"') && closingQuote != std::string_view::npos) {
        return take(text, closingQuote + 1).substr(1, closingQuote - 1);
    }
    // An unquoted value, or one whose quote is never closed, ends at the next blank. The carriage
    // return counts as a blank, so CRLF files leave none in their values.
    return take(text, text.find_first_of(kBlanks));
}

/// The `key=value` pairs of one or more lines.
class Pairs {
public:
    /// Reads up to the first part that is not a pair.
    void read(std::string_view line) {
        // `take(line, 1)` also consumes the equals sign, which has to follow the key directly. A
        // key that occurs again replaces the earlier value.
        for (auto key = takeWord(line); !key.empty() && take(line, 1) == "="; key = takeWord(line)) {
            values_[key] = takeValue(line);
        }
    }

    [[nodiscard]] std::string_view text(std::string_view key) const {
        const auto found = values_.find(key);
        if (found == values_.end()) throw std::runtime_error(fmt::format("\"{}\" is missing", key));
        return found->second;
    }

    [[nodiscard]] double number(std::string_view key) const {
        const auto value = text(key);
        double result = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), result);
        // The number must fill the whole value, so "12px" and an empty value fail. `from_chars`
        // also accepts "inf" and "nan", which the last test keeps out.
        if (error != std::errc{} || end != value.data() + value.size() || !std::isfinite(result)) {
            throw std::runtime_error(fmt::format("\"{}\" is not a number", key));
        }
        return result;
    }

    [[nodiscard]] double numberOrZero(std::string_view key) const {
        // Only an absent key gives 0; a malformed value still throws.
        return values_.contains(key) ? number(key) : 0;
    }

    [[nodiscard]] double positive(std::string_view key) const {
        if (number(key) <= 0) throw std::runtime_error(fmt::format("\"{}\" must be above 0", key));
        return number(key);
    }

    /// A code point or a page number. Some tools write -1 for their placeholder glyph.
    [[nodiscard]] int id(std::string_view key) const {
        // The range is checked while the value is still a double, because casting one that does
        // not fit an int is undefined. Within the range a fraction is cut off.
        if (std::abs(number(key)) > kLastCodePoint)
            throw std::runtime_error(fmt::format("\"{}\" is out of range", key));
        return static_cast<int>(number(key));
    }

    [[nodiscard]] char32_t codePoint(std::string_view key) const { return static_cast<char32_t>(id(key)); }

private:
    std::map<std::string_view, std::string_view> values_;
};

void addChar(FontMetrics& font, const Pairs& pairs) {
    FontChar letter{.size = {pairs.number("width"), pairs.number("height")},
                    .offset = {pairs.number("xoffset"), pairs.number("yoffset")},
                    .xadvance = pairs.number("xadvance")};
    // A letter without area, such as a space, gets no sprite, and its page is not even looked up.
    if (letter.size.width > 0 && letter.size.height > 0) {
        const auto page = font.pages.find(pairs.id("page"));
        if (page == font.pages.end())
            throw std::runtime_error(fmt::format("there is no page {}", pairs.id("page")));
        auto& frames = page->second.frames;
        // The frame index is the count before the push, so it names the box added next: 0 for a
        // page's first letter.
        letter.sprite = LetterSprite{page->first, frames.size()};
        frames.push_back(engine::Box::at({pairs.number("x"), pairs.number("y")}, letter.size));
    }
    // A repeated id replaces the letter, but its old box stays in `frames`, so the indexes of
    // other letters still hold.
    font.chars[pairs.codePoint("id")] = letter;
}

void readLine(std::string_view line, FontMetrics& font, Pairs& info) {
    const auto tag = takeWord(line);
    if (tag == "info" || tag == "common") return info.read(line);

    Pairs pairs;
    pairs.read(line);
    if (tag == "page") {
        // Replacing a page would drop the frames that earlier letters point to by index.
        if (font.pages.contains(pairs.id("id"))) throw std::runtime_error("the page is listed twice");
        font.pages[pairs.id("id")] = {.file = std::string(pairs.text("file")),
                                      .size = {info.positive("scaleW"), info.positive("scaleH")}};
    } else if (tag == "char") {
        addChar(font, pairs);
    } else if (tag == "kerning") {
        font.kernings[{pairs.codePoint("first"), pairs.codePoint("second")}] = pairs.number("amount");
    }
}

}  // namespace

FontMetrics FontMetrics::parse(std::string_view file) {
    FontMetrics font;
    Pairs info;
    for (int lineNumber = 1; !file.empty(); ++lineNumber) {
        try {
            // The line feed stays at the front of `file` and is dropped after the line is read.
            // Empty lines have no tag and change nothing, but still count towards the line number.
            readLine(take(file, file.find('\n')), font, info);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(fmt::format("line {}: {}", lineNumber, error.what()));
        }
        take(file, 1);
    }
    if (font.chars.empty()) throw std::runtime_error("it holds no characters");

    // These values are read after the loop, so their errors carry no line number.
    font.base = info.positive("base");
    font.lineHeight = info.number("lineHeight");
    // A negative size counts by its amount: -32 gives 32.
    font.size = std::abs(info.number("size"));
    font.lineFillerY = info.numberOrZero("lineFillerY");
    font.outline = info.numberOrZero("outline");
    return font;
}

const FontChar* FontMetrics::find(char32_t codePoint) const {
    const auto found = chars.find(codePoint);
    return found == chars.end() ? nullptr : &found->second;
}

double FontMetrics::kerning(char32_t first, char32_t second) const {
    // The order of the pair matters: an entry for A then V says nothing about V then A.
    const auto found = kernings.find({first, second});
    return found == kernings.end() ? 0 : found->second;
}

}  // namespace qz::glyphkit
