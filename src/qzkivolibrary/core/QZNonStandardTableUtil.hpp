#pragma once

#include <concepts>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/core/QZTableProxy.hpp"

namespace qz {

// Walks, measures and copies any record through its own iteration when it has one (proxies, lazy tables,
// configuration views) and as plain JSON otherwise, so that each can stand where a plain record is expected.

template <class Table>
concept OwnPairs = requires(Table& table) {
    table.pairs([](const auto&, const auto&) {});
};
template <class Table>
concept OwnIpairs = requires(Table& table) {
    table.ipairs([](std::size_t, const auto&) {});
};
template <class Table>
concept OwnNext = requires(Table& table, const std::optional<std::string>& key) {
    table.next(key);
};
template <class Table>
concept OwnLen = requires(Table& table) {
    { table.len() } -> std::convertible_to<std::size_t>;
};

namespace detail {

/// The step of a plain record: a list's positions, a record's fields in its order.
[[nodiscard]] std::optional<std::pair<std::string, Json>> standardNext(const Json& table,
                                                                       const std::optional<std::string>& key);

template <class Key>
[[nodiscard]] std::string keyText(const Key& key) {
    if constexpr (std::is_convertible_v<Key, std::string>) {
        return std::string(key);
    } else {
        return std::to_string(key);
    }
}

/// Entries keyed 1 to n in that order make a list, all others a record.
[[nodiscard]] Json assemble(std::vector<std::pair<std::string, Json>> entries);

}  // namespace detail

template <class Table>
[[nodiscard]] auto generalNext(Table& table, const std::optional<std::string>& key) {
    if constexpr (OwnNext<Table>) {
        return table.next(key);
    } else {
        return detail::standardNext(table, key);
    }
}

/// Calls `visit(key, value)` for every entry.
template <class Table, class Visit>
void generalPairs(Table& table, Visit&& visit) {
    if constexpr (OwnPairs<Table>) {
        table.pairs(std::forward<Visit>(visit));
    } else {
        for (auto entry = detail::standardNext(table, std::nullopt); entry;
             entry = detail::standardNext(table, entry->first)) {
            visit(entry->first, entry->second);
        }
    }
}

/// Calls `visit(position, value)` from position 1; a plain list stops before its first null.
template <class Table, class Visit>
void generalIpairs(Table& table, Visit&& visit) {
    if constexpr (OwnIpairs<Table>) {
        table.ipairs(std::forward<Visit>(visit));
    } else if (table.is_array()) {
        for (std::size_t at = 0; at < table.size() && !table[at].is_null(); ++at) visit(at + 1, table[at]);
    }
}

template <class Table>
[[nodiscard]] std::size_t generalLen(Table& table) {
    if constexpr (OwnLen<Table>) {
        return table.len();
    } else {
        return table.is_array() ? table.size() : 0;
    }
}

template <class Table>
[[nodiscard]] Json generalTableCopy(Table& table);

namespace detail {

template <class Value>
[[nodiscard]] Json plainCopy(const Value& value) {
    if constexpr (std::is_same_v<Value, Json>) {
        return value;
    } else if constexpr (std::is_same_v<Value, QZTableProxy::Value>) {
        return std::visit([](const auto& alternative) { return plainCopy(alternative); }, value);
    } else if constexpr (requires {
                             value.has_value();
                             *value;
                         }) {
        return value ? plainCopy(*value) : Json();
    } else if constexpr (OwnPairs<const Value>) {
        return generalTableCopy(value);
    } else {
        return Json(value);
    }
}

}  // namespace detail

/// A deep copy as plain JSON: each record is walked through its own iteration, and what it yields is copied
/// the same way.
template <class Table>
Json generalTableCopy(Table& table) {
    if constexpr (std::is_same_v<std::remove_const_t<Table>, Json>) {
        return table;
    } else {
        std::vector<std::pair<std::string, Json>> entries;
        generalPairs(table, [&entries](const auto& key, const auto& value) {
            entries.emplace_back(detail::keyText(key), detail::plainCopy(value));
        });
        return detail::assemble(std::move(entries));
    }
}

}  // namespace qz
