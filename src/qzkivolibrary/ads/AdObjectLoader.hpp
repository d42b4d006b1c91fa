#pragma once

#include <functional>
#include <optional>
#include <string>

#include "qzkivolibrary/ads/NetworkOrdering.hpp"

namespace qz {

struct AdsContext;

/// Prepares an ad from one network after another. A slow network does not hold the others up: after
/// `timeToTryNext` the next is asked as well, while the first may still answer until its `prepareTimeLimit`.
struct AdObjectLoader {
    AdType networkType = AdType::Interstitial;
    double timeToTryNext = 0;
    double prepareTimeLimit = 0;
    /// An answer whose object names any other screen is ignored.
    std::optional<std::string> screen{};
    /// Asks one network. An exception is reported and counts as its failure.
    std::function<void(AdNetwork&, AdNetwork::PrepareCallback)> prepareAdObject{};

    /// Asks the first of `networks`, which must not be empty, on the next frame. `callback` hears of every
    /// network that succeeds and of the last one's failure, so it may be called more than once. The
    /// preparation needs the loader no longer.
    void prepareNetwork(const AdsContext& context, NetworkList networks,
                        AdNetwork::PrepareCallback callback) const;
};

}  // namespace qz
