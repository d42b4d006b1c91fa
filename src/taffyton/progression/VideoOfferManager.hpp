#pragma once

#include <functional>
#include <optional>

#include "qzkivolibrary/ads/QZAds.hpp"
#include "qzkivolibrary/economy/QZTrialsManager.hpp"

namespace qz {
class QZCredits;
class QZSettingsFile;
class QZTagsManager;
}  // namespace qz

namespace taffyton {

/// Limits the rewarded videos with a budget that refills over wall-clock time.
class VideoOfferManager {
public:
    /// Reads the budget's terms from `tags` now; `settings` and `credits` keep the budget.
    VideoOfferManager(engine::Engine& engine, qz::QZSettingsFile& settings, qz::QZCredits& credits,
                      qz::QZAds& ads, const qz::QZTagsManager& tags);

    /// Whether the budget allows a video and one is ready.
    [[nodiscard]] bool hasVideoOffer();
    /// Adds to the budget what has come due.
    void updateVideoOfferTrials();
    /// Spends one offer, whatever comes of it; ask `hasVideoOffer` first. `callback` hears once, on a later
    /// frame, whether the video was watched to the end. The screen that asked may be gone by then.
    void showVideoOffer(std::function<void(bool completed)> callback, const qz::OfferParams& params);

private:
    engine::Engine& engine_;
    qz::QZSettingsFile& settings_;
    qz::QZCredits& credits_;
    qz::QZAds& ads_;
    qz::TrialsParams terms_;
    std::optional<qz::QZTrialsManager> trialsManager_;  // from the first use on
};

}  // namespace taffyton
