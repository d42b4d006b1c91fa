#include "taffyton/events/BreakManager.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton {
namespace {

constexpr double kRetryNew = 1000;
constexpr double kRetryRestore = 10'000;
constexpr std::string_view kRetryTimer = "schedule";

std::vector<Producer*> breakable(std::vector<Producer*> buildings) {
    std::erase_if(buildings, [](const Producer* building) { return building->cannotBreak(); });
    return buildings;
}

}  // namespace

BreakManager::BreakManager(const qz::CoreContext& core, const Park& park, qz::TableStore& clockFiles,
                           qz::QZSettingsFile& settings, const BreakTuning& tuning)
    : GameObject(core),
      core_(core),
      park_(park),
      settings_(settings),
      tuning_(tuning),
      realWorldClock_(std::make_shared<qz::QZRealWorldClocks>(
          core, clockFiles,
          qz::ClockSetConfig{.filename = std::string(kClockFileName),
                             .notificationsPrefix = kBreakClock.path()})) {
    gameObject_start();
}

BreakManager::~BreakManager() = default;

void BreakManager::onStart() {
    realWorldClock_->gameObject_start();
    // The file exists from now on, so that a save cut short can only ever leave the old countdown.
    realWorldClock_->saveClock();
    schedule();
    // Only now, so that a countdown restored from its file meets the victim restored with it.
    listenUntilStop(kBreakClock / kClockName, [this](const qz::ClockRecord& record) { checkClock(record); });
    listenUntilStop(kBreakCleared, [this] {
        clearClock();
        if (!awaitingNewPark_) schedule();
    });
    listenUntilStop(kWillReboot, [this] {
        // The old park still answers, and would give a victim that is about to leave.
        clearClock();
        buildingToBreak_.reset();
        stopTimer(kRetryTimer);
        awaitingNewPark_ = true;
    });
}

void BreakManager::parkReplaced() {
    if (!std::exchange(awaitingNewPark_, false)) return;
    schedule();
}

void BreakManager::schedule() {
    if (awaitingNewPark_) return;
    const bool anyBroken = !park_.broken().empty();
    if (!realWorldClock_->getClock(kClockName) && !anyBroken) {
        scheduleNew();
    } else {
        restore();
    }
}

void BreakManager::scheduleNew() {
    const auto candidates = breakable(park_.productives());
    if (candidates.empty()) return retryIn(kRetryNew);
    Producer& victim = *core_.engine.random.pick(candidates);
    settings_.write(kScheduledKey, std::string(victim.id()));
    buildingToBreak_ = engine::weakFrom(victim);
    realWorldClock_->setClock(std::string(kClockName), tuning_.frequencyInHours * 3'600'000);
}

void BreakManager::restore() {
    const auto kind = settings_.read<std::string>(kScheduledKey);
    // The stand that the tutorial has the player buy must never break, also after a restart.
    const auto candidates = kind ? breakable(park_.productivesOfKind(*kind)) : std::vector<Producer*>{};
    if (candidates.empty()) return retryIn(kRetryRestore);
    buildingToBreak_ = engine::weakFrom(*core_.engine.random.pick(candidates));
}

void BreakManager::retryIn(double time) {
    startTimer(kRetryTimer, time, [this] { schedule(); });
}

void BreakManager::checkClock(const qz::ClockRecord& record) {
    if (!(realWorldClock_->getValuesOf(record).elapsedFraction >= 1)) return;
    clearClock();
    if (const auto victim = buildingToBreak_.lock()) {
        victim->setBroken();
        // A building busy with something that a breakdown cannot interrupt stays whole, and would never
        // send the repair that schedules the next one.
        if (victim->state() != BuildingState::Broken) schedule();
    } else if (!hasTimer(kRetryTimer)) {
        schedule();  // the victim has left the park, and nothing else would ever schedule again
    }
}

void BreakManager::clearClock() {
    realWorldClock_->clearClock(std::string(kClockName));
}

}  // namespace taffyton
