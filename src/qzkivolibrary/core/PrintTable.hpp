#pragma once

#include "qzkivolibrary/core/Json.hpp"

#include <limits>
#include <set>
#include <string>

namespace qz {

/// The text form of a value, with a text in double quotes so that "1" and 1 read differently.
[[nodiscard]] std::string injectiveToString(const Json& value);

struct PrintTableOptions {
    int maxDepth = std::numeric_limits<int>::max();
    std::set<std::string> skipKeys{};    ///< keys whose values are not printed
    std::set<const Json*> skipValues{};  ///< tables inside the printed value that are not entered
    int indentSize = 4;
    std::string customIndent{};  ///< replaces the spaces
};

/// Prints a readable dump, one field a line. List positions are shown from 1.
void printTable(const Json& value, const PrintTableOptions& options = {});

}  // namespace qz
