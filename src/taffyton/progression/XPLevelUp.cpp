#include "taffyton/progression/XPLevelUp.hpp"

#include <string>
#include <utility>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/media/QZAudio.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/GameContext.hpp"
#include "taffyton/common/Navigator.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Sounds.hpp"
#include "taffyton/progression/ExperienceManager.hpp"
#include "taffyton/progression/NewItemAlert.hpp"

namespace taffyton {

XPLevelUp::XPLevelUp(const GameContext& game) : GameObject(game), game_(game) {}

void XPLevelUp::onStart() {
    level_ = game_.experience.getAmounts().currentLevel;
    listenUntilStop(kUpdateExperience, [this] { checkLevel(); });
    listenUntilStop(kWillReboot, [this] { level_ = 1; });
}

void XPLevelUp::checkLevel() {
    const int reached = game_.experience.getAmounts().currentLevel;
    if (reached <= level_) return;

    const int first = std::exchange(level_, reached) + 1;
    game_.audio.playSound(game_.sounds.building.levelUp);
    game_.navigator.showLevelUp(reached);
    for (int level = first; level <= reached; ++level) {
        // Before the signal, on which the shop button checks for its badge.
        game_.newBuildingAlert.rearm(level);
        game_.newStandAlert.rearm(level);
        game_.bus.notify(kPlayerLevelUp, level);
        game_.analytics.sendEventHit("Game Progression", "Reached Player Level", std::to_string(level));
    }
}

}  // namespace taffyton
