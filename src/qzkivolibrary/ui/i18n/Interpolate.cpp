#include "qzkivolibrary/ui/i18n/Interpolate.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace qz::i18n {
namespace {

constexpr auto kNotFound = std::string_view::npos;

PrintfArgument variable(std::string_view name, const TranslationOptions& options) {
    constexpr std::string_view kBlanks = " \t\r\n";
    name.remove_prefix(std::min(name.find_first_not_of(kBlanks), name.size()));
    name = name.substr(0, name.find_last_not_of(kBlanks) + 1);

    if (name == "count" && options.count) return *options.count;
    const auto found = options.variables.find(name);
    return found == options.variables.end() ? "nil" : found->second;
}

struct Placeholder {
    std::size_t length = 0;
    std::string value;
};

/// The named placeholder that `text` starts with.
std::optional<Placeholder> readPlaceholder(std::string_view text, const TranslationOptions& options) {
    if (text.starts_with("%{")) {
        const auto close = text.find('}');
        if (close == kNotFound) return std::nullopt;
        return Placeholder{close + 1, variable(text.substr(2, close - 2), options).text()};
    }
    if (text.starts_with("%<")) {
        const auto close = text.find(">.");
        if (close == kNotFound || close + 2 == text.size()) return std::nullopt;
        const std::string conversion{'%', text[close + 2]};
        if (conversionLength(conversion) == 0) return std::nullopt;
        return Placeholder{close + 3, formatPrintf(conversion, variable(text.substr(2, close - 2), options))};
    }
    return std::nullopt;
}

}  // namespace

std::string interpolate(std::string_view text, const TranslationOptions& options) {
    std::string result;
    auto value = options.values.begin();
    for (std::string_view rest = text; !rest.empty();) {
        std::size_t length = 1;
        if (rest.front() != '%') {
            result += rest.front();
        } else if (rest.starts_with("%%")) {
            result += '%';
            length = 2;
        } else if (const auto placeholder = readPlaceholder(rest, options)) {
            result += placeholder->value;
            length = placeholder->length;
        } else {
            length = conversionLength(rest);
            if (length == 0 || value == options.values.end()) {
                throw std::invalid_argument(
                    fmt::format("i18n.interpolate cannot fill the \"%\" at byte {} of \"{}\"",
                                text.size() - rest.size() + 1, text));
            }
            result += formatPrintf(rest.substr(0, length), *value++);
        }
        rest.remove_prefix(length);
    }
    return result;
}

}  // namespace qz::i18n
