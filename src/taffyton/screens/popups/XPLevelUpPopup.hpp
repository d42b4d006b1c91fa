#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

class Navigator;

/// Congratulates the player on a new level, and points to the shop.
class XPLevelUpPopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.XPLevelUpPopup";

    struct Params {
        int level = 1;
    };

    XPLevelUpPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads, Navigator& navigator,
                   Params params);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;

    Navigator& navigator_;
    int level_;
};

}  // namespace taffyton
