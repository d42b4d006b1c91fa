#pragma once

#include <string>
#include <string_view>

#include "qzkivolibrary/ui/UiContext.hpp"
#include "qzkivolibrary/ui/i18n/QZI18n.hpp"

namespace qz {

/// For a text from a configuration, which may be empty: `QZI18n::t` refuses an empty key.
[[nodiscard]] inline std::string translated(const UiContext& ui, std::string_view text,
                                            const TranslationOptions& options = {}) {
    return text.empty() ? std::string() : ui.i18n.t(text, options);
}

}  // namespace qz
