/*
 * Puts an owner's read and write rules in front of a shared JSON table. Lookups, and the walks
 * built on them, pass through the read rule, while the order of keys and the length come from the
 * table itself. The read-only variant wraps nested tables on access and discards writes. Lists are
 * addressed from 1, by keys that spell the position.
 */
#include "qzkivolibrary/core/QZTableProxy.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>
#include <system_error>

#include "qzkivolibrary/core/Print.hpp"

namespace qz {
namespace {

constexpr std::array<std::string_view, 4> kOperations{"next", "pairs", "len", "ipairs"};

bool isOperation(std::string_view key) {
    return std::ranges::find(kOperations, key) != kOperations.end();
}

// The whole key must be a number: "2" gives 2, while "2x", "-1", "0", an empty key and a number
// too large for the type give nothing.
std::optional<std::size_t> position(std::string_view key) {
    std::size_t value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || value == 0) return std::nullopt;
    return value;
}

}  // namespace

const Json* tableEntry(const Json& t, std::string_view key) {
    if (t.is_array()) {
        const auto at = position(key);
        // Positions count from 1 and the JSON array from 0, so "1" reads element 0.
        return at && *at <= t.size() ? &t[*at - 1] : nullptr;
    }
    return findField(t, key);
}

QZTableProxy::QZTableProxy(std::shared_ptr<const Json> t, Read read, Write write)
    : t_(std::move(t)), read_(std::move(read)), write_(std::move(write)) {}

QZTableProxy QZTableProxy::newReadOnly(std::shared_ptr<const Json> t, bool debug) {
    // The rule keeps its own copy of the pointer, so `t` can still be moved into the proxy below.
    auto read = [t, debug](const Json&, const std::string& key) -> Value {
        const Json* entry = tableEntry(*t, key);
        if (!entry) return Json();
        // The new pointer addresses the nested entry but shares ownership of the table around it,
        // so a nested proxy stays valid after the outer one is gone.
        if (isTable(*entry)) return newReadOnly(std::shared_ptr<const Json>(t, entry), debug);
        return *entry;
    };
    return {std::move(t), std::move(read), readOnlyNewIndex(debug)};
}

QZTableProxy::Write QZTableProxy::readOnlyNewIndex(bool debug) {
    return [debug](const std::string& key, const Json&) {
        if (debug) print("WARNING : QZTableProxy : trying to modify a read-only table at key\t{}\t.", key);
    };
}

QZTableProxy::Value QZTableProxy::operator[](const std::string& key) const {
    if (isOperation(key)) return Json();
    return read_(*t_, key);
}

void QZTableProxy::set(const std::string& key, const Json& value) {
    if (!isOperation(key)) write_(key, value);
}

std::optional<std::pair<std::string, QZTableProxy::Value>> QZTableProxy::next(
    const std::optional<std::string>& key) const {
    std::optional<std::string> following;
    if (t_->is_array()) {
        // A key that spells no position counts as the last one and ends the walk: with three
        // elements it gives 4, which is past the end.
        const std::size_t at = key ? position(*key).value_or(t_->size()) + 1 : 1;
        if (at <= t_->size()) following = std::to_string(at);
    } else if (t_->is_object()) {
        auto entry = key ? t_->find(*key) : t_->begin();
        // A key that the record does not hold is already at the end and must not be advanced.
        if (key && entry != t_->end()) ++entry;
        if (entry != t_->end()) following = entry.key();
    }
    if (!following) return std::nullopt;
    // Goes through the read rule, so the value may be null in the middle of a walk. Only an empty
    // result marks the end.
    Value value = (*this)[*following];
    return std::pair{*std::move(following), std::move(value)};
}

void QZTableProxy::pairs(const Visit& visit) const {
    for (auto entry = next(std::nullopt); entry; entry = next(entry->first))
        visit(entry->first, entry->second);
}

std::size_t QZTableProxy::len() const {
    return t_->is_array() ? t_->size() : 0;
}

void QZTableProxy::ipairs(const VisitPosition& visit) const {
    for (std::size_t at = 1, last = len(); at <= last; ++at) visit(at, (*this)[std::to_string(at)]);
}

}  // namespace qz
