#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace qz {
class QZProducts;
class QZShop;
}  // namespace qz

namespace taffyton {

class Building;
class Navigator;

/// The paint workshop: gives a building a random colour for a bucket, and sells buckets.
class PaintPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.PaintPopup";

    struct Params {
        Building& building;  ///< a paintable one
    };

    /// Buckets are bought and spent with `products`, `shop` and `credits`; `navigator` tells a player short
    /// of gems.
    PaintPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
               VideoOfferManager& videoOffers, qz::QZProducts& products, qz::QZShop& shop,
               qz::QZCredits& credits, Navigator& navigator, Params params);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void onPopupStart() override;
    void onPopupStop() override;

    [[nodiscard]] engine::NodePtr newPreview();
    [[nodiscard]] engine::NodePtr newStock();
    [[nodiscard]] engine::NodePtr newPackButton();
    void addBucketsLabel(engine::Group& contents, const qz::Product& pack) const;

    void refreshStock();
    void refresh();
    void buyPack();
    void watchVideo();
    void repaint();
    void reset();
    void paint(Building& building, int colorIndex);

    std::weak_ptr<Building> building_;
    std::string prettyName_;
    qz::ProductPtr bucketPackProduct_;
    qz::ProductPtr videoOfferProduct_;
    std::shared_ptr<qz::QZSkeleton> displaySkeleton_;
    qz::TextPtr amountText_;
    std::string_view lastAction_;  // told to analytics when the workshop stops
    qz::QZProducts& products_;
    qz::QZShop& shop_;
    qz::QZCredits& credits_;
    Navigator& navigator_;
};

}  // namespace taffyton
