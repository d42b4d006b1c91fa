#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

class CurrentCastle;
class Navigator;

/// Shows the castle as it looks after an upgrade.
class CastleUpgradedPopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.CastleUpgradedPopup";

    struct Params {
        int level;  ///< the one just reached
    };

    CastleUpgradedPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                        const CurrentCastle& castle, Params params);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    [[nodiscard]] engine::NodePtr newPicture() const;

    const CurrentCastle& castle_;
    int level_;
};

/// Follows the last upgrade. Either button leads on to the world's closing news; the back key does not.
class MaxLevelReachedPopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.MaxLevelReachedPopup";

    MaxLevelReachedPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                         Navigator& navigator);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;

    Navigator& navigator_;
};

}  // namespace taffyton
