#pragma once

#include <string>
#include <string_view>

namespace qz {

/// The SHA-256 of the text, in lower-case hexadecimal.
[[nodiscard]] std::string sha256Hex(std::string_view text);
/// The raw HMAC-SHA1 of the text under the key.
[[nodiscard]] std::string hmacSha1(std::string_view key, std::string_view text);
[[nodiscard]] std::string base64(std::string_view bytes);

}  // namespace qz
