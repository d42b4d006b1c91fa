#pragma once

#include <memory>
#include <string_view>

#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace qz {
class QZProducts;
class QZShop;
}  // namespace qz

namespace taffyton {

class Building;
class Navigator;
class Park;
struct VideoOfferTuning;

/// Offers to end the cheapest construction for gems or a video, or sends a player who has no builders to the
/// shop. It leaves by itself when a builder is free.
class NotEnoughWorkersPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughWorkersPopup";

    /// A hurry is bought with `products`, `shop` and `credits`; `navigator` tells a player short of gems.
    NotEnoughWorkersPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                          VideoOfferManager& videoOffers, const VideoOfferTuning& tuning,
                          qz::QZProducts& products, qz::QZShop& shop, qz::QZCredits& credits,
                          Navigator& navigator, const Park& park);

private:
    NotEnoughWorkersPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                          VideoOfferManager& videoOffers, const VideoOfferTuning& tuning,
                          qz::QZProducts& products, qz::QZShop& shop, qz::QZCredits& credits,
                          Navigator& navigator, const Park& park, bool hasWorkers);

    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void onPopupStart() override;
    [[nodiscard]] bool canShowVideoOffer() const override { return canShowVideoOffer_; }

    [[nodiscard]] engine::NodePtr newGemButton();
    void hurryWithGems();
    void hurryWithVideo();

    bool hasWorkers_;
    std::weak_ptr<Building> building_;  // the one on offer, if any
    bool canShowVideoOffer_ = false;
    qz::QZProducts& products_;
    qz::QZShop& shop_;
    qz::QZCredits& credits_;
    Navigator& navigator_;
    const Park& park_;
};

}  // namespace taffyton
