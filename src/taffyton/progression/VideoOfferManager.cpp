/*
 * Gates rewarded videos by a credit balance that a trials manager tops up. The terms are read from
 * the tags once, at construction, while the manager itself is made at the first update. Asking for
 * an offer brings the balance up to date before reading it, and showing one takes a credit.
 */
#include "taffyton/progression/VideoOfferManager.hpp"

#include <string>
#include <utility>

#include "qzkivolibrary/economy/QZCredits.hpp"
#include "qzkivolibrary/storage/tags/QZTagsManager.hpp"
#include "taffyton/config/Credits.hpp"

namespace taffyton {
namespace {

qz::TrialsParams videoOfferConfig(const qz::QZTagsManager& tags) {
    const auto table = tags.getTable("VideoOfferConfig");
    // The credit named in these terms is the one that `hasVideoOffer` reads and `showVideoOffer`
    // takes, so the three must change together.
    return {.key = "VideoOfferManagerKey",
            .trialsCredit = std::string(kCreditVideoOffer),
            .trialsForUpdate = table.number("creditsPerUpdate"),
            .maxTrials = table.number("maxCredits"),
            .updateTime = table.number("updateTime")};
}

}  // namespace

VideoOfferManager::VideoOfferManager(engine::Engine& engine, qz::QZSettingsFile& settings,
                                     qz::QZCredits& credits, qz::QZAds& ads, const qz::QZTagsManager& tags)
    : engine_(engine), settings_(settings), credits_(credits), ads_(ads), terms_(videoOfferConfig(tags)) {}

bool VideoOfferManager::hasVideoOffer() {
    updateVideoOfferTrials();
    // With no credit left, the ads are not asked at all.
    return credits_.getCredits(kCreditVideoOffer) > 0 && ads_.hasIncentivizedOfferAvailable();
}

void VideoOfferManager::updateVideoOfferTrials() {
    if (!trialsManager_) {
        trialsManager_.emplace(engine_, settings_, credits_, terms_).init();
    }
    trialsManager_->check();
}

void VideoOfferManager::showVideoOffer(std::function<void(bool completed)> callback,
                                       const qz::OfferParams& params) {
    credits_.removeCredits(kCreditVideoOffer, 1);
    ads_.ignorePendingInterstitial();
    ads_.showIncentivizedOffer(std::move(callback), qz::kQZAdsIncentivizedInterstitialType, params);
}

}  // namespace taffyton
