#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Locale codes: segments separated by "-" or "_", such as "pt-BR" or "zh_Hant_TW".
namespace qz::i18n::variants {

/// The code and its parents, longest first, always joined with "-": "pt_BR" gives "pt-BR", "pt".
[[nodiscard]] std::vector<std::string> ancestry(std::string_view locale);
[[nodiscard]] bool isParent(std::string_view parent, std::string_view child);
/// The language: "pt" of "pt-BR".
[[nodiscard]] std::string root(std::string_view locale);
/// The locales to look a text up in, best first.
[[nodiscard]] std::vector<std::string> fallbacks(std::string_view locale, std::string_view fallbackLocale);

}  // namespace qz::i18n::variants
