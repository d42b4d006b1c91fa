#pragma once

#include <string>
#include <string_view>

namespace engine {

/// The SHA-1 digest of the bytes, as 40 lower-case hexadecimal digits.
[[nodiscard]] std::string sha1Hex(std::string_view bytes);

/// The SHA-256 digest of the bytes, as 64 lower-case hexadecimal digits.
[[nodiscard]] std::string sha256Hex(std::string_view bytes);

/// The raw HMAC-SHA1 of the text under the key.
[[nodiscard]] std::string hmacSha1(std::string_view key, std::string_view text);

/// Standard Base64, with padding and no line breaks.
[[nodiscard]] std::string base64(std::string_view bytes);

}  // namespace engine
