/*
 * Keeps a saved queue of the player levels whose decisions still wait for an answer. A level-up
 * adds to its end and a cleared decision takes off its head; both save first and then announce the
 * head, which a timer repeats. Only level numbers are stored, and the record is looked up in the
 * current world at each announcement.
 */
#include "taffyton/events/DecisionManager.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/time/QZPausableTimer.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/events/DecisionConfig.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton {
namespace {

// In milliseconds: the head is announced again every ten seconds.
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
    // The queue must be read before the start, or a signal could change and save it while the
    // stored levels are still unread.
    read();
    gameObject_start();
}

void DecisionManager::read() {
    const LevelQueue::Known known = [this](int level) {
        return table_.find(castle_.world(), level) != nullptr;
    };
    // A level that cannot be asked makes the queue damaged, read from its generation; without a sound one,
    // the levels that can be are kept, and written back once the loss is told.
    bool salvaged = false;
    const auto levels = files_.readAs(
        queue_.location(),
        [&](const qz::Json& table) { return LevelQueue::levelsOf(qz::asList(table), known, false); },
        [&](const qz::Json& table) -> std::optional<std::vector<int>> {
            if (!table.is_array()) return std::nullopt;
            auto kept = LevelQueue::levelsOf(table, known, true);
            // If no level could be kept, this counts as nothing salvaged, so no empty queue is
            // written back.
            salvaged = !kept.empty();
            return salvaged ? std::optional(std::move(kept)) : std::nullopt;
        });
    if (levels) queue_.assign(*levels);
    if (salvaged) save();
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
    // A level without a decision in the current world is passed over in silence and stays at the
    // head.
    if (const DecisionRecord* record = table_.find(castle_.world(), queue_.front())) {
        core_.bus.notify(kDecisionNew, *record);
    }
}

void DecisionManager::levelUp(int level) {
    if (table_.find(castle_.world(), level)) {
        queue_.push(level);
        save();
    }
    // Runs even if this level added nothing, so each level-up announces a waiting head at once.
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
