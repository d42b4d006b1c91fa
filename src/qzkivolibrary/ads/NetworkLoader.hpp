#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "qzkivolibrary/ads/AdDocument.hpp"
#include "qzkivolibrary/ads/QZAdsConfig.hpp"

namespace qz {

/// The network registry: which networks there are, their instances, and which serve each ad type.
///
/// A name such as "network-2" denotes a further instance of "network". Instances last as long as the
/// registry.
class NetworkLoader {
public:
    /// Of two rows with one name the first counts.
    NetworkLoader(const AdsContext& context, std::vector<AdAdapter> adapters);

    [[nodiscard]] bool networkExists(std::string_view name) const { return findAdapter(name) != nullptr; }
    [[nodiscard]] bool isNetworkOfType(std::string_view name, AdType type) const;
    /// Without instance names.
    [[nodiscard]] std::vector<std::string> availableNetworksOfType(AdType type) const;

    /// Null for an unknown name and for an adapter that cannot be loaded, which is tried again next time.
    AdNetwork* getInstance(const std::string& name);

    /// Null, silently, when the name does not serve the type; null with a console line when it fails.
    AdNetwork* initializeNetwork(const NetworkEntry& entry, const AdCallbacks& callbacks);
    [[nodiscard]] bool isInitializedForType(const std::string& name, AdType type) const;
    /// By name; several names may share an instance.
    [[nodiscard]] const std::map<std::string, AdNetwork*>& getInitializedNetworkOfType(AdType type) const {
        return initialized_.at(type);
    }
    /// The name of one of them, as likely as its weight says. Nothing when none has any weight.
    [[nodiscard]] std::optional<std::string> drawByWeight(AdType type) const;

private:
    [[nodiscard]] const AdAdapter* findAdapter(std::string_view name) const;

    const AdsContext& context_;
    std::vector<AdAdapter> adapters_;
    std::map<std::string, std::shared_ptr<AdNetwork>> instances_;
    std::map<AdType, std::map<std::string, AdNetwork*>> initialized_;
};

}  // namespace qz
