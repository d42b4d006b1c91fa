/*
 * Turns the JSON ad document into general settings, a flat list of network entries, and the
 * screens of the interstitial and native types. A network yields one entry for each ad type it
 * lists, with defaults filled in, while a screen's own network settings stay empty where unstated.
 * A `JsonError` inside one network is reported and costs only that network; one thrown elsewhere
 * leaves `parse`.
 */
#include "qzkivolibrary/ads/AdDocument.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "qzkivolibrary/core/Print.hpp"

namespace qz {
namespace {

// The order of a network's entries in the result, whatever order its "type" list has. It differs
// from `kAdTypes`, where `MoreGames` comes after `IncentivizedInterstitial`.
constexpr std::array kRegistrationOrder{AdType::Banner, AdType::Interstitial, AdType::MoreGames,
                                        AdType::IncentivizedInterstitial, AdType::Native};

/// A field that is named after an ad type, such as "bannerWeight".
template <class T>
std::optional<T> typeField(const Json& record, AdType type, std::string_view suffix) {
    return optionalField<T>(record, fmt::format("{}{}", adTypeName(type), suffix));
}

// Fills in no defaults, so a reader of the result can tell an unstated value from a stated one.
NetworkConfiguration statedConfiguration(const Json& record, AdType type) {
    return {.weight = typeField<double>(record, type, "Weight"),
            .backfillPriority = typeField<double>(record, type, "BackfillPriority")};
}

// The type's own weight wins over the general one: with "weight" 5 and "bannerWeight" 8, a banner
// gets 8 and an interstitial 5. `MoreGames` ignores the general weight, falls back to 1 and
// carries no backfill priority, even a stated one.
NetworkConfiguration baseConfiguration(const Json& network, AdType type) {
    const auto [weight, priority] = statedConfiguration(network, type);
    if (type == AdType::MoreGames) return {.weight = weight.value_or(1)};
    return {.weight = weight.value_or(fieldOr(network, "weight", 0.0)),
            .backfillPriority = priority.value_or(type == AdType::Native ? 1 : kDefaultBackfillPriority)};
}

std::vector<NetworkEntry> parseNetwork(const Json& network) {
    const Json& types = listField(network, "type");
    const auto lists = [&](std::string_view name) {
        return std::ranges::any_of(types,
                                   [&](const Json& type) { return jsonAs<std::string>(type) == name; });
    };
    // These two names are not ad types and make no entries. They are looked for before the
    // "enabled" test, so a disabled network prints them too.
    if (lists("alert")) qz::print("alert network");
    if (lists("sound")) qz::print("sound network");
    // A network that does not state "enabled" counts as disabled.
    if (!fieldOr(network, "enabled", false)) return {};

    // One constant copy, shared by all the entries of this network.
    const auto params = std::make_shared<const Json>(recordField(network, "networkParams"));
    std::vector<NetworkEntry> entries;
    for (const AdType type : kRegistrationOrder) {
        // Looping over the known types means that a name listed twice still makes one entry, and
        // an unknown name makes none.
        if (!lists(adTypeName(type))) continue;
        const bool autoCaches = type == AdType::Interstitial || type == AdType::IncentivizedInterstitial;
        // The request is honoured only for the two interstitial types; for the others the flag
        // stays false whatever the document says.
        const bool asked = typeField<bool>(network, type, "SimulateAutoCache").value_or(false);
        entries.push_back({.name = requiredField<std::string>(network, "name"),
                           .type = type,
                           .configuration = baseConfiguration(network, type),
                           .simulateAutoCache = autoCaches && asked,
                           .networkParams = params});
    }
    return entries;
}

std::vector<NetworkEntry> parseNetworks(const Json& networks) {
    std::vector<NetworkEntry> entries;
    for (const Json& network : networks) {
        try {
            // The network is parsed in full before anything is appended, so one that fails halfway
            // leaves no entries behind.
            std::ranges::move(parseNetwork(network), std::back_inserter(entries));
        } catch (const JsonError& error) {
            // The name may itself be what is wrong: a value that is not a string is shown as JSON,
            // and a missing one as "nil".
            const Json* name = findField(network, "name");
            warnNetworkFailed(name ? jsonAs<std::string>(*name).value_or(encodeJson(*name)) : "nil");
            qz::print("QZAds :: Warning :: {}", error.what());
        }
    }
    return entries;
}

ScreenNetwork parseScreenNetwork(const Json& network, AdType type) {
    // The short form, a bare string, names the network and states no settings of its own.
    if (auto name = jsonAs<std::string>(network)) return {.name = std::move(*name)};
    return {.name = requiredField<std::string>(network, "name"),
            .configuration = statedConfiguration(network, type)};
}

ScreenEntries parseScreens(const Json& screens, AdType type) {
    ScreenEntries entries;
    for (const auto& [name, screen] : screens.items()) {
        ScreenEntry& entry = entries[name];
        // The entry's present value serves as the fallback, so an absent key keeps the default of
        // `ScreenEntry`.
        entry.prob = fieldOr(screen, "prob", entry.prob);
        entry.initialLoadPriority = fieldOr(screen, "initialLoadPriority", entry.initialLoadPriority);
        entry.ignoreCutOff = fieldOr(screen, "ignoreCutOff", entry.ignoreCutOff);
        if (!findField(screen, "networks")) continue;
        // Set even for an empty list, so a screen that lists no networks differs from one without
        // the key.
        entry.networks.emplace();
        for (const Json& network : listField(screen, "networks")) {
            entry.networks->push_back(parseScreenNetwork(network, type));
        }
    }
    return entries;
}

void parseConfigs(const Json& configs, AdDocument& parsed) {
    // Each value is passed as its own fallback, so the defaults live in `AdDocument` and an absent
    // key changes nothing.
    const auto read = [&]<class T>(AdType type, std::string_view key, T& value) {
        value = fieldOr(recordField(configs, adTypeName(type)), key, value);
    };
    parsed.debug = fieldOr(configs, "debug", false);
    read(AdType::Banner, "cyclingPeriod", parsed.banner.cyclingPeriod);
    read(AdType::Interstitial, "cutOffTimer", parsed.interstitial.cutOffTimer);
    read(AdType::Interstitial, "showAfterCalls", parsed.interstitial.showAfterCalls);
    read(AdType::MoreGames, "cache", parsed.moreGames.cache);
    read(AdType::MoreGames, "delayCacheFor", parsed.moreGames.delayCacheFor);
    if (findField(configs, adTypeName(AdType::IncentivizedInterstitial))) qz::print("Nothing for now");
}

}  // namespace

AdDocument AdDocument::parse(const Json& document) {
    AdDocument parsed;
    parseConfigs(recordField(document, "configs"), parsed);
    parsed.networks = parseNetworks(listField(document, "networks"));
    const Json& types = recordField(document, "types");
    // Without this key the field keeps its initial value, whereas the native screens are assigned
    // in either case.
    if (findField(types, "interstitials")) {
        parsed.interstitialScreens = parseScreens(recordField(types, "interstitials"), AdType::Interstitial);
    }
    parsed.nativeScreens = parseScreens(recordField(types, "native"), AdType::Native);
    return parsed;
}

void warnNetworkFailed(const std::string& name) {
    qz::print("QZAds :: Warning :: Network '{}': Couldn't load module or failed to initialize.", name);
}

}  // namespace qz
