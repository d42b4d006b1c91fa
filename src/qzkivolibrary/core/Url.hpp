#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qz {

/// Percent-encodes all but letters, digits and "-._~", so that the text can stand in any part of an address.
[[nodiscard]] std::string urlEscape(std::string_view text);
/// A "%" that two hexadecimal digits do not follow stays as it is.
[[nodiscard]] std::string urlUnescape(std::string_view text);

/// What follows the ";" in the address's path, still escaped. Nothing when there is none.
[[nodiscard]] std::optional<std::string_view> urlParameters(std::string_view url);

}  // namespace qz
