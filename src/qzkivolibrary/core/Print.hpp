#pragma once

#include <fmt/format.h>

#include <string_view>
#include <utility>

namespace qz {

/// Writes one line to standard output. A closed output is not an error.
void printLine(std::string_view line);

/// The library's warnings and debug output: `qz::print("WARNING : QZShop : no product {}", name)`.
template <class... Args>
void print(fmt::format_string<Args...> format, Args&&... args) {
    printLine(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace qz
