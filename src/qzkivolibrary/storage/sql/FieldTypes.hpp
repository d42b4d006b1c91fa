#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

// The types that a stored field may have. `fromSql` answers whether the stored value fits the field.

namespace qz {

[[nodiscard]] SqlValue toSql(std::int64_t value);
[[nodiscard]] bool fromSql(const SqlValue& stored, std::int64_t& field);

[[nodiscard]] SqlValue toSql(double value);
[[nodiscard]] bool fromSql(const SqlValue& stored, double& field);

[[nodiscard]] SqlValue toSql(const std::string& value);
[[nodiscard]] bool fromSql(const SqlValue& stored, std::string& field);

/// `bool`: the text "true" or "false".
[[nodiscard]] SqlValue toSql(bool value);
[[nodiscard]] bool fromSql(const SqlValue& stored, bool& field);

/// `serializable`: a table, as JSON text.
[[nodiscard]] SqlValue toSql(const Json& value);
[[nodiscard]] bool fromSql(const SqlValue& stored, Json& field);

/// For a field that must be able to clear its column: an absent field is left out of a save, whereas one that
/// holds a `Nullable` without a value is written as NULL.
template <class Value>
struct Nullable {
    std::optional<Value> value{};
};

template <class Value>
[[nodiscard]] SqlValue toSql(const Nullable<Value>& field) {
    return field.value ? toSql(*field.value) : SqlValue{SqlNull{}};
}

template <class Value>
[[nodiscard]] bool fromSql(const SqlValue& stored, Nullable<Value>& field) {
    return fromSql(stored, field.value.emplace());
}

}  // namespace qz
