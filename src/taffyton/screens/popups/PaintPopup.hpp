#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "qzkivolibrary/economy/Product.hpp"
#include "qzkivolibrary/ui/text/Text.hpp"
#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace taffyton {

struct GameContext;
class Building;

/// The paint workshop: gives a building a random colour for a bucket, and sells buckets.
class PaintPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.PaintPopup";

    struct Params {
        Building& building;  ///< a paintable one
    };

    PaintPopup(qz::QZContentStack& stack, const GameContext& game, Params params);

private:
    [[nodiscard]] const GameContext& game() const { return game_; }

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
    const GameContext& game_;      // its many services, which it buys, pays and plays sounds with
};

}  // namespace taffyton
