#pragma once

#include <functional>
#include <string_view>

#include "taffyton/screens/bases/PopupBase.hpp"

namespace qz {
class QZAds;
class QZContentFeedback;
class QZLegalLinks;
class QZLocalNotifications;
class QZRateDialogue;
}  // namespace qz

namespace taffyton {

struct MenusTuning;

/// The options: switches for music, effects and reminders, the way to rate the game, and the legal links.
class ContentSettings final : public PopupBase {
public:
    static constexpr std::string_view kPath = "Screens.ContentSettings.ContentSettings";

    /// `feedback` and `rateDialogue` are the rating button's, with the label of `menus`; `ads` shows the
    /// interstitial that follows the options.
    ContentSettings(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                    qz::QZLocalNotifications& notifications, qz::QZRateDialogue& rateDialogue,
                    const qz::QZContentFeedback& feedback, const qz::QZLegalLinks& legalLinks,
                    const MenusTuning& menus);

private:
    void buildBody(engine::Group& boxGroup) override;
    void onContentStart() override;
    void onContentStop() override;

    [[nodiscard]] engine::NodePtr newSwitch(const char* icon, bool on,
                                            std::function<void(bool on)> onFlip) const;
    void switchMusic(bool on) const;
    void switchEffects(bool on) const;
    void switchNotifications(bool on) const;
    void rate() const;
    qz::QZAds& ads_;
    qz::QZLocalNotifications& notifications_;
    qz::QZRateDialogue& rateDialogue_;
    const qz::QZContentFeedback& feedback_;
    const qz::QZLegalLinks& legalLinks_;
    const MenusTuning& menus_;
};

}  // namespace taffyton
