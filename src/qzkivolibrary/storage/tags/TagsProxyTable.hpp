#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

class ErrorSink;

/// "string", "number", "boolean", "table" or "nil".
[[nodiscard]] std::string_view tagTypeName(const Json& value);
/// Throws the JsonError that says that the shipped default of `key` is not of the `expected` type.
[[noreturn]] void throwWrongDefault(std::string_view key, std::string_view expected, const Json& found);

/// A read-only view of one configuration record, with the shipped default behind it field by field.
class TagsProxyTable {
public:
    TagsProxyTable(std::string name, std::shared_ptr<const Json> target, std::shared_ptr<const Json> defaults,
                   ErrorSink& errors);

    /// The remote field. When it lacks the type of the default's, the default's, and every such read sends an
    /// error event. A default that is absent or false lets anything through. Null stands for no value; what
    /// is nested is not checked. The reference lives as long as the view.
    [[nodiscard]] const Json& operator[](std::string_view field) const;
    /// The same for an element of a record that is a list.
    [[nodiscard]] const Json& at(std::size_t index) const;

    // The typed reads throw a JsonError that names the field when it has no value of that type.
    [[nodiscard]] double number(std::string_view field) const;
    [[nodiscard]] std::string string(std::string_view field) const;
    [[nodiscard]] bool boolean(std::string_view field) const;
    [[nodiscard]] std::vector<double> numbers(std::string_view field) const;

    /// For a field that may be absent.
    [[nodiscard]] std::optional<double> findNumber(std::string_view field) const;

    /// The fields of the default record.
    [[nodiscard]] std::vector<std::string> keys() const;
    /// The length of the default record when it is a list.
    [[nodiscard]] std::size_t len() const;

private:
    [[nodiscard]] const Json& choose(std::string_view key, const Json* remote, const Json* shipped) const;
    template <JsonScalar T>
    [[nodiscard]] T scalar(std::string_view field, const Json& value, std::string_view typeName) const;

    std::string name_;
    std::shared_ptr<const Json> target_;
    std::shared_ptr<const Json> defaults_;
    ErrorSink* errors_;
};

}  // namespace qz
