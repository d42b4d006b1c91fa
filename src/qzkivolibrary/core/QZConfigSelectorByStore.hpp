#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qz {

enum class Store { Apple, Google, Amazon, Microsoft };

/// "apple", "google", "amazon" or "microsoft".
[[nodiscard]] std::string_view storeName(Store store);

/// Which store the build serves.
struct QZStore {
    bool apple = false;
    bool google = false;
    bool amazon = false;
    bool microsoft = false;
};

/// The key under which a per-store table holds each store's value; empty means the store's own name.
struct StoreMapping {
    std::string_view apple{};
    std::string_view google{};
    std::string_view amazon{};
    std::string_view microsoft{};
};

namespace defaultMappings {
inline constexpr StoreMapping ads{"urliOS", "urlAndroid", "urlAmazon", "urlMicrosoft"};
inline constexpr StoreMapping analytics{"iOS", "android", "amazon", "microsoft"};
inline constexpr StoreMapping gtm{"appleId", "googleId", "amazonId"};
}  // namespace defaultMappings

template <class Value>
using PerStoreTable = std::map<std::string, Value, std::less<>>;

/// Picks this build's value out of per-store configuration.
class QZConfigSelectorByStore {
public:
    /// Of several flags the last one counts.
    explicit QZConfigSelectorByStore(const QZStore& flags);

    [[nodiscard]] std::optional<Store> getCurrentStore() const { return current_; }
    [[nodiscard]] bool getMultipleStoresDetected() const { return multiple_; }

    /// The key that `indexTable` looks up; nothing in a build without a store.
    [[nodiscard]] std::optional<std::string_view> currentKey(const StoreMapping& mapping = {}) const;

    template <class Table>
    [[nodiscard]] std::optional<typename Table::mapped_type> indexTable(
        const Table& table, const StoreMapping& mapping = {}) const {
        const auto key = currentKey(mapping);
        const auto entry = key ? table.find(std::string(*key)) : table.end();
        if (entry == table.end()) return std::nullopt;
        return entry->second;
    }

private:
    std::optional<Store> current_;
    bool multiple_ = false;
};

}  // namespace qz
