/*
 * Turns a rise in the player's level into one notice on the screen, then a round of badges, signal
 * and analytics for each level gained. The start records the current level and listens from there
 * on. Each experience update is compared with that record, which a reboot puts back to 1 so that
 * the levels regained count again.
 */
#include "taffyton/progression/XPLevelUp.hpp"

#include <string>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/progression/ExperienceManager.hpp"
#include "taffyton/progression/NewItemAlert.hpp"

namespace taffyton {

XPLevelUp::XPLevelUp(const qz::CoreContext& core, const ExperienceManager& experience, Navigator& navigator,
                     NewItemAlert& buildingAlert, NewItemAlert& standAlert)
    : GameObject(core),
      core_(core),
      experience_(experience),
      navigator_(navigator),
      buildingAlert_(buildingAlert),
      standAlert_(standAlert) {}

void XPLevelUp::onStart() {
    level_ = experience_.getAmounts().currentLevel;
    listenUntilStop(kUpdateExperience, [this] { checkLevel(); });
    listenUntilStop(kWillReboot, [this] { level_ = 1; });
}

void XPLevelUp::checkLevel() {
    const int reached = experience_.getAmounts().currentLevel;
    if (reached <= level_) return;

    // The record moves on before anything is shown or signalled, so an update raised by a listener
    // does not repeat these levels. From 3 to 5, `first` is 4: the notice shows 5 once, and the
    // loop runs for 4 and 5.
    const int first = std::exchange(level_, reached) + 1;
    navigator_.showLevelUp(reached);
    for (int level = first; level <= reached; ++level) {
        // Before the signal, on which the shop button checks for its badge.
        buildingAlert_.rearm(level);
        standAlert_.rearm(level);
        core_.bus.notify(kPlayerLevelUp, level);
        core_.analytics.sendEventHit("Game Progression", "Reached Player Level", std::to_string(level));
    }
}

}  // namespace taffyton
