#pragma once

#include <memory>
#include <string_view>

#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace taffyton {

struct GameContext;
class Building;

/// Offers to end the cheapest construction for gems or a video, or sends a player who has no builders to the
/// shop. It leaves by itself when a builder is free.
class NotEnoughWorkersPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughWorkersPopup";

    NotEnoughWorkersPopup(qz::QZContentStack& stack, const GameContext& game);

private:
    [[nodiscard]] const GameContext& game() const { return game_; }

    NotEnoughWorkersPopup(qz::QZContentStack& stack, const GameContext& game, bool hasWorkers);

    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void onPopupStart() override;
    [[nodiscard]] bool canShowVideoOffer() const override { return canShowVideoOffer_; }

    [[nodiscard]] engine::NodePtr newGemButton();
    void hurryWithGems();
    void hurryWithVideo();

    bool hasWorkers_;
    std::weak_ptr<Building> building_;  // the one on offer, if any
    bool canShowVideoOffer_ = false;
    const GameContext& game_;  // its many services, which it buys, pays and plays sounds with
};

}  // namespace taffyton
