#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace qz::glyphkit {

struct Utf8Character {
    /// Nothing for a malformed character.
    std::optional<char32_t> codePoint;
    /// How many bytes of the text there are up to and including this character.
    std::size_t position = 0;
};

/// Splits a text into characters. Each byte that belongs to no valid character is a malformed one.
[[nodiscard]] std::vector<Utf8Character> chars(std::string_view text);
[[nodiscard]] bool isValidUtf8(std::string_view text);

}  // namespace qz::glyphkit
