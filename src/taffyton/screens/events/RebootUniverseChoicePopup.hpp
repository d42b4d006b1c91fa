#pragma once

#include <string_view>

#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace taffyton {

struct GameContext;

/// The Mayor asks which world the new park is to be in. There is no way out but to choose, which reboots.
class RebootUniverseChoicePopup final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.Popups.RebootUniverseChoicePopup";

    struct Params {
        WorldOffer possibleIndexes;
    };

    RebootUniverseChoicePopup(qz::QZContentStack& stack, const GameContext& game, Params params);

private:
    void buildBalloon(engine::Group& balloon) override;
    [[nodiscard]] engine::NodePtr newCloseButton() override;
    void onDialogStart() override;
    void choose(int world);

    const GameContext& game_;
    WorldOffer offer_;
};

}  // namespace taffyton
