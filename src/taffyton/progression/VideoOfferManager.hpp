#pragma once

#include <functional>
#include <optional>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/economy/QZTrialsManager.hpp"

namespace taffyton {

struct GameContext;

/// Limits the rewarded videos with a budget that refills over wall-clock time.
class VideoOfferManager {
public:
    explicit VideoOfferManager(const GameContext& game) : game_(game) {}

    /// Whether the budget allows a video and one is ready.
    [[nodiscard]] bool hasVideoOffer();
    /// Adds to the budget what has come due.
    void updateVideoOfferTrials();
    /// Spends one offer, whatever comes of it; ask `hasVideoOffer` first. `callback` hears once, on a later
    /// frame, whether the video was watched to the end. The screen that asked may be gone by then.
    void showVideoOffer(std::function<void(bool completed)> callback, const qz::OfferParams& params);

private:
    const GameContext& game_;
    std::optional<qz::QZTrialsManager> trialsManager_;  // from the first use on
};

}  // namespace taffyton
