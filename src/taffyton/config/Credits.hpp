#pragma once

#include <string_view>

namespace taffyton {

inline constexpr std::string_view kCreditSoftCurrency = "kCreditSoftCurrency";  ///< coins
inline constexpr std::string_view kCreditHardCurrency = "kCreditHardCurrency";  ///< gems
inline constexpr std::string_view kCreditPaintBucket = "kCreditPaintBucket";
inline constexpr std::string_view kCreditVideoOffer = "kCreditVideoOffer";
inline constexpr std::string_view kCreditNoAds = "kCreditNoAds";
inline constexpr std::string_view kCentralBuildingLevel = "kCentralBuildingLevel";
inline constexpr std::string_view kAmountReboots = "kAmountReboots";

/// Travels in tokens and signals like a credit, but is worked out from the park and never stored.
inline constexpr std::string_view kExperience = "experience";

inline constexpr std::string_view kProductPaintBucketPack = "kProductPaintBucketPack";
inline constexpr std::string_view kProductPaintBucketVideoOfferPack = "kProductPaintBucketVideoOfferPack";

/// So much of one credit: a price or a reward.
struct Amount {
    std::string_view credit;  ///< one of the constants above
    double quantity = 0;

    friend constexpr bool operator==(const Amount&, const Amount&) = default;
};

[[nodiscard]] constexpr Amount coins(double quantity) {
    return {kCreditSoftCurrency, quantity};
}
[[nodiscard]] constexpr Amount gems(double quantity) {
    return {kCreditHardCurrency, quantity};
}

}  // namespace taffyton
