#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/ui/text/FontMetrics.hpp"

namespace qz::glyphkit {

struct PlacedLetter {
    LetterSprite sprite;
    engine::Vec2 topLeft;
    /// The number of the letter's last byte in the text, from 1.
    std::size_t position = 0;
    std::size_t line = 0;
};

/// A text broken into left-aligned lines, in content units.
struct TextLayout {
    /// From the font's pixels to content units.
    double scale = 1;
    std::vector<PlacedLetter> letters;
    /// The box of each line. The first starts at the origin, and all at x 0.
    std::vector<engine::Box> lines;

    /// Wraps at `maxWidth` unless that is 0. Characters that the font lacks are skipped.
    [[nodiscard]] static TextLayout of(std::string_view text, const FontMetrics& font, double size,
                                       double maxWidth);

    [[nodiscard]] engine::Box bounds() const;
};

}  // namespace qz::glyphkit
