#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// Runs `parse`, and puts the file's name in front of any `JsonError` that it throws.
template <class Parse>
auto parseDataFile(std::string_view fileName, const Parse& parse) {
    try {
        return parse();
    } catch (const JsonError& error) {
        throw JsonError(std::string(fileName) + ": " + error.what());
    }
}

/// A flat list of x and y numbers as points, each multiplied by `scale`. Throws `JsonError`.
[[nodiscard]] std::vector<engine::Vec2> pointsField(const Json& record, std::string_view key,
                                                    double scale = 1);

}  // namespace qz
