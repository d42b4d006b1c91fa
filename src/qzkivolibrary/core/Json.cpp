/*
 * Reads and writes JSON with strict types. Decoding scans the bracket depth before it parses, and
 * the field readers look up a key, treat null as absent, and throw a JsonError naming the key when
 * the type is wrong. An empty object and an empty array stand in for each other, and whole doubles
 * are written as integers.
 */
#include "qzkivolibrary/core/Json.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace qz {
namespace {

/// Up to here a double holds every whole number.
constexpr double kLargestExactWhole = 9007199254740992.0;

// NaN fails the comparison and infinity the limit, so a number that passes can be cast to a 64-bit
// integer without loss.
bool isWhole(double number) {
    return std::abs(number) <= kLargestExactWhole && number == std::trunc(number);
}

// Works in place through all levels: 3.0 becomes 3, while 2.5 stays.
void dropEmptyFractions(Json& value) {
    if (value.is_number_float()) {
        value = jsonNumber(value.get<double>());
    } else if (value.is_structured()) {
        for (Json& element : value) dropEmptyFractions(element);
    }
}

// Statics, so that the references handed out stay valid after the call.
const Json& emptyTable(Json::value_t type) {
    static const Json record = Json::object();
    static const Json list = Json::array();
    return type == Json::value_t::object ? record : list;
}

// An empty table of the other kind yields the shared empty one, not the value itself. A filled one
// of the wrong kind yields null.
const Json* tableOfType(const Json& value, Json::value_t type) {
    if (value.type() == type) return &value;
    return value.is_structured() && value.empty() ? &emptyTable(type) : nullptr;
}

const Json& checkedTable(const Json& value, Json::value_t type) {
    if (const Json* table = tableOfType(value, type)) return *table;
    throw JsonError(fmt::format("expected an {}, got {}", emptyTable(type).type_name(), value.type_name()));
}

[[noreturn]] void throwWrongType(std::string_view key, std::string_view expected, const Json& value) {
    throw JsonError(fmt::format("field \"{}\": expected {}, got {}", key, expected, value.type_name()));
}

// The result refers into the record or to a shared empty table, so the record must outlive its
// use.
const Json& tableField(const Json& record, std::string_view key, Json::value_t type) {
    const Json* field = findField(asRecord(record), key);
    if (!field) return emptyTable(type);
    if (const Json* table = tableOfType(*field, type)) return *table;
    throwWrongType(key, emptyTable(type).type_name(), *field);
}

/// Deeper than any document the system writes or is sent. A deeper one is damage: the walks and copies of a
/// value recurse, and data must not be able to run them out of stack.
constexpr int kJsonDepthLimit = 100;

/// Whether brackets outside strings open more than `limit` deep. Stops at the first that goes too deep.
bool nestsDeeperThan(std::string_view text, int limit) {
    // Only counts; malformed text is left to the parser. With a limit of 2, "[[[" stops at the
    // third bracket.
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A closer at depth zero is ignored, so stray ones can't offset later openers.
            --depth;
        }
    }
    return false;
}

// For int, 3.0 gives 3, while 3.5 and 3000000000 give nothing.
template <class Integer>
std::optional<Integer> wholeNumber(const Json& value) {
    const auto narrow = [](auto wide) {
        return std::in_range<Integer>(wide) ? std::optional(static_cast<Integer>(wide)) : std::nullopt;
    };
    // Must come first: is_number_integer is also true for unsigned values, and those above the
    // signed 64-bit range would be misread.
    if (value.is_number_unsigned()) return narrow(value.get<std::uint64_t>());
    if (value.is_number_integer()) return narrow(value.get<std::int64_t>());
    if (value.is_number_float() && isWhole(value.get<double>())) return narrow(value.get<std::int64_t>());
    return std::nullopt;
}

template <class T>
constexpr std::string_view kTypeName = "whole number";
template <>
constexpr std::string_view kTypeName<bool> = "boolean";
template <>
constexpr std::string_view kTypeName<double> = "number";
template <>
constexpr std::string_view kTypeName<std::string> = "string";

}  // namespace

std::string encodeJson(const Json& value) {
    // A copy, because the fractions are dropped in place.
    Json plain = value;
    dropEmptyFractions(plain);
    // Invalid UTF-8 is replaced instead of making dump throw.
    return plain.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json decodeJson(std::string_view text) {
    // Comes before the parse, so no deep value is ever built: 100 levels pass, 101 don't.
    if (nestsDeeperThan(text, kJsonDepthLimit)) {
        throw JsonError(fmt::format("nested deeper than {} levels", kJsonDepthLimit));
    }
    try {
        return Json::parse(text);
    } catch (const Json::exception& error) {
        throw JsonError(error.what());
    }
}

std::optional<Json> tryDecodeJson(std::string_view text) {
    if (nestsDeeperThan(text, kJsonDepthLimit)) return std::nullopt;
    // With exceptions turned off, the parser marks a failure by a discarded value.
    Json value = Json::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return std::make_optional(std::move(value));
}

// Negative zero becomes plain 0; NaN and infinity stay doubles.
Json jsonNumber(double number) {
    return isWhole(number) ? Json(static_cast<std::int64_t>(number)) : Json(number);
}

bool isTable(const Json& value) {
    return value.is_structured();
}

const Json& asRecord(const Json& value) {
    return checkedTable(value, Json::value_t::object);
}

const Json& asList(const Json& value) {
    return checkedTable(value, Json::value_t::array);
}

// Nothing is converted between kinds: the text "5" is no number and 1 is no boolean. A double does
// accept an integer, and an integer type a whole double in its range.
template <JsonScalar T>
std::optional<T> jsonAs(const Json& value) {
    const auto valueIf = [&](bool matches) { return matches ? std::optional(value.get<T>()) : std::nullopt; };
    if constexpr (std::same_as<T, bool>) {
        return valueIf(value.is_boolean());
    } else if constexpr (std::same_as<T, double>) {
        return valueIf(value.is_number());
    } else if constexpr (std::same_as<T, std::string>) {
        return valueIf(value.is_string());
    } else {
        return wholeNumber<T>(value);
    }
}

// On a value that isn't an object, find yields end, so the answer is null.
const Json* findField(const Json& record, std::string_view key) {
    const auto field = record.find(key);
    return field == record.end() || field->is_null() ? nullptr : &*field;
}

// Absent and null give an empty optional, but a present value of the wrong type throws.
template <JsonScalar T>
std::optional<T> optionalField(const Json& record, std::string_view key) {
    const Json* field = findField(asRecord(record), key);
    if (!field) return std::nullopt;
    if (auto value = jsonAs<T>(*field)) return value;
    throwWrongType(key, kTypeName<T>, *field);
}

// An explicit null counts as missing too.
template <JsonScalar T>
T requiredField(const Json& record, std::string_view key) {
    if (auto value = optionalField<T>(record, key)) return *std::move(value);
    throw JsonError(fmt::format("field \"{}\" is missing", key));
}

const Json& recordField(const Json& record, std::string_view key) {
    return tableField(record, key, Json::value_t::object);
}

const Json& listField(const Json& record, std::string_view key) {
    return tableField(record, key, Json::value_t::array);
}

// The reader templates are defined in this source file, so other files can link only to the types
// instantiated below. A new type needs its own line.
#define QZ_JSON_READERS(T)                                                     \
    template std::optional<T> jsonAs<T>(const Json&);                          \
    template std::optional<T> optionalField<T>(const Json&, std::string_view); \
    template T requiredField<T>(const Json&, std::string_view)

QZ_JSON_READERS(bool);
QZ_JSON_READERS(int);
QZ_JSON_READERS(std::int64_t);
QZ_JSON_READERS(double);
QZ_JSON_READERS(std::string);

}  // namespace qz
