#pragma once

#include <string_view>

#include "engine/base/Handle.hpp"

namespace engine {
class Engine;
}

namespace qz {
class QZLocalNotifications;
}  // namespace qz

namespace taffyton {

class EventManagers;
class Park;
struct RemindersTuning;

/// The local notifications that call the player back. There are none while the game is in front; they are
/// worked out from the park whenever it is suspended or exits.
class Reminders {
public:
    /// Asks `park` how its buildings stand, and `events` for the breakdown that is due.
    Reminders(engine::Engine& engine, const Park& park, const RemindersTuning& tuning,
              const EventManagers& events, qz::QZLocalNotifications& notifications);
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

    const Park& park_;
    const RemindersTuning& tuning_;
    const EventManagers& events_;
    qz::QZLocalNotifications& notifications_;
    engine::Handle applicationEvents_;
};

}  // namespace taffyton
