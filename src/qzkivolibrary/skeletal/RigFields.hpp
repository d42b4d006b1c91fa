#pragma once

#include <fmt/format.h>

#include <string_view>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/skeletal/Timelines.hpp"

/// The values that recur throughout a rig file, for its two readers. Each throws `JsonError`.
namespace qz::rigFields {

/// What a lookup by name found; otherwise the error is `problem`, a colon and the name.
template <class Found>
[[nodiscard]] auto required(const Found& found, std::string_view problem, std::string_view name) {
    if (!found) throw JsonError(fmt::format("{}: {}", problem, name));
    return *found;
}

/// "x" and "y", each 0 when absent.
[[nodiscard]] engine::Vec2 point(const Json& record);
/// Eight hexadecimal digits, RRGGBBAA.
[[nodiscard]] engine::Color color(std::string_view digits);
/// "mix" and "bendPositive".
[[nodiscard]] IkSettings ikSettings(const Json& record);
/// `defaults` with the record's "int", "float" and "string" in place of its own.
[[nodiscard]] RigEvent event(const Json& record, RigEvent defaults);

}  // namespace qz::rigFields
