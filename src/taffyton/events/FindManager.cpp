/*
 * Makes finds by a clock and queues them until they are cleared. When the clock has run out and a
 * ride or stand exists, tick removes the clock and makeRecord queues a find with its reward, saves
 * it and announces it. When the find is cleared, the clock is set anew, so clock and find take
 * turns. The queue, the clock and the count of finds are stored separately, and each is read back
 * after a restart.
 */
#include "taffyton/events/FindManager.hpp"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/time/QZPausableTimer.hpp"
#include "taffyton/buildings/Park.hpp"
#include "taffyton/buildings/Producer.hpp"
#include "taffyton/buildings/Signals.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/Catalog.hpp"
#include "taffyton/config/Tuning.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton {
namespace {

constexpr double kRepeatTime = 1000;
constexpr std::array kCharacters{"mapevent_kid1", "mapevent_kid2"};

// The inner braces make rewardData an object with a single member, the credit's name with its
// quantity. parse insists on exactly that shape, so the two must change together.
qz::Json toJson(const FindEventRecord& record) {
    return {{"character", record.character},
            {"rewardData", {{std::string(record.rewardData.credit), record.rewardData.quantity}}},
            {"productiveType", record.productiveType}};
}

/// Throws a JsonError for a record that the game could not show.
FindEventRecord parse(const qz::Json& stored, const Catalog& catalog) {
    FindEventRecord record{.character = qz::requiredField<std::string>(stored, "character"),
                           .productiveType = qz::requiredField<std::string>(stored, "productiveType")};
    if (std::ranges::find(kCharacters, record.character) == kCharacters.end())
        throw qz::JsonError(fmt::format("no child is called \"{}\"", record.character));
    const BuildingConfig* kind = catalog.find(record.productiveType);
    if (!kind || (kind->type != BuildingType::Productive && kind->type != BuildingType::ProductiveLite))
        throw qz::JsonError(fmt::format("\"{}\" is no ride or stand", record.productiveType));
    const qz::Json& reward = qz::recordField(stored, "rewardData");
    if (reward.size() != 1) throw qz::JsonError("a find pays in one credit");
    // The record takes its credit from these constants, not from the stored text. As the object
    // has one member, at most one of the two can match; if neither does, the credit stays empty
    // and the check below throws.
    for (const std::string_view credit : {kCreditSoftCurrency, kCreditHardCurrency}) {
        if (const auto amount = qz::optionalField<double>(reward, credit))
            record.rewardData = {credit, *amount};
    }
    if (record.rewardData.credit.empty()) throw qz::JsonError("a find pays in coins or gems");
    return record;
}

/// The finds of a stored list. A find that the game could not show is damage: it throws, or when `lenient`,
/// it is left out.
std::vector<FindEventRecord> parseAll(const qz::Json& list, const Catalog& catalog, bool lenient) {
    std::vector<FindEventRecord> records;
    for (const qz::Json& entry : list) {
        // Each find has its own try, so a lenient read loses only the bad ones: of three finds
        // with an unknown kind in the second, two are kept. A strict read gives up at the first.
        try {
            records.push_back(parse(entry, catalog));
        } catch (const qz::JsonError&) {
            if (!lenient) throw;
        }
    }
    return records;
}

}  // namespace

FindManager::FindManager(const qz::CoreContext& core, const Park& park, qz::TableStore& files,
                         qz::TableStore& clockFiles, qz::QZSettingsFile& settings, const Catalog& catalog,
                         const FindTuning& tuning)
    : GameObject(core),
      core_(core),
      park_(park),
      files_(files),
      settings_(settings),
      catalog_(catalog),
      tuning_(tuning),
      clock_(std::make_shared<qz::QZRealWorldClocks>(
          core, clockFiles,
          qz::ClockSetConfig{.filename = std::string(kClockFileName),
                             .notificationsPrefix = kFindClock.path()})) {
    read();
    // Registered for the manager's whole life and not until its stop, so a find can fall due while
    // the manager is stopped. It comes before the clock starts so that no early tick is missed.
    clockListener_ =
        core.bus.registerListener(kFindClock / kClockName, *this, [this](const qz::ClockRecord& record) {
            if (gameObject_state() != qz::LifeState::Dead) tick(record);
        });
    clock_->gameObject_start();
    // Without a clock and without a find, nothing would ever bring the next one. If a find is
    // waiting, the clock stays unset until cleared sets it.
    if (!clock_->getClock(kClockName) && currentEvents_.empty()) restartClock();
    gameObject_start();
}

FindManager::~FindManager() = default;

void FindManager::read() {
    // A find that cannot be shown makes the file damaged, read from its generation; without a sound one, the
    // finds that can be are kept, and written back once the loss is told.
    bool salvaged = false;
    auto stored = files_.readAs(
        {.fileName = std::string(kFileName)},
        [this](const qz::Json& table) { return parseAll(qz::asList(table), catalog_, false); },
        [&](const qz::Json& table) -> std::optional<std::vector<FindEventRecord>> {
            if (!table.is_array()) return std::nullopt;
            auto kept = parseAll(table, catalog_, true);
            salvaged = !kept.empty();
            return salvaged ? std::optional(std::move(kept)) : std::nullopt;
        });
    if (stored) currentEvents_ = *std::move(stored);
    if (salvaged) save();
}

void FindManager::onStart() {
    listenUntilStop(kFindCleared, [this] { cleared(); });
    listenUntilStop(kWillReboot, [this] {
        currentEvents_.clear();
        save();
    });
    startTimer(
        "update", kRepeatTime, [this] { update(); }, qz::kEndless);
}

void FindManager::tick(const qz::ClockRecord& record) {
    const double fraction = clock_->getValuesOf(record).elapsedFraction;
    // Written as a negation so that a fraction that is not a number also counts as not yet due.
    if (!(fraction >= 1)) return;
    const auto productives = park_.productives();
    // Returns before the clock is cleared, so a find that is due is not lost while the park is
    // empty: a later tick can try again.
    if (productives.empty()) return;
    // Removed first, so that further ticks can't make a second find from the same run of the
    // clock.
    clock_->clearClock(std::string(kClockName));
    // Only the kind is kept; update picks the building anew.
    makeRecord(std::string(core_.engine.random.pick(productives)->id()));
}

void FindManager::makeRecord(std::string productiveType) {
    const int child = core_.engine.random.integer(1, 2);
    currentEvents_.push_back({.character = fmt::format("mapevent_kid{}", child),
                              .rewardData = nextReward(),
                              .productiveType = std::move(productiveType)});
    save();
    update();
}

// Counts this find and picks its reward. With gemsEvery at 5 and 3 stored, the count becomes 4 and
// the find pays coins; with 4 stored it becomes 5, pays gems and is stored as 0. If no count is
// stored, this is find number 1. A gemsEvery of 0 or less means coins every time.
Amount FindManager::nextReward() {
    const auto counted = settings_.readAs(kCounterKey, [](const qz::Json& stored) {
        const auto number = qz::jsonAs<int>(stored);
        qz::check(number >= 0, "a count cannot be {}", stored.dump());
        return *number;
    });
    double count = counted.value_or(0) + 1;
    Amount reward = coins(tuning_.rewardSC);
    const double every = tuning_.gemsEvery;
    if (every > 0 && std::fmod(count, every) == 0) {
        reward = gems(tuning_.rewardHC);
        count = 0;
    }
    settings_.write(kCounterKey, count);
    return reward;
}

void FindManager::update() {
    if (currentEvents_.empty()) return;
    // A copy, so that the record stays whole for the listeners even if one of them has it cleared
    // from the queue.
    const FindEventRecord head = currentEvents_.front();
    const auto answers = park_.productivesOfKind(head.productiveType);
    // The pick is random at each announcement, so the building can change from one second to the
    // next. If none of the kind stands, the find waits in silence.
    if (!answers.empty()) core_.bus.notify(kFindNew, head, *core_.engine.random.pick(answers));
}

void FindManager::cleared() {
    if (!currentEvents_.empty()) currentEvents_.erase(currentEvents_.begin());
    save();
    // The wait for the next find counts from the end of this one, however long it stood.
    restartClock();
}

void FindManager::restartClock() {
    // The tuning is in seconds and the clock in milliseconds: 180 becomes 180,000.
    clock_->setClock(std::string(kClockName), tuning_.timerInSeconds * 1000);
}

void FindManager::save() {
    qz::Json list = qz::Json::array();
    for (const FindEventRecord& record : currentEvents_) list.push_back(toJson(record));
    files_.write(list, {.fileName = std::string(kFileName)});
}

}  // namespace taffyton
