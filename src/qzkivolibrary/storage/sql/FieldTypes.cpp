/*
 * Converts field values to SQL values and back. Each `toSql` overload chooses the stored type, and
 * the matching `fromSql` answers false, leaving the field as it was, when the stored value does
 * not fit. Booleans and JSON are both stored as text.
 */
#include "qzkivolibrary/storage/sql/FieldTypes.hpp"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <string_view>

namespace qz {
namespace {

template <class Stored, class Field>
bool takeIf(const SqlValue& stored, Field& field) {
    const auto* value = std::get_if<Stored>(&stored);
    if (value) field = static_cast<Field>(*value);
    return value != nullptr;
}

}  // namespace

SqlValue toSql(std::int64_t value) {
    return value;
}

bool fromSql(const SqlValue& stored, std::int64_t& field) {
    return takeIf<std::int64_t>(stored, field);
}

// A whole value such as 3.0 is stored as the integer 3, while 2.5 stays a double.
SqlValue toSql(double value) {
    // A text column would otherwise hold "3.0".
    if (const auto whole = jsonAs<std::int64_t>(value)) return *whole;
    return value;
}

bool fromSql(const SqlValue& stored, double& field) {
    // The integer case is needed to read back the whole numbers that `toSql` stored as integers.
    return takeIf<double>(stored, field) || takeIf<std::int64_t>(stored, field);
}

SqlValue toSql(const std::string& value) {
    return value;
}

bool fromSql(const SqlValue& stored, std::string& field) {
    return takeIf<std::string>(stored, field);
}

SqlValue toSql(bool value) {
    return std::string(value ? "true" : "false");
}

bool fromSql(const SqlValue& stored, bool& field) {
    const auto* text = std::get_if<std::string>(&stored);
    if (!text) return false;
    const auto lowered = [](unsigned char letter) { return std::tolower(letter); };
    // "TRUE" also reads as true; other text, even an empty one, reads as false and still counts as
    // a successful read. The lambda takes an unsigned char because `std::tolower` is undefined for
    // negative values other than EOF.
    field = std::ranges::equal(*text, std::string_view("true"), {}, lowered);
    return true;
}

SqlValue toSql(const Json& value) {
    return encodeJson(value);
}

bool fromSql(const SqlValue& stored, Json& field) {
    const auto* text = std::get_if<std::string>(&stored);
    if (!text) return false;
    auto decoded = tryDecodeJson(*text);
    if (!decoded || !isTable(*decoded)) return false;
    field = std::move(*decoded);
    return true;
}

}  // namespace qz
