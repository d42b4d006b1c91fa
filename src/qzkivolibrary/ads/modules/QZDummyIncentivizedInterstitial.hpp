#pragma once

#include <vector>

#include "qzkivolibrary/ads/AdNetwork.hpp"

namespace qz {

struct AdsContext;

/// A debug network: a "video" that counts five seconds down, and counts as watched when it is closed after
/// them. Its parameter "downloadDelay" is how long one takes to become ready.
class QZDummyIncentivizedInterstitial final : public AdNetwork {
public:
    explicit QZDummyIncentivizedInterstitial(const AdsContext& context) : context_(context) {}

    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return true; }
    void simulateAutoCache(AdType type) override;

    void prepareIncentivizedInterstitial(PrepareCallback callback) override;
    /// Ignores any object but the one that it holds.
    void showIncentivizedInterstitial(const AdObjectPtr& ad, Answer callback) override;

private:
    void autoCache();
    void finishDownload();

    const AdsContext& context_;
    double downloadDelay_ = 0;
    AdCallbacks::IncentivizedInterstitial callbacks_;
    bool autoCaches_ = false;
    AdObjectPtr stored_;
    std::vector<PrepareCallback> waiting_;  // empty unless a download runs
};

}  // namespace qz
