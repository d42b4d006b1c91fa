#pragma once

#include <string_view>

#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace taffyton {

struct VideoOfferTuning;
/// Offers some coins or gems for watching a video.
class NotEnoughCurrencyPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughCurrencyPopup";

    struct Params {
        std::string_view credit;  ///< coins or gems; any other throws
    };

    /// `credits` receive the reward, of which `tuning` says how much.
    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                           VideoOfferManager& videoOffers, qz::QZCredits& credits,
                           const VideoOfferTuning& tuning, Params params);

private:
    struct Currency;

    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                           VideoOfferManager& videoOffers, qz::QZCredits& credits,
                           const VideoOfferTuning& tuning, const Currency& currency);

    [[nodiscard]] static const Currency& currencyOf(std::string_view credit);
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void getFree();

    const Currency& currency_;
    qz::QZCredits& credits_;
    const VideoOfferTuning& tuning_;
};

}  // namespace taffyton
