#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/ads/AdNetwork.hpp"

namespace engine {
class Random;
}

namespace qz {

using NetworkList = std::vector<AdNetwork*>;

/// The order in which networks are tried for one ad type and screen: one drawn by weight, then all others
/// whose backfill priority is above 0, lowest first.
class NetworkOrdering {
public:
    /// A network that is listed twice counts once.
    NetworkOrdering(engine::Random& random, AdType type, std::string screen, const NetworkList& networks);

    /// Draws afresh, and keeps the result as the latest list.
    const NetworkList& generateNewOrderedNetworkList();
    /// The latest list; the first is drawn when it is first needed.
    const NetworkList& getOrderedNetworkList();
    /// Draws among some of the networks, and leaves the latest list alone.
    [[nodiscard]] NetworkList generateOrderedNetworkListWithOnly(
        const std::function<bool(const AdNetwork&)>& include) const;

    [[nodiscard]] const NetworkList& networks() const { return networks_; }
    [[nodiscard]] bool hasNetwork(const AdNetwork& network) const;
    /// Whether any draw could put the network in a list.
    [[nodiscard]] bool canBeChosen(const AdNetwork& network) const;

private:
    [[nodiscard]] NetworkList order(const NetworkList& candidates) const;

    engine::Random& random_;
    AdType type_;
    std::string screen_;
    NetworkList networks_;  // by backfill priority
    std::optional<NetworkList> latest_;
};

}  // namespace qz
