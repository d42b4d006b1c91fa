#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

#include <array>

namespace qz {
namespace {

std::string_view keyOf(const StoreMapping& mapping, Store store) {
    const std::array keys{mapping.apple, mapping.google, mapping.amazon, mapping.microsoft};
    return keys.at(static_cast<std::size_t>(store));
}

}  // namespace

std::string_view storeName(Store store) {
    return keyOf({"apple", "google", "amazon", "microsoft"}, store);
}

QZConfigSelectorByStore::QZConfigSelectorByStore(const QZStore& flags) {
    const std::array isSet{flags.apple, flags.google, flags.amazon, flags.microsoft};
    for (std::size_t index = 0; index < isSet.size(); ++index) {
        if (!isSet[index]) continue;
        multiple_ = current_.has_value();
        current_ = static_cast<Store>(index);
    }
}

std::optional<std::string_view> QZConfigSelectorByStore::currentKey(const StoreMapping& mapping) const {
    if (!current_) return std::nullopt;
    const auto key = keyOf(mapping, *current_);
    return key.empty() ? storeName(*current_) : key;
}

}  // namespace qz
