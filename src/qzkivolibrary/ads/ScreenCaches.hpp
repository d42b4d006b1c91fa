#pragma once

#include <map>
#include <string>
#include <vector>

#include "qzkivolibrary/ads/AdDocument.hpp"
#include "qzkivolibrary/ads/AdObjectStorage.hpp"
#include "qzkivolibrary/ads/NetworkOrdering.hpp"

namespace qz {

struct AdsContext;

/// The screens of an ad type that has them: each one's order of networks and its prepared ads. An ad that
/// names no screen is shared by every screen that uses its network.
class ScreenCaches {
public:
    /// The networks' operation that prepares an ad of the type.
    using Prepare = void (AdNetwork::*)(const std::string& screen, AdNetwork::PrepareCallback);

    ScreenCaches(const AdsContext& context, AdType type, Prepare operation)
        : context_(context), type_(type), operation_(operation) {}

    /// Makes or replaces a screen, served by those of `networks` that are initialised for the type.
    void addScreen(const std::string& screen, const std::vector<ScreenNetwork>& networks);
    [[nodiscard]] bool hasScreen(const std::string& screen) const { return orderings_.contains(screen); }
    /// The screen's latest draw.
    [[nodiscard]] NetworkList orderedNetworks(const std::string& screen);

    /// A screen holds no ads until its cache is open.
    void openCache(const std::string& screen) { caches_.try_emplace(screen); }
    [[nodiscard]] const std::map<std::string, AdObjectStorage>& caches() const { return caches_; }
    /// The ad of the first network in the screen's latest draw that has one, or null.
    [[nodiscard]] AdObjectPtr ready(const std::string& screen);
    /// From every cache.
    void remove(const AdObjectPtr& ad);

    /// Draws afresh and asks the networks in turn. `callback` hears the first outcome only, on a later frame;
    /// an ad that comes after it is still cached. False, and no callback, when there is no network to ask.
    [[nodiscard]] bool prepare(const std::string& screen, AdNetwork::Answer callback);

private:
    void store(const AdObjectPtr& ad);

    const AdsContext& context_;
    AdType type_;
    Prepare operation_;
    std::map<std::string, NetworkOrdering> orderings_;
    std::map<std::string, AdObjectStorage> caches_;
};

}  // namespace qz
