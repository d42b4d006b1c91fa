#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "qzkivolibrary/core/Json.hpp"

namespace qz {

/// A record that stands for another one, `t`: it walks `t`'s keys in `t`'s order and measures `t`, but reads
/// and writes every value through its owner's rules. `next`, `pairs`, `len` and `ipairs` are its own, so a
/// field of `t` under one of those names reads as null and cannot be written.
///
///     const auto view = QZTableProxy::newReadOnly(data, configQZ.debug);
///     view.pairs([](const std::string& key, const QZTableProxy::Value& value) { ... });
class QZTableProxy {
public:
    /// What a read yields: a plain value, or a proxy of a nested record.
    using Value = std::variant<Json, QZTableProxy>;
    /// Reads `key` of `t`.
    using Read = std::function<Value(const Json& t, const std::string& key)>;
    using Write = std::function<void(const std::string& key, const Json& value)>;
    using Visit = std::function<void(const std::string& key, const Value& value)>;
    using VisitPosition = std::function<void(std::size_t position, const Value& value)>;

    /// A plain proxy of `t`, with its owner's rules.
    QZTableProxy(std::shared_ptr<const Json> t, Read read, Write write);

    /// Reads `t`'s own values, each record among them in a new read-only proxy at every read, and drops every
    /// write as `readOnlyNewIndex` does.
    [[nodiscard]] static QZTableProxy newReadOnly(std::shared_ptr<const Json> t, bool debug);
    /// The rule of a record that refuses writes: the write is dropped, and with `debug` a warning says so.
    [[nodiscard]] static Write readOnlyNewIndex(bool debug);

    [[nodiscard]] Value operator[](const std::string& key) const;
    void set(const std::string& key, const Json& value);

    /// The key that follows `key` in `t` (the first one when there is none) and its value; nothing at the
    /// end.
    [[nodiscard]] std::optional<std::pair<std::string, Value>> next(
        const std::optional<std::string>& key) const;
    void pairs(const Visit& visit) const;
    /// The length of `t` when it is a list, otherwise 0.
    [[nodiscard]] std::size_t len() const;
    /// Positions 1 to `len()`, as it was at the start, each one even when it reads as null.
    void ipairs(const VisitPosition& visit) const;

    [[nodiscard]] const Json& target() const { return *t_; }

private:
    std::shared_ptr<const Json> t_;
    Read read_;
    Write write_;
};

/// The value of `t` at `key`: a field of a record, or the position that the key spells in a list. Null
/// when there is none.
[[nodiscard]] const Json* tableEntry(const Json& t, std::string_view key);

}  // namespace qz
