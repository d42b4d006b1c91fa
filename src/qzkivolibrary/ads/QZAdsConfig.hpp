#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "qzkivolibrary/ads/AdConstants.hpp"
#include "qzkivolibrary/core/QZConfigSelectorByStore.hpp"

namespace qz {

class AdNetwork;
struct AdsContext;

/// One row of the network registry.
struct AdAdapter {
    /// What the ad document calls the network.
    std::string name;
    /// The document can only choose among these.
    std::vector<AdType> types;
    /// May throw, or answer null, when the network cannot be loaded.
    std::function<std::shared_ptr<AdNetwork>(const AdsContext&)> create;
    /// Whether "name-2" gets an instance of its own instead of sharing that of "name".
    bool instancePerName = false;
};

struct QZAdsConfig {
    /// The ad document of each store, under "urliOS", "urlAndroid", "urlAmazon" and "urlMicrosoft": a web
    /// address, or the name of a file in the resources.
    PerStoreTable<std::string> urls{};
    /// While its balance is above 0 there are no banners, interstitials or native ads. Empty for none.
    std::string noAdsCredit{};
    bool disableDummyOnSimulator = false;
    /// What a touch on a debug ad opens. Empty for nothing.
    std::string homePage{};
    /// The game's own networks, beside the library's.
    std::vector<AdAdapter> adapters{};
};

}  // namespace qz
