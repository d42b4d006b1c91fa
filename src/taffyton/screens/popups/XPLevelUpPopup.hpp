#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

/// Congratulates the player on a new level, and points to the shop.
class XPLevelUpPopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.XPLevelUpPopup";

    struct Params {
        int level = 1;
    };

    XPLevelUpPopup(qz::QZContentStack& stack, const GameContext& game, Params params);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;

    int level_;
};

}  // namespace taffyton
