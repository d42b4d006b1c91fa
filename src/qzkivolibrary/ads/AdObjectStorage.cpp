/*
 * Keeps ready ads in order of arrival, without duplicates, and tells listeners after the list has
 * changed.
 */
#include "qzkivolibrary/ads/AdObjectStorage.hpp"

#include <algorithm>

namespace qz {

void AdObjectStorage::add(const AdObjectPtr& ad) {
    if (std::ranges::find(ads_, ad) == ads_.end()) ads_.push_back(ad);
    onAdd.dispatch(ad);
}

// Taken by value, because a reference into `all()` would not survive the erasure.
void AdObjectStorage::remove(AdObjectPtr ad) {
    std::erase(ads_, ad);
    onRemove.dispatch(ad);
}

AdObjectPtr AdObjectStorage::findForNetwork(const AdNetwork& network) const {
    const auto found = std::ranges::find(ads_, &network, &AdObject::network);
    return found == ads_.end() ? nullptr : *found;
}

}  // namespace qz
