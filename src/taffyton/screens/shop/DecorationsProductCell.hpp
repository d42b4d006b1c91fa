#pragma once

#include "qzkivolibrary/economy/Product.hpp"
#include "taffyton/common/ScreenKit.hpp"
#include "taffyton/config/Themes.hpp"
#include "taffyton/screens/shop/ShopCell.hpp"

namespace qz {
class QZAds;
class QZCredits;
class QZProducts;
class QZSettingsFile;
class QZShop;
}  // namespace qz

namespace taffyton {

class SavedBuildings;
class VideoOfferManager;
struct VideoOfferTuning;

/// Sells a theme, and from then on puts it on the park or takes it off.
class DecorationsProductCell final : public ShopCell {
public:
    /// What a cell uses beside the kit.
    struct Services {
        qz::QZProducts& products;
        qz::QZShop& shop;
        qz::QZSettingsFile& settings;  ///< for the theme that the park has on
        SavedBuildings& savedBuildings;

        // For the popup that tells the player who is short of the price.
        qz::QZAds& ads;
        VideoOfferManager& videoOffers;
        qz::QZCredits& credits;
        const VideoOfferTuning& videoOfferTuning;
    };

    /// `theme` is one of `kThemes`.
    DecorationsProductCell(const ScreenKit& screens, const Services& services, const Theme& theme,
                           const qz::DragController& pager);

private:
    void onStart() override;
    void onTapped() override;
    /// Switches the theme on or off behind the loading popup.
    void select();
    void toggleTheme();
    void refresh();
    void showPrice();
    [[nodiscard]] bool isBought() const;

    const ScreenKit screens_;
    const Services services_;
    const Theme& theme_;
    qz::ProductPtr product_;
    bool selected_;
    engine::GroupPtr buttonGroup_;
    engine::NodePtr check_;
};

}  // namespace taffyton
