#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "qzkivolibrary/core/Signal.hpp"

namespace qz {

enum class AdType { Banner, Interstitial, IncentivizedInterstitial, MoreGames, Native };

inline constexpr std::array kAdTypes{AdType::Banner, AdType::Interstitial, AdType::IncentivizedInterstitial,
                                     AdType::MoreGames, AdType::Native};

/// As the ad document and analytics spell it.
[[nodiscard]] constexpr std::string_view adTypeName(AdType type) {
    constexpr std::array<std::string_view, kAdTypes.size()> kNames{
        "banner", "interstitial", "incentivizedInterstitial", "moreGames", "native"};
    return kNames.at(static_cast<std::size_t>(type));
}

/// What a player can do for a reward.
enum class OfferType { IncentivizedInterstitial };
inline constexpr OfferType kQZAdsIncentivizedInterstitialType = OfferType::IncentivizedInterstitial;

/// The point of a banner that its position refers to, in fractions of its width and height.
struct BannerAnchor {
    double dx = 0;
    double dy = 0;
};

inline constexpr double kDefaultBackfillPriority = 1000;

inline const Signal<> kQZInterstitialClosedEvent{"closedInterstitial"};
/// The first rewarded video has become ready.
inline const Signal<> kQZAdsIncentivizedInterstitialLoaded{"kQZAdsIncentivizedInterstitialLoaded"};
/// The last one has gone.
inline const Signal<> kQZAdsIncentivizedInterstitialUnavailable{"kQZAdsIncentivizedInterstitialUnavailable"};

}  // namespace qz
