#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qz {

/// Cuts the text at each separator, which must not be empty. A leading or trailing separator gives no
/// empty piece; two in a row do.
[[nodiscard]] std::vector<std::string> split(std::string_view text, std::string_view separator);

/// Lower-cases ASCII letters, whatever the locale.
[[nodiscard]] std::string toLower(std::string_view text);

}  // namespace qz
