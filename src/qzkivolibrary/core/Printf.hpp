#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace qz {

/// A text or a number for a format that is only known at run time, such as a translation.
class PrintfArgument {
public:
    PrintfArgument(std::string text) : value_(std::move(text)) {}
    PrintfArgument(const char* text) : value_(text) {}
    PrintfArgument(double number) : value_(number) {}
    PrintfArgument(int number) : value_(static_cast<double>(number)) {}

    /// Whole numbers are written without a fraction.
    [[nodiscard]] std::string text() const;
    /// A text that spells a number counts as that number.
    [[nodiscard]] std::optional<double> number() const;

private:
    std::variant<std::string, double> value_;
};

/// What a placeholder that is no printf conversion stands for, and how many bytes of the format it takes.
struct Placeholder {
    std::size_t length = 0;
    std::string value;
};

/// Offered the rest of a format from each "%" on.
using PlaceholderReader = std::function<std::optional<Placeholder>(std::string_view rest)>;

/// Fills a printf format. The integer conversions truncate toward zero, and "%q" quotes a text.
/// Throws std::invalid_argument for a malformed format and for a missing or unsuitable argument.
[[nodiscard]] std::string formatPrintf(std::string_view format, std::span<const PrintfArgument> arguments,
                                       const PlaceholderReader& readPlaceholder = {});
[[nodiscard]] std::string formatPrintf(std::string_view format, const PrintfArgument& argument);

}  // namespace qz
