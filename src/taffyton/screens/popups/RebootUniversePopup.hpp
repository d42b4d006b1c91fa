#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

struct GameContext;

/// Explains what starting the park anew costs and earns. Accepting leads to the choice of the next world.
class RebootUniversePopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.RebootUniversePopup";

    RebootUniversePopup(qz::QZContentStack& stack, const GameContext& game);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void makeOffer();

    const GameContext& game_;  // beside the layout's services, the reboot's terms, the castle, the settings
                               // and the navigator
};

}  // namespace taffyton
