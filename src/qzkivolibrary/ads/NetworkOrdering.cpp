/*
 * Decides in which order networks are asked. The constructor fixes the candidates and sorts them
 * by backfill priority; each draw then puts one network, chosen by weight, in front of the rest.
 * One list is kept for callers that must see the same order twice, while filtered draws are
 * returned without being stored.
 */
#include "qzkivolibrary/ads/NetworkOrdering.hpp"

#include <algorithm>
#include <iterator>
#include <utility>

#include "qzkivolibrary/core/QZMath.hpp"

namespace qz {

NetworkOrdering::NetworkOrdering(engine::Random& random, AdType type, std::string screen,
                                 const NetworkList& networks)
    : random_(random), type_(type), screen_(std::move(screen)) {
    for (AdNetwork* network : networks) {
        if (!hasNetwork(*network)) networks_.push_back(network);
    }
    // A stable sort leaves networks of equal priority in the order in which they were given.
    std::ranges::stable_sort(
        networks_, {}, [&](const AdNetwork* network) { return network->backfillPriority(type_, screen_); });
}

const NetworkList& NetworkOrdering::generateNewOrderedNetworkList() {
    // References returned earlier refer to the same stored list, so a new draw changes what they
    // show.
    return latest_.emplace(order(networks_));
}

const NetworkList& NetworkOrdering::getOrderedNetworkList() {
    return latest_ ? *latest_ : generateNewOrderedNetworkList();
}

NetworkList NetworkOrdering::generateOrderedNetworkListWithOnly(
    const std::function<bool(const AdNetwork&)>& include) const {
    NetworkList candidates;
    std::ranges::copy_if(networks_, std::back_inserter(candidates),
                         [&](const AdNetwork* network) { return include(*network); });
    return order(candidates);
}

bool NetworkOrdering::hasNetwork(const AdNetwork& network) const {
    return std::ranges::find(networks_, &network) != networks_.end();
}

bool NetworkOrdering::canBeChosen(const AdNetwork& network) const {
    return network.weight(type_, screen_) > 0 || network.backfillPriority(type_, screen_) > 0;
}

NetworkList NetworkOrdering::order(const NetworkList& candidates) const {
    std::vector<Weighted<AdNetwork*>> weighted;
    for (AdNetwork* network : candidates) {
        if (const double weight = network->weight(type_, screen_); weight > 0) {
            weighted.push_back({network, weight});
        }
    }
    const auto drawn = drawNumberFromDistribution(random_, weighted);

    NetworkList list;
    if (drawn) list.push_back(*drawn);
    for (AdNetwork* network : candidates) {
        // Suppose A has weight 3 and priority 2, B weight 1 and priority 1, C weight 0 and
        // priority 3. A is drawn three times out of four, giving A, B, C; otherwise B leads,
        // giving B, A, C. A network with weight but no priority appears only when drawn, and if
        // nothing qualifies the list is empty.
        if (network != drawn && network->backfillPriority(type_, screen_) > 0) list.push_back(network);
    }
    return list;
}

}  // namespace qz
