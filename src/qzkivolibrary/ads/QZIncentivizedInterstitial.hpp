#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Handle.hpp"
#include "qzkivolibrary/ads/AdDocument.hpp"
#include "qzkivolibrary/ads/AdObjectStorage.hpp"
#include "qzkivolibrary/ads/NetworkOrdering.hpp"

namespace qz {

class QZInterstitial;
struct AdsContext;

/// Keeps a rewarded video ready, and plays one on request.
class QZIncentivizedInterstitial {
public:
    QZIncentivizedInterstitial(const AdsContext& context, QZInterstitial& interstitials);

    // In this order.
    /// From now on only the debug network serves.
    void enableDebugMode();
    void addNetwork(const NetworkEntry& entry);
    void setup();

    /// Whether a video is stored that a request could be given.
    [[nodiscard]] bool hasOfferAvailable() const;
    /// `callback` hears once whether the video was watched to the end. A request that cannot be served is
    /// answered false on a later frame.
    void showIncentivizedInterstitial(AdNetwork::Answer callback);
    [[nodiscard]] bool isOnScreen() const { return onScreen_.active(); }

    void startSession() { sessionImpressions_ = 0; }

private:
    void fill();
    void fillSoon();
    /// Why no request can be served now; empty when one can.
    [[nodiscard]] std::string_view refusal() const;
    [[nodiscard]] AdObjectPtr chooseVideo() const;
    void play(const AdObjectPtr& video, AdNetwork::Answer callback);
    void refuse(AdNetwork::Answer callback);
    void onVideoEnded(const AdNetwork& network, bool completed);

    const AdsContext& context_;
    QZInterstitial& interstitials_;
    bool debugMode_ = false;
    std::optional<NetworkOrdering> ordering_;  // from `setup` on
    AdObjectStorage storage_;
    bool announced_ = false;  // whether the bus last heard that there is a video
    bool loading_ = false;
    engine::Handle
        onScreen_;  // a timer, so that a network that never reports the end blocks nothing for good
    int sessionImpressions_ = 0;
};

}  // namespace qz
