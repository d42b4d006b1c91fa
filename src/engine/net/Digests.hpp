#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The SHA-1 digest of the bytes, as 40 lower-case hexadecimal digits.
[[nodiscard]] std::string sha1Hex(std::string_view bytes);

/// Standard Base64, with padding and no line breaks.
[[nodiscard]] std::string base64(std::string_view bytes);

}  // namespace engine
