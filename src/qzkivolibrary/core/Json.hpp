#pragma once

#include <nlohmann/json_fwd.hpp>

#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace qz {

/// Only declared here: a source file that builds or walks values includes <nlohmann/json.hpp> itself.
using Json = nlohmann::json;

/// Text that is not JSON, or a value of another shape than its reader asked for.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Compact text. Whole numbers have no fraction, all others keep their last digit. JSON cannot spell
/// infinity or NaN: they become null.
[[nodiscard]] std::string encodeJson(const Json& value);

/// Throws JsonError with the place of the damage.
[[nodiscard]] Json decodeJson(std::string_view text);
[[nodiscard]] std::optional<Json> tryDecodeJson(std::string_view text);

/// The number as a JSON integer when it is whole.
[[nodiscard]] Json jsonNumber(double number);

/// Whether the value is a record or a list.
[[nodiscard]] bool isTable(const Json& value);

/// The value as an object or as an array, where `[]` and `{}` serve for both. Throws JsonError.
[[nodiscard]] const Json& asRecord(const Json& value);
[[nodiscard]] const Json& asList(const Json& value);

template <class T>
concept JsonScalar = std::same_as<T, bool> || std::same_as<T, int> || std::same_as<T, std::int64_t> ||
    std::same_as<T, double> || std::same_as<T, std::string>;

/// The value as a T, or nothing when it is not one. Integers must be whole and in range; 3.0 will do.
template <JsonScalar T>
[[nodiscard]] std::optional<T> jsonAs(const Json& value);

/// The field, or null when it is absent, holds null, or `record` is not a record.
[[nodiscard]] const Json* findField(const Json& record, std::string_view key);

// The checked readers throw a JsonError that names the field when it holds another type, and when
// `record` is not a record.

template <JsonScalar T>
[[nodiscard]] std::optional<T> optionalField(const Json& record, std::string_view key);

/// Also throws when the field is absent.
template <JsonScalar T>
[[nodiscard]] T requiredField(const Json& record, std::string_view key);

template <JsonScalar T>
[[nodiscard]] T fieldOr(const Json& record, std::string_view key, T fallback) {
    return optionalField<T>(record, key).value_or(std::move(fallback));
}

/// An absent field reads as an empty table.
[[nodiscard]] const Json& recordField(const Json& record, std::string_view key);
[[nodiscard]] const Json& listField(const Json& record, std::string_view key);

}  // namespace qz
