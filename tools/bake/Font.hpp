#pragma once

#include <array>
#include <string>
#include <vector>

namespace bake {

/// Lengths are fractions of the em.
struct FontSource {
    std::string faceFile;
    std::vector<unsigned> characters;
    /// How large the em comes out, as a multiple of a text's font size.
    double scale = 1;
    double letterSpacing = 0;
    double outline = 0;
    /// How far the outline is drawn out downwards, as a shadow.
    double drop = 0;
    std::array<double, 3> outlineColour{};
};

/// Writes `stem` + ".fnt" in the BMFont text format, and its page of white glyphs in the three variants.
/// The file's measures are pixels of the largest variant.
void bakeFont(const FontSource& source, const std::string& stem);

}  // namespace bake
