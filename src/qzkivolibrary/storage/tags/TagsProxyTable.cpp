/*
 * Reads the fields of one configuration record, setting each remote value against the shipped
 * default for its type. Both operator[] and the proxy's reader go through choose, which picks the
 * side and reports a mismatch. The typed reads then convert the chosen value and throw when it
 * does not fit.
 */
#include "qzkivolibrary/storage/tags/TagsProxyTable.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/ErrorSink.hpp"

namespace qz {
namespace {

/// The remote value when it has the default's type; otherwise the default, and an error event.
const Json& choose(std::string_view name, std::string_view key, const Json* remote, const Json* shipped,
                   ErrorSink& errors) {
    static const Json none;
    const Json& value = remote ? *remote : none;
    // With a default of 5, a remote "5" or a missing field is reported and 5 is returned. With a
    // default of false, a remote 3 comes back as it is. A default of 0 is not equal to false in
    // JSON, so it still demands a number.
    if (!shipped || *shipped == false || tagTypeName(value) == tagTypeName(*shipped)) return value;
    errors.sendErrorHit(fmt::format(
        "QZTagsManager: GTM table '{}' has value with wrong type in key '{}'. Expected '{}' got '{}'", name,
        key, tagTypeName(*shipped), tagTypeName(value)));
    return *shipped;
}

}  // namespace

std::string_view tagTypeName(const Json& value) {
    if (value.is_null()) return "nil";
    // type_name() says "number" for whole and fractional values alike, so a remote 1 fits a
    // default of 1.5.
    return isTable(value) ? "table" : value.type_name();
}

void throwWrongDefault(std::string_view key, std::string_view expected, const Json& found) {
    throw JsonError(fmt::format("Default value for '{}' with wrong type. Expected '{}', got '{}'", key,
                                expected, tagTypeName(found)));
}

// The base is built before the members, so the reader copies the name and both pointers before
// they are moved from. It holds its own copies and does not use `this`, but errors is captured by
// reference and must outlive the proxy.
TagsProxyTable::TagsProxyTable(std::string name, std::shared_ptr<const Json> target,
                               std::shared_ptr<const Json> defaults, ErrorSink& errors, bool debug)
    : QZTableProxy(
          defaults,
          [name, target, defaults, &errors](const Json&, const std::string& key) -> Value {
              return choose(name, key, tableEntry(*target, key), tableEntry(*defaults, key), errors);
          },
          readOnlyNewIndex(debug)),
      name_(std::move(name)),
      target_(std::move(target)),
      defaults_(std::move(defaults)),
      errors_(&errors) {}

const Json& TagsProxyTable::operator[](std::string_view field) const {
    return choose(name_, field, tableEntry(*target_, field), tableEntry(*defaults_, field), *errors_);
}

const Json& TagsProxyTable::at(std::size_t index) const {
    // Entries are keyed from one: at(0) reads "1".
    return (*this)[std::to_string(index + 1)];
}

template <JsonScalar T>
T TagsProxyTable::scalar(std::string_view field, const Json& value, std::string_view typeName) const {
    if (auto typed = jsonAs<T>(value)) return *std::move(typed);
    throwWrongDefault(fmt::format("{}.{}", name_, field), typeName, value);
}

double TagsProxyTable::number(std::string_view field) const {
    return scalar<double>(field, (*this)[field], "number");
}

std::string TagsProxyTable::string(std::string_view field) const {
    return scalar<std::string>(field, (*this)[field], "string");
}

bool TagsProxyTable::boolean(std::string_view field) const {
    if (const auto value = jsonAs<bool>((*this)[field])) return *value;
    // A default of false does not shield the field, but is still what it reads as.
    const Json* shipped = findField(*defaults_, field);
    // With a default of false, a remote 3 or a missing field reads as false. With no default at
    // all, the null passed here makes scalar throw.
    return scalar<bool>(field, shipped ? *shipped : Json(), "boolean");
}

std::vector<double> TagsProxyTable::numbers(std::string_view field) const {
    const Json& list = (*this)[field];
    if (!isTable(list)) throwWrongDefault(fmt::format("{}.{}", name_, field), "table", list);
    std::vector<double> values;
    // choose compared only the list as a whole, so a remote [1, "2"] gets this far and throws at
    // its second element.
    for (const Json& element : list) values.push_back(scalar<double>(field, element, "number"));
    return values;
}

std::optional<double> TagsProxyTable::findNumber(std::string_view field) const {
    return jsonAs<double>((*this)[field]);
}

std::vector<std::string> TagsProxyTable::keys() const {
    std::vector<std::string> fields;
    // A default that is a list has no named fields. Fields that exist only in the remote record
    // are not listed either.
    if (!defaults_->is_object()) return fields;
    for (const auto& entry : defaults_->items()) fields.push_back(entry.key());
    return fields;
}

}  // namespace qz
