#pragma once

#include <functional>
#include <map>
#include <string>

#include "qzkivolibrary/ads/AdNetwork.hpp"

namespace qz {

struct AdsContext;

/// A debug network: a grey interstitial that names its screen, ready about two seconds after it is asked for.
class QZDummyInterstitial final : public AdNetwork {
public:
    explicit QZDummyInterstitial(const AdsContext& context) : context_(context) {}

    bool init(const Json& networkParams, const AdCallbacks& callbacks) override;
    [[nodiscard]] bool isAvailable() const override { return true; }

    void prepareInterstitial(const std::string& screen, PrepareCallback callback) override;
    AdObjectPtr getPreparedInterstitial(const std::string& screen) override;
    void displayInterstitial(const AdObjectPtr& ad, const std::string& screen) override;
    /// None survives.
    bool validateCache(const AdObjectPtr& ad) override;

private:
    const AdsContext& context_;
    std::function<void()> onClose_;
    std::map<std::string, AdObjectPtr> storage_;  // by screen
};

}  // namespace qz
