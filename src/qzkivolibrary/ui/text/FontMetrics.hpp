#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Geometry.hpp"

namespace qz::glyphkit {

/// Where a letter's picture is.
struct LetterSprite {
    int page = 0;
    std::size_t frame = 0;
};

struct FontChar {
    engine::Size size;
    /// From the cursor and the top of the line to the letter's top-left corner.
    engine::Vec2 offset;
    double xadvance = 0;
    /// Nothing for a character without ink.
    std::optional<LetterSprite> sprite;
};

struct FontPage {
    std::string file;
    /// The nominal size of the image, whichever variant of it is loaded.
    engine::Size size;
    std::vector<engine::Box> frames;
};

/// What a font file in the BMFont text format says, in the pixels of its pages.
struct FontMetrics {
    /// From the top of a line to its baseline; the unit of scaling.
    double base = 0;
    double lineHeight = 0;
    /// Every line takes at least the room from `lineFillerY` down to `lineFillerY + size`.
    double size = 0;
    double lineFillerY = 0;
    /// Half of it is added to every letter's advance.
    double outline = 0;
    std::map<int, FontPage> pages;
    std::unordered_map<char32_t, FontChar> chars;
    std::map<std::pair<char32_t, char32_t>, double> kernings;

    /// Throws std::runtime_error, with the line's number where there is one, for a damaged file.
    [[nodiscard]] static FontMetrics parse(std::string_view file);

    [[nodiscard]] const FontChar* find(char32_t codePoint) const;
    [[nodiscard]] double kerning(char32_t first, char32_t second) const;
};

}  // namespace qz::glyphkit
