/*
 * Decodes UTF-8 by alternating between valid runs and single bad bytes, so malformed input never
 * stops the split.
 */
#include "qzkivolibrary/ui/text/Utf8.hpp"

#include <utf8cpp/utf8.h>

namespace qz::glyphkit {

std::vector<Utf8Character> chars(std::string_view text) {
    std::vector<Utf8Character> characters;
    characters.reserve(text.size());
    const auto positionOf = [&](auto byte) { return static_cast<std::size_t>(byte - text.begin()); };

    for (auto next = text.begin(); next != text.end();) {
        for (const auto invalid = utf8::find_invalid(next, text.end()); next != invalid;) {
            // Unchecked decoding is enough here, as find_invalid has already vetted the run.
            const char32_t codePoint = utf8::unchecked::next(next);
            characters.push_back({codePoint, positionOf(next)});
        }
        // For the bytes 61 FF 62 the positions are 1, 2 and 3, the second without a code point.
        if (next != text.end()) characters.push_back({std::nullopt, positionOf(++next)});
    }
    return characters;
}

bool isValidUtf8(std::string_view text) {
    return utf8::is_valid(text.begin(), text.end());
}

}  // namespace qz::glyphkit
