#pragma once

#include <string>
#include <string_view>

#include "taffyton/screens/bases/PopupBase.hpp"
#include "taffyton/screens/popups/PopupButtons.hpp"

namespace qz {
class QZAds;
class QZCredits;
}  // namespace qz

namespace taffyton {

/// A popup whose body is a layout rig. The rig decides where things stand and draws the pictures; the popup
/// supplies the texts and the buttons.
class LayoutPopup : public PopupBase {
protected:
    struct Layout {
        std::string_view rig;  ///< a file in the popups' folder
        engine::Size box{230, 250};
        double y = -6;
        std::string screenName;         ///< held in analytics while the popup is started
        std::string interstitialTag{};  ///< for the ad that follows a dismissal; none when empty
    };

    /// The kit's screen names hold the layout's screen name; `ads` shows its interstitial.
    LayoutPopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads, Layout layout);

    /// Fills the rig's attachments. The title bar and a "close" button that dismisses are there already.
    virtual void describeBody(qz::CustomAttachmentConfigs& body) = 0;

    /// Run inside the holding of the screen name.
    virtual void onPopupStart() {}
    virtual void onPopupStop() {}

    [[nodiscard]] qz::AttachmentBuilder button(PopupButton config) const;
    [[nodiscard]] qz::AttachmentBuilder closeButton(Callback action) const;
    /// A line in the style of the titles.
    [[nodiscard]] static qz::TextParams heading(std::string label);
    [[nodiscard]] static qz::TextParams paragraph(std::string label, const qz::TextStyle& style,
                                                  double width);

    [[nodiscard]] qz::QZAds& ads() const { return ads_; }

    /// Shows the gem balance above the dimmed park.
    void addGemCounter(const qz::QZCredits& credits);

private:
    void buildBody(engine::Group& boxGroup) final;
    void onContentStart() final;
    void onContentStop() final;
    void onDismiss() final;

    qz::QZAds& ads_;
    Layout layout_;
};

}  // namespace taffyton
