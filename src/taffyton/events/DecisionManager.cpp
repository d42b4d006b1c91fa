#include "taffyton/events/DecisionManager.hpp"

#include <nlohmann/json.hpp>

#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/time/QZPausableTimer.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton {
namespace {

constexpr double kRepeatTime = 10'000;

}  // namespace

DecisionManager::DecisionManager(const qz::CoreContext& core, qz::TableStore& files,
                                 const CurrentCastle& castle, const DecisionConfig& table)
    : GameObject(core),
      core_(core),
      files_(files),
      castle_(castle),
      table_(table),
      queue_(files, std::string(kFileName)) {
    if (const auto stored = files.readAs(queue_.location(), qz::asList)) {
        queue_.take(*stored, [this](int level) { return table_.find(castle_.world(), level) != nullptr; });
    }
    gameObject_start();
}

void DecisionManager::onStart() {
    listenUntilStop(kPlayerLevelUp, [this](int level) { levelUp(level); });
    listenUntilStop(kDecisionCleared, [this] { cleared(); });
    listenUntilStop(kWillReboot, [this] {
        queue_.clear();
        save();
    });
    startTimer(
        "update", kRepeatTime, [this] { update(); }, qz::kEndless);
}

void DecisionManager::update() {
    if (queue_.empty()) return;
    if (const DecisionRecord* record = table_.find(castle_.world(), queue_.front())) {
        core_.bus.notify(kDecisionNew, *record);
    }
}

void DecisionManager::levelUp(int level) {
    if (table_.find(castle_.world(), level)) {
        queue_.push(level);
        save();
    }
    update();
}

void DecisionManager::cleared() {
    queue_.pop();
    save();
    update();
}

void DecisionManager::save() {
    files_.write(queue_.toJson(), queue_.location());
}

}  // namespace taffyton
