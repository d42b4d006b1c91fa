#pragma once

#include <vector>

#include "engine/base/Event.hpp"
#include "qzkivolibrary/ads/AdObject.hpp"

namespace qz {

/// A set of ready ads, each of which knows its network.
class AdObjectStorage {
public:
    void add(const AdObjectPtr& ad);
    void remove(AdObjectPtr ad);

    [[nodiscard]] bool isEmpty() const { return ads_.empty(); }
    /// The network's oldest ad, or null.
    [[nodiscard]] AdObjectPtr findForNetwork(const AdNetwork& network) const;
    [[nodiscard]] const std::vector<AdObjectPtr>& all() const { return ads_; }

    /// After each call of `add` or `remove`, even one that changed nothing.
    engine::Event<void(const AdObjectPtr&)> onAdd;
    engine::Event<void(const AdObjectPtr&)> onRemove;

private:
    std::vector<AdObjectPtr> ads_;
};

}  // namespace qz
