#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "qzkivolibrary/storage/SaveOnLeaving.hpp"

namespace qz {

class TableStore;
struct CoreContext;

/// By version code.
using VersionFlags = std::map<double, bool>;
using UsageValue = std::variant<bool, double, std::string, VersionFlags>;
using UsageTable = std::map<std::string, UsageValue, std::less<>>;

/// One interaction's live usage table, with the two facts that it is measured against.
class UsageData {
public:
    UsageData(const CoreContext& core, UsageTable& table) : core_(core), table_(table) {}

    [[nodiscard]] UsageTable& data() { return table_; }
    [[nodiscard]] const UsageTable& data() const { return table_; }

    /// Null when the entry is absent or of another shape.
    template <class T>
    [[nodiscard]] const T* find(std::string_view word) const {
        const auto entry = table_.find(word);
        return entry == table_.end() ? nullptr : std::get_if<T>(&entry->second);
    }

    /// Wall-clock seconds.
    [[nodiscard]] double now() const;
    [[nodiscard]] double versionCode() const;

private:
    const CoreContext& core_;
    UsageTable& table_;
};

/// The usage tables of all interactions, also of those no longer configured. Read once, and saved only on
/// suspend and exit.
class QZInteractionUsageData {
public:
    static constexpr std::string_view kFileName = "QZInteractionsUsageDataFileName.json";

    QZInteractionUsageData(const CoreContext& core, TableStore& store);

    [[nodiscard]] UsageData of(const std::string& id) { return {core_, tables_[id]}; }

private:
    void save() const;

    const CoreContext& core_;
    TableStore& store_;
    std::map<std::string, UsageTable> tables_;
    SaveOnLeaving saveOnLeaving_;
};

}  // namespace qz
