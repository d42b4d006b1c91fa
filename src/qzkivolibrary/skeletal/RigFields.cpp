/*
 * Converts small recurring pieces of rig JSON, with a default where a record lacks a field and an
 * error for a malformed colour.
 */
#include "qzkivolibrary/skeletal/RigFields.hpp"

#include <charconv>
#include <cstdint>
#include <string>
#include <utility>

namespace qz::rigFields {

engine::Vec2 point(const Json& record) {
    return {fieldOr(record, "x", 0.0), fieldOr(record, "y", 0.0)};
}

engine::Color color(std::string_view digits) {
    std::uint32_t rgba = 0;
    const char* const end = digits.data() + digits.size();
    // Parsing must stop exactly at the end, or "12345xyz" would pass on its length alone. Eight
    // digits cannot overflow 32 bits.
    if (digits.size() != 8 || std::from_chars(digits.data(), end, rgba, 16).ptr != end) {
        throw JsonError(fmt::format("Invalid color: {}", digits));
    }
    // "ff8000cc" gives 255, 128, 0 and 204.
    return engine::Color::fromBytes(rgba >> 24, (rgba >> 16) & 0xff, (rgba >> 8) & 0xff, rgba & 0xff);
}

IkSettings ikSettings(const Json& record) {
    return {.mix = fieldOr(record, "mix", 1.0),
            .bendDirection = fieldOr(record, "bendPositive", true) ? 1 : -1};
}

RigEvent event(const Json& record, RigEvent defaults) {
    defaults.intValue = fieldOr(record, "int", defaults.intValue);
    defaults.floatValue = fieldOr(record, "float", defaults.floatValue);
    // Without "string", the text in `defaults` stays.
    if (auto text = optionalField<std::string>(record, "string")) defaults.stringValue = std::move(text);
    return defaults;
}

}  // namespace qz::rigFields
