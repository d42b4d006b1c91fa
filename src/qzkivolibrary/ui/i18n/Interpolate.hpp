#pragma once

#include <string>
#include <string_view>

#include "qzkivolibrary/ui/i18n/TranslationOptions.hpp"

namespace qz::i18n {

/// Fills "%{name}", "%<name>.d" and printf conversions; "%%" is a percent sign. An absent variable reads
/// "nil". Values are inserted literally and never read as a format themselves.
/// Throws std::invalid_argument for a malformed text and for a missing or unsuitable value.
[[nodiscard]] std::string interpolate(std::string_view text, const TranslationOptions& options);

}  // namespace qz::i18n
