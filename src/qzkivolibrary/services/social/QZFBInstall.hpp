#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class PluginRegistry;
}

namespace qz {

/// The maker's own native plugin that registers installs.
class FacebookInstallPlugin {
public:
    static constexpr std::string_view kName = "QZNFacebook";

    virtual ~FacebookInstallPlugin() = default;
    virtual void registerInstall(std::string_view appId) = 0;
};

/// Registers the install with the maker's plugin, when the build has it.
class QZFBInstall {
public:
    /// Prints a notice when the build lacks the plugin.
    QZFBInstall(const engine::PluginRegistry& plugins, std::string appId);

    void registerInstall() const;

private:
    std::shared_ptr<FacebookInstallPlugin> plugin_;
    std::string appId_;
};

}  // namespace qz
