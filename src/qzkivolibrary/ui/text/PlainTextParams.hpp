#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>

#include "engine/base/Color.hpp"
#include "engine/render/Fonts.hpp"

namespace qz {

using engine::TextAlign;

/// How much of a line's spare room lies to its left.
[[nodiscard]] constexpr double leadingShare(TextAlign align) {
    if (align == TextAlign::Center) return 0.5;
    return align == TextAlign::Right ? 1 : 0;
}

/// Colours that single letters of a bitmap text keep whatever its fill colour. The key is the number of the
/// letter's last byte, from 1.
using CharacterColors = std::map<std::size_t, engine::Color>;

struct PlainTextParams {
    std::string label;
    std::string font;
    /// The font's own size when absent.
    std::optional<double> size;
    double x = 0;
    double y = 0;
    /// The box that the text wraps and is aligned in; 0 for none.
    double width = 0;
    double height = 0;
    TextAlign align = TextAlign::Left;
    CharacterColors colorForCharacter;
};

}  // namespace qz
