#pragma once

#include "qzkivolibrary/ads/AdDocument.hpp"

namespace qz {

struct AdsContext;

/// Lets an ad network supply the more-games page.
class QZAdsMoreGames {
public:
    explicit QZAdsMoreGames(const AdsContext& context) : context_(context) {}

    /// The preloading that it may ask for waits at least a frame, so the networks may follow it.
    void setConfiguration(const MoreGamesSettings& settings);
    void addNetwork(const NetworkEntry& entry);

    [[nodiscard]] bool hasMoreGamesNetwork() const;
    void showMoreGames();

private:
    void preload();
    void onFail();

    const AdsContext& context_;
};

}  // namespace qz
