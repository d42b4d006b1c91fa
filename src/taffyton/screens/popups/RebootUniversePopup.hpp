#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace qz {
class QZSettingsFile;
}  // namespace qz

namespace taffyton {

class CurrentCastle;
class Navigator;
struct RebootTuning;

/// Explains what starting the park anew costs and earns. Accepting leads to the choice of the next world.
class RebootUniversePopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.RebootUniversePopup";

    /// `terms` are what it explains; the castle and the settings decide which worlds are offered.
    RebootUniversePopup(qz::QZContentStack& stack, const ScreenKit& kit, qz::QZAds& ads,
                        const RebootTuning& terms, const CurrentCastle& castle, qz::QZSettingsFile& settings,
                        Navigator& navigator);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void makeOffer();

    const RebootTuning& terms_;
    const CurrentCastle& castle_;
    qz::QZSettingsFile& settings_;
    Navigator& navigator_;
};

}  // namespace taffyton
