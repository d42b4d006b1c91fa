#include "qzkivolibrary/core/Printf.hpp"

#include <fmt/format.h>
#include <fmt/printf.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <stdexcept>

namespace qz {
namespace {

constexpr std::string_view kConversionLetters = "cdiouxXeEfgGsq";
constexpr std::string_view kFractionLetters = "eEfgG";
constexpr std::string_view kDigits = "0123456789";
constexpr double kIntegerLimit = 9.2e18;

std::string inQuotes(std::string_view text) {
    std::string result = "\"";
    for (const char character : text) {
        if (character == '"' || character == '\\' || character == '\n') result += '\\';
        result += character;
    }
    return result + '"';
}

std::string convert(const std::string& conversion, const PrintfArgument& argument) {
    const char letter = conversion.back();
    if (letter == 's') return fmt::sprintf(conversion, argument.text());
    if (letter == 'q') return inQuotes(argument.text());

    const auto number = argument.number();
    if (!number) {
        throw std::invalid_argument(
            fmt::format("\"{}\" needs a number, got \"{}\"", conversion, argument.text()));
    }
    if (kFractionLetters.find(letter) != std::string_view::npos) return fmt::sprintf(conversion, *number);
    if (!(std::abs(*number) < kIntegerLimit)) return fmt::format("{:.0f}", *number);
    return fmt::sprintf(conversion, static_cast<long long>(*number));
}

/// The length of the conversion, such as "%05.1f", that `format` starts with, or 0 if it is malformed.
std::size_t conversionLength(std::string_view format) {
    std::size_t length = 1;
    const auto skip = [&](std::string_view characters, std::size_t most) {
        length = std::min({format.find_first_not_of(characters, length), format.size(), length + most});
    };
    // A blank is not taken as a flag, so that "100% done" is refused instead of being read as "% d".
    skip("-+#0", 4);
    skip(kDigits, 2);
    if (format.substr(length).starts_with('.')) {
        ++length;
        skip(kDigits, 2);
    }
    const bool hasLetter =
        length < format.size() && kConversionLetters.find(format[length]) != std::string_view::npos;
    return hasLetter ? length + 1 : 0;
}

}  // namespace

std::string PrintfArgument::text() const {
    if (const auto* number = std::get_if<double>(&value_)) return fmt::format("{:.14g}", *number);
    return std::get<std::string>(value_);
}

std::optional<double> PrintfArgument::number() const {
    if (const auto* number = std::get_if<double>(&value_)) return *number;
    const auto& text = std::get<std::string>(value_);
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return number;
}

std::string formatPrintf(std::string_view format, std::span<const PrintfArgument> arguments,
                         const PlaceholderReader& readPlaceholder) {
    std::string result;
    for (std::string_view rest = format; !rest.empty();) {
        std::size_t length = 1;
        if (rest.front() != '%') {
            result += rest.front();
        } else if (rest.starts_with("%%")) {
            result += '%';
            length = 2;
        } else if (const auto placeholder = readPlaceholder ? readPlaceholder(rest) : std::nullopt) {
            result += placeholder->value;
            length = placeholder->length;
        } else {
            length = conversionLength(rest);
            if (length == 0) throw std::invalid_argument(fmt::format("invalid conversion in \"{}\"", format));
            if (arguments.empty())
                throw std::invalid_argument(fmt::format("too few values for \"{}\"", format));
            result += convert(std::string(rest.substr(0, length)), arguments.front());
            arguments = arguments.subspan(1);
        }
        rest.remove_prefix(length);
    }
    return result;
}

std::string formatPrintf(std::string_view format, const PrintfArgument& argument) {
    return formatPrintf(format, std::span(&argument, 1));
}

}  // namespace qz
