#pragma once

#include <string_view>

#include "taffyton/screens/popups/VideoOfferPopup.hpp"

namespace taffyton {

/// Offers some coins or gems for watching a video.
class NotEnoughCurrencyPopup final : public VideoOfferPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.NotEnoughCurrencyPopup";

    struct Params {
        std::string_view credit;  ///< coins or gems; any other throws
    };

    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const GameContext& game, Params params);

private:
    struct Currency;

    NotEnoughCurrencyPopup(qz::QZContentStack& stack, const GameContext& game, const Currency& currency);

    [[nodiscard]] static const Currency& currencyOf(std::string_view credit);
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void getFree();

    const Currency& currency_;
};

}  // namespace taffyton
