/*
 * Fills a text by giving formatPrintf the positional values and a callback for named placeholders.
 * The callback reports how many characters a placeholder takes up and what replaces them, or
 * nothing if the text does not start with one.
 */
#include "qzkivolibrary/ui/i18n/Interpolate.hpp"

#include <algorithm>
#include <optional>

namespace qz::i18n {
namespace {

constexpr auto kNotFound = std::string_view::npos;

PrintfArgument variable(std::string_view name, const TranslationOptions& options) {
    constexpr std::string_view kBlanks = " \t\r\n";
    // For a blank name both searches give npos: min() cuts the first to the size, and the second
    // wraps to 0 when 1 is added, so the name becomes empty.
    name.remove_prefix(std::min(name.find_first_not_of(kBlanks), name.size()));
    name = name.substr(0, name.find_last_not_of(kBlanks) + 1);

    if (name == "count" && options.count) return *options.count;
    const auto found = options.variables.find(name);
    return found == options.variables.end() ? "nil" : found->second;
}

/// The named placeholder that `text` starts with.
std::optional<Placeholder> readPlaceholder(std::string_view text, const TranslationOptions& options) {
    if (text.starts_with("%{")) {
        const auto close = text.find('}');
        if (close == kNotFound) return std::nullopt;
        return Placeholder{close + 1, variable(text.substr(2, close - 2), options).text()};
    }
    if (text.starts_with("%<")) {
        const auto close = text.find(">.");
        // In "%<n>.d" `close` is 3, the conversion letter is at 5 and the length is 6. A text that
        // ends after the dot has no letter to read.
        if (close == kNotFound || close + 2 == text.size()) return std::nullopt;
        const std::string conversion{'%', text[close + 2]};
        return Placeholder{close + 3, formatPrintf(conversion, variable(text.substr(2, close - 2), options))};
    }
    return std::nullopt;
}

}  // namespace

std::string interpolate(std::string_view text, const TranslationOptions& options) {
    return formatPrintf(text, options.values,
                        [&](std::string_view rest) { return readPlaceholder(rest, options); });
}

}  // namespace qz::i18n
