#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/QZTableProxy.hpp"

namespace qz {

class ErrorSink;

/// "string", "number", "boolean", "table" or "nil".
[[nodiscard]] std::string_view tagTypeName(const Json& value);
/// Throws the JsonError that says that the shipped default of `key` is not of the `expected` type.
[[noreturn]] void throwWrongDefault(std::string_view key, std::string_view expected, const Json& found);

/// A read-only view of one configuration record, with the shipped default behind it field by field. As a
/// proxy it walks the default record's keys and reads each value by the rule of `operator[]`; what is written
/// through it is dropped, and with `debug` a warning says so.
class TagsProxyTable : public QZTableProxy {
public:
    TagsProxyTable(std::string name, std::shared_ptr<const Json> target, std::shared_ptr<const Json> defaults,
                   ErrorSink& errors, bool debug);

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

private:
    template <JsonScalar T>
    [[nodiscard]] T scalar(std::string_view field, const Json& value, std::string_view typeName) const;

    std::string name_;
    std::shared_ptr<const Json> target_;
    std::shared_ptr<const Json> defaults_;
    ErrorSink* errors_;
};

}  // namespace qz
