#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace qz {

/// A map whose entries may be computations that run when they are first read.
template <class Key, class Value>
class QZLazyTable {
public:
    struct Thunk;
    using Entry = std::variant<Value, Thunk>;

    /// A deferred value. Its computation may yield a further one.
    struct Thunk {
        std::function<Entry()> forceEvaluation;
    };

    void set(const Key& key, Entry entry) { entries_.insert_or_assign(key, std::move(entry)); }
    void erase(const Key& key) { entries_.erase(key); }

    /// What a computation throws reaches the reader, and it runs again at the next read.
    [[nodiscard]] std::optional<Value> get(const Key& key) {
        const auto found = entries_.find(key);
        if (found == entries_.end()) return std::nullopt;
        Entry entry = found->second;  // a copy: the computation may write to this table
        while (const auto* thunk = std::get_if<Thunk>(&entry)) entry = thunk->forceEvaluation();
        set(key, entry);
        return std::get<Value>(std::move(entry));
    }

    /// The highest positive key, 0 when there is none. Runs no computation.
    [[nodiscard]] Key len() const requires std::integral<Key> {
        return entries_.empty() || entries_.rbegin()->first < 1 ? 0 : entries_.rbegin()->first;
    }

    /// Visits the positions from 1 up to the first gap.
    void ipairs(const std::function<void(Key, const Value&)>& visit) requires std::integral<Key> {
        for (Key position = 1, last = len(); position <= last; ++position) {
            auto value = get(position);
            if (!value) break;
            visit(position, *value);
        }
    }

    /// The values from position 1 up to the first gap.
    [[nodiscard]] std::vector<Value> list() requires std::integral<Key> {
        std::vector<Value> values;
        ipairs([&values](Key, const Value& value) { values.push_back(value); });
        return values;
    }

    /// Visits the keys of this moment, those of plain values first. One erased meanwhile has no value.
    void pairs(const std::function<void(const Key&, const std::optional<Value>&)>& visit) {
        std::vector<Key> keys;
        for (const bool deferred : {false, true}) {
            for (const auto& [key, entry] : entries_) {
                if (std::holds_alternative<Thunk>(entry) == deferred) keys.push_back(key);
            }
        }
        for (const Key& key : keys) visit(key, get(key));
    }

private:
    std::map<Key, Entry> entries_;
};

}  // namespace qz
