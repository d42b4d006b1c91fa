#pragma once

#include <fmt/format.h>

#include <source_location>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace qz {

/// A programming error. `what()` is exactly the assertion's message.
class AssertionError : public std::logic_error {
public:
    AssertionError(const std::string& message, std::source_location where)
        : std::logic_error(message), where_(where) {}

    [[nodiscard]] std::source_location where() const { return where_; }

private:
    std::source_location where_;
};

/// A format string that remembers the line it was written on.
template <class... Args>
struct AssertionFormat {
    consteval AssertionFormat(const char* format,
                              std::source_location place = std::source_location::current())
        : text(format), where(place) {}

    fmt::format_string<Args...> text;
    std::source_location where;
};

/// Throws an AssertionError with the formatted message.
template <class... Args>
[[noreturn]] void fail(AssertionFormat<std::type_identity_t<Args>...> format, Args&&... args) {
    throw AssertionError(fmt::format(format.text, std::forward<Args>(args)...), format.where);
}

/// The library's assertion, active in every build:
///
///     qz::check(style, "ERROR : QZStyle : newImage - style {} not found", id);
template <class Condition, class... Args>
void check(const Condition& condition, AssertionFormat<std::type_identity_t<Args>...> format,
           Args&&... args) {
    if (!condition) fail<Args...>(format, std::forward<Args>(args)...);
}

}  // namespace qz
