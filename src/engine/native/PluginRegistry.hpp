#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace engine {

/// The native plugins that this build contains, by interface. A desktop build contains none, so every
/// user must cope with an absent one. A name tells apart plugins that share an interface.
class PluginRegistry {
public:
    /// Replaces any plugin registered before under the same interface and name.
    template <typename Interface>
    void add(std::type_identity_t<std::shared_ptr<Interface>> plugin, std::string_view name = {}) {
        plugins_.insert_or_assign(Key{typeid(Interface), name}, std::move(plugin));
    }

    /// Null when the build lacks the plugin.
    template <typename Interface>
    [[nodiscard]] std::shared_ptr<Interface> find(std::string_view name = {}) const {
        const auto found = plugins_.find(Key{typeid(Interface), name});
        return found == plugins_.end() ? nullptr : std::static_pointer_cast<Interface>(found->second);
    }

private:
    using Key = std::pair<std::type_index, std::string>;

    std::map<Key, std::shared_ptr<void>> plugins_;
};

}  // namespace engine
