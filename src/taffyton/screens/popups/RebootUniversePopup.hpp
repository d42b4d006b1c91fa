#pragma once

#include <string_view>

#include "taffyton/screens/popups/LayoutPopup.hpp"

namespace taffyton {

/// Explains what starting the park anew costs and earns. Accepting leads to the choice of the next world.
class RebootUniversePopup final : public LayoutPopup {
public:
    static constexpr std::string_view kPath = "Screens.Popups.RebootUniversePopup";

    RebootUniversePopup(qz::QZContentStack& stack, const GameContext& game);

private:
    void describeBody(qz::CustomAttachmentConfigs& body) override;
    void makeOffer();
};

}  // namespace taffyton
