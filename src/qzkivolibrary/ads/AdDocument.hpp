#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/ads/AdNetwork.hpp"

namespace qz {

/// A network as it is to serve one ad type.
struct NetworkEntry {
    std::string name;
    AdType type = AdType::Banner;
    NetworkConfiguration configuration{};
    bool simulateAutoCache = false;
    /// Null for none.
    std::shared_ptr<const Json> networkParams{};
};

struct ScreenNetwork {
    std::string name;
    /// For this screen only.
    std::optional<NetworkConfiguration> configuration{};
};

/// An interstitial screen. Of a native one only the networks count.
struct ScreenEntry {
    double prob = 1;
    /// Screens are prepared at start in ascending order; a negative priority keeps a screen out.
    double initialLoadPriority = std::numeric_limits<double>::infinity();
    bool ignoreCutOff = false;
    std::optional<std::vector<ScreenNetwork>> networks{};
};

using ScreenEntries = std::map<std::string, ScreenEntry>;

struct BannerSettings {
    /// Seconds; 0 or less turns cycling off.
    double cyclingPeriod = 30;
};

struct InterstitialSettings {
    /// Seconds that must pass between two interstitials.
    double cutOffTimer = -1;
    /// How many requests are skipped in the life of the install.
    double showAfterCalls = 0;
};

struct MoreGamesSettings {
    bool cache = false;
    double delayCacheFor = 0;
};

/// The ad configuration of one store, checked. docs/ads.md describes its JSON form.
struct AdDocument {
    bool debug = false;
    BannerSettings banner{};
    InterstitialSettings interstitial{};
    MoreGamesSettings moreGames{};
    /// One for each type of each enabled network, in the order of registration.
    std::vector<NetworkEntry> networks{};
    std::optional<ScreenEntries> interstitialScreens{};
    ScreenEntries nativeScreens{};

    /// Throws `JsonError`. A wrongly typed network costs only itself, and a console line.
    [[nodiscard]] static AdDocument parse(const Json& document);
};

/// The console line for a network that cannot be registered.
void warnNetworkFailed(const std::string& name);

}  // namespace qz
