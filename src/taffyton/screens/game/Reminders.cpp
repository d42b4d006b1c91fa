/*
 * Keeps the scheduled notifications in step with the application's events: `Start` and `Resume`
 * clear them, and any other event clears them and works them out again. Nothing is remembered
 * between events, so each wait is counted in seconds from that moment and read from the park's
 * clocks as they stand. All of them go through `schedule`, which fills in the text and registers
 * it.
 */
#include "taffyton/screens/game/Reminders.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "qzkivolibrary/services/notifications/QZLocalNotifications.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/config/QZLocalNotificationsConfig.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/BreakManager.hpp"
#include "taffyton/events/EventManagers.hpp"

namespace taffyton {
namespace {

/// What is due within so many seconds is not worth a reminder.
constexpr double kShortestWait = 10;

/// Nothing without a clock, and while it is paused.
std::optional<double> secondsLeft(const Building& building) {
    const auto clock = building.clockValues();
    // Without this check, a clock with an infinite end would give an infinite wait.
    if (!clock || !std::isfinite(clock->endTime)) return std::nullopt;
    return clock->endTime - clock->currentTime;
}

}  // namespace

Reminders::Reminders(engine::Engine& engine, const Park& park, const RemindersTuning& tuning,
                     const EventManagers& events, qz::QZLocalNotifications& notifications)
    : park_(park),
      tuning_(tuning),
      events_(events),
      notifications_(notifications),
      applicationEvents_(engine.onApplication.listen([this](engine::ApplicationEvent event) {
          using enum engine::ApplicationEvent;
          if (event == Start || event == Resume) {
              cancelAll();
          } else {
              reconfigureLocalNotifications();
          }
      })) {}

void Reminders::cancelAll() {
    notifications_.clearBadge();
    notifications_.unregisterAll();
}

void Reminders::reconfigureLocalNotifications() {
    // Starting from nothing keeps two such events in a row, say a suspension and then an exit,
    // from scheduling everything twice.
    cancelAll();
    remindOfProduction();
    remindOfConstruction();
    remindOfBreakdown();
    for (const double seconds : tuning_.longTimeOutOfApp) {
        schedule(reminder::kLongTimeOutOfApp, seconds);
    }
}

void Reminders::remindOfProduction() {
    using enum BuildingState;
    // Both are maxima, since the reminders concern the whole park and are due when the last
    // producer is done: with 40, 90 and 15 seconds left, that is in 90.
    double untilAllFull = 0;
    double untilAllReady = 0;
    for (const Producer* producer : park_.productives()) {
        const BuildingState state = producer->state();
        const bool isRide = producer->buildingType() == BuildingType::Productive;
        // A producer without a running clock counts as 0, so it neither raises a maximum nor holds
        // the reminder back.
        const double left = secondsLeft(*producer).value_or(0);
        // `Idle` means different things here: for a ride it counts towards being ready to start,
        // for other producers towards being full. A state that fits neither branch, such as
        // `Producing` in a producer that is not a ride, is left out.
        if (state == WaitingCollection || state == (isRide ? Producing : Idle)) {
            untilAllFull = std::max(untilAllFull, left);
        } else if (state == Idle || state == WaitingForStart) {
            untilAllReady = std::max(untilAllReady, left);
        }
    }
    // A wait of exactly 10 is not enough, and a park without producers stays at 0, so neither
    // schedules anything.
    if (untilAllFull > kShortestWait) schedule(reminder::kMaxCapacity, untilAllFull);
    if (untilAllReady > kShortestWait) schedule(reminder::kReadyToStart, untilAllReady);
}

void Reminders::remindOfConstruction() {
    const Building* first = nullptr;
    double untilFirst = 0;
    for (const Building* building : park_.underConstruction()) {
        const auto left = secondsLeft(*building);
        if (!left) continue;
        // The central building has a reminder of its own, while the others share one for whichever
        // is finished first. With 300 seconds left for the castle and 120 and 45 for two stands,
        // reminders are set for 300 and 45. On a tie, the building listed first gives its name.
        if (building->buildingType() == BuildingType::Central) {
            schedule(reminder::kCentralBuildingUpgradeComplete, *left, building->prettyName());
        } else if (!first || *left < untilFirst) {
            first = building;
            untilFirst = *left;
        }
    }
    if (first) schedule(reminder::kBuildingComplete, untilFirst, first->prettyName());
}

void Reminders::remindOfBreakdown() {
    const BreakManager* breaks = events_.breaksIfLoaded();
    if (!breaks) return;
    const auto victim = breaks->buildingToBreak();
    const auto clock = breaks->realWorldClock().getClock(BreakManager::kClockName);
    // A breakdown needs both a building to strike and a clock that runs towards it; without either
    // there is nothing to announce.
    if (!victim || !clock) return;
    const auto values = breaks->realWorldClock().getValuesOf(*clock);
    const double left = values.endTime - values.currentTime;
    // A wait of 0 is still scheduled, but a negative one means that the moment has passed.
    if (std::isfinite(values.endTime) && left >= 0) schedule(reminder::kBreak, left, victim->prettyName());
}

void Reminders::schedule(std::string_view reminder, double seconds, std::string_view buildingName) {
    constexpr std::string_view kPlaceholder = "%s";
    qz::NotificationOptions options = notifications_.options(reminder);
    // Replaces only the first placeholder, as plain text and in a local copy of the options.
    // Without a building name the placeholder is simply removed, and a text that has none stays as
    // it is.
    if (const auto at = options.alert.find(kPlaceholder); at != std::string::npos) {
        options.alert.replace(at, kPlaceholder.size(), buildingName);
    }
    notifications_.registerIfEnabled(options, seconds);
}

}  // namespace taffyton
