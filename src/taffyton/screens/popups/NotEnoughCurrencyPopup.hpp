#pragma once

#include <string_view>

#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace taffyton {

struct GameContext;
/// Offers some coins or gems for watching a video.
class NotEnoughCurrencyPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughCurrencyPopup";

    struct Params {
        std::string_view credit;  ///< coins or gems; any other throws
    };

    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const GameContext& game, Params params);

private:
    [[nodiscard]] const GameContext& game() const { return game_; }

    struct Currency;

    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const GameContext& game, const Currency& currency);

    [[nodiscard]] static const Currency& currencyOf(std::string_view credit);
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void getFree();

    const Currency& currency_;
    const GameContext& game_;  // its many services, which it buys, pays and plays sounds with
};

}  // namespace taffyton
