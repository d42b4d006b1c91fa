#pragma once

#include <memory>
#include <set>
#include <string>

#include "qzkivolibrary/ads/ScreenCaches.hpp"

namespace qz {

/// Keeps a native ad prepared for each screen that the game may place one in.
class QZNativeAd {
public:
    explicit QZNativeAd(const AdsContext& context);

    void addNetwork(const NetworkEntry& entry);
    /// After the networks.
    void addScreensInfo(const ScreenEntries& entries);

    /// Null when none is ready. Either way the next one is prepared.
    [[nodiscard]] std::shared_ptr<engine::Node> createNative(const std::string& screen, const Json& params);

private:
    /// Warns when it is not.
    [[nodiscard]] bool isKnown(const std::string& screen) const;
    void prepare(const std::string& screen);

    const AdsContext& context_;
    ScreenCaches caches_;
    std::set<std::string> preparing_;
};

}  // namespace qz
