#pragma once

#include <string_view>

#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/progression/UniverseReboot.hpp"
#include "taffyton/screens/events/ContentEventBase.hpp"

namespace taffyton {

class EventManagers;

/// The Mayor asks which world the new park is to be in. There is no way out but to choose, which reboots.
class RebootUniverseChoicePopup final : public ContentEventBase {
public:
    static constexpr std::string_view kPath = "Screens.Popups.RebootUniverseChoicePopup";

    struct Params {
        WorldOffer possibleIndexes;
    };

    /// The choice makes `reboot` and stops the queues of `events`.
    RebootUniverseChoicePopup(qz::QZContentStack& stack, const ScreenKit& kit, UniverseReboot reboot,
                              EventManagers& events, Params params);

private:
    void buildBalloon(engine::Group& balloon) override;
    [[nodiscard]] engine::NodePtr newCloseButton() override;
    void onDialogStart() override;
    void choose(int world);

    UniverseReboot reboot_;
    EventManagers& events_;
    WorldOffer offer_;
};

}  // namespace taffyton
