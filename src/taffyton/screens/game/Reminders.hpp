#pragma once

#include <string_view>

#include "engine/base/Handle.hpp"

namespace qz {
class QZLocalNotifications;
}

namespace taffyton {

struct GameContext;

/// The local notifications that call the player back. There are none while the game is in front; they are
/// worked out from the park whenever it is suspended or exits.
class Reminders {
public:
    Reminders(const GameContext& game, qz::QZLocalNotifications& notifications);
    Reminders(const Reminders&) = delete;
    Reminders& operator=(const Reminders&) = delete;

private:
    void cancelAll();
    void reconfigureLocalNotifications();
    void remindOfProduction();
    void remindOfConstruction();
    void remindOfBreakdown();
    /// `buildingName` fills the text's placeholder.
    void schedule(std::string_view reminder, double seconds, std::string_view buildingName = {});

    const GameContext& game_;
    qz::QZLocalNotifications& notifications_;
    engine::Handle applicationEvents_;
};

}  // namespace taffyton
