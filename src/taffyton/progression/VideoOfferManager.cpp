#include "taffyton/progression/VideoOfferManager.hpp"

#include <string>
#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {
namespace {

qz::TrialsParams videoOfferConfig(const qz::QZTagsManager& tags) {
    const auto table = tags.getTable("VideoOfferConfig");
    return {.key = "VideoOfferManagerKey",
            .trialsCredit = std::string(kCreditVideoOffer),
            .trialsForUpdate = table.number("creditsPerUpdate"),
            .maxTrials = table.number("maxCredits"),
            .updateTime = table.number("updateTime")};
}

}  // namespace

bool VideoOfferManager::hasVideoOffer() {
    updateVideoOfferTrials();
    return game_.credits.getCredits(kCreditVideoOffer) > 0 && game_.ads.hasIncentivizedOfferAvailable();
}

void VideoOfferManager::updateVideoOfferTrials() {
    if (!trialsManager_) {
        trialsManager_.emplace(game_.engine, game_.settings, game_.credits, videoOfferConfig(game_.tags))
            .init();
    }
    trialsManager_->check();
}

void VideoOfferManager::showVideoOffer(std::function<void(bool completed)> callback,
                                       const qz::OfferParams& params) {
    game_.credits.removeCredits(kCreditVideoOffer, 1);
    game_.ads.ignorePendingInterstitial();
    game_.ads.showIncentivizedOffer(std::move(callback), qz::kQZAdsIncentivizedInterstitialType, params);
}

}  // namespace taffyton
