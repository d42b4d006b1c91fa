/*
 * Turns the names in the ad document into running adapters. `initializeNetwork` finds the adapter
 * row, creates or reuses its instance, calls `init` for one ad type and, on success, records the
 * network under that type. The controllers and `drawByWeight` then work from these records, so a
 * network that failed is never drawn.
 */
#include "qzkivolibrary/ads/NetworkLoader.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/ads/AdsContext.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZMath.hpp"

namespace qz {
namespace {

std::string_view withoutInstanceNumber(std::string_view name) {
    // In "network-2" the last character that is not a digit is the hyphen at 7, so "network"
    // remains. "network2" and "network-" are returned whole, as is a name made up of digits alone.
    const auto hyphen = name.find_last_not_of("0123456789");
    const bool numbered = hyphen != std::string_view::npos && name[hyphen] == '-' && hyphen + 1 < name.size();
    return numbered ? name.substr(0, hyphen) : name;
}

}  // namespace

NetworkLoader::NetworkLoader(const AdsContext& context, std::vector<AdAdapter> adapters)
    : context_(context), adapters_(std::move(adapters)) {
    // The lookups by type use `at`, which would throw for a type without an entry.
    for (const AdType type : kAdTypes) initialized_.try_emplace(type);
}

const AdAdapter* NetworkLoader::findAdapter(std::string_view name) const {
    const auto found = std::ranges::find(adapters_, withoutInstanceNumber(name), &AdAdapter::name);
    return found == adapters_.end() ? nullptr : &*found;
}

bool NetworkLoader::isNetworkOfType(std::string_view name, AdType type) const {
    const AdAdapter* adapter = findAdapter(name);
    return adapter && std::ranges::count(adapter->types, type) > 0;
}

std::vector<std::string> NetworkLoader::availableNetworksOfType(AdType type) const {
    std::vector<std::string> names;
    for (const AdAdapter& adapter : adapters_) {
        if (isNetworkOfType(adapter.name, type)) names.push_back(adapter.name);
    }
    return names;
}

AdNetwork* NetworkLoader::getInstance(const std::string& name) {
    const AdAdapter* adapter = findAdapter(name);
    if (!adapter) return nullptr;
    // Without `instancePerName`, "network-2" and "network-3" share the instance stored under
    // "network".
    auto& instance = instances_[adapter->instancePerName ? name : adapter->name];
    // A failed creation leaves a null entry behind, which is why the next call tries again.
    if (!instance) instance = safeCall(context_.errors, adapter->create, context_).value_or(nullptr);
    if (instance) instance->name_ = name;
    return instance.get();
}

AdNetwork* NetworkLoader::initializeNetwork(const NetworkEntry& entry, const AdCallbacks& callbacks) {
    if (!isNetworkOfType(entry.name, entry.type)) return nullptr;
    AdNetwork* network = getInstance(entry.name);
    const auto initialize = [&] {
        // Adapters get an empty object instead of null when the entry has no parameters.
        const bool serves =
            network->init(entry.networkParams ? *entry.networkParams : Json::object(), callbacks);
        // The answer of a native-ad network is not heeded.
        if (!serves && entry.type != AdType::Native) return false;
        if (entry.simulateAutoCache) network->simulateAutoCache(entry.type);
        return true;
    };
    // An exception from `init` leaves the result empty and so counts as a refusal.
    if (!network || !safeCall(context_.errors, initialize).value_or(false)) {
        warnNetworkFailed(entry.name);
        return nullptr;
    }
    // Names that share an instance share this configuration too, so the one registered last
    // decides it. Nothing is stored for a network that failed.
    network->addConfiguration(entry.type, entry.configuration);
    initialized_.at(entry.type)[entry.name] = network;
    return network;
}

bool NetworkLoader::isInitializedForType(const std::string& name, AdType type) const {
    return initialized_.at(type).contains(name);
}

std::optional<std::string> NetworkLoader::drawByWeight(AdType type) const {
    std::vector<Weighted<std::string>> weighted;
    for (const auto& [name, network] : initialized_.at(type)) {
        // Just the weight of the type counts here, not that of any screen.
        if (network->weight(type) > 0) weighted.push_back({name, network->weight(type)});
    }
    return drawNumberFromDistribution(context_.engine.random, weighted);
}

}  // namespace qz
