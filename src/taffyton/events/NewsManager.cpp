#include "taffyton/events/NewsManager.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/services/analytics/QZAnalytics.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "taffyton/common/Signals.hpp"
#include "taffyton/config/CentralConfig.hpp"
#include "taffyton/events/NewsConfig.hpp"
#include "taffyton/events/Signals.hpp"

namespace taffyton {
namespace {

constexpr std::string_view kFinal = "final";

struct StoredNews {
    std::vector<int> levels;
    bool final = false;
};

/// A queue with the flag is stored as an object whose members "1", "2", ... list the levels in order. A level
/// that `known` refuses is damage, which throws, or when `lenient`, is left out.
StoredNews parse(const qz::Json& table, const LevelQueue::Known& known, bool lenient) {
    if (table.is_array()) return {.levels = LevelQueue::levelsOf(table, known, lenient)};
    const qz::Json* final = qz::findField(qz::asRecord(table), kFinal);
    StoredNews stored{.final = lenient ? final && final->is_boolean() && final->get<bool>()
                                       : qz::fieldOr(table, kFinal, false)};
    qz::Json levels = qz::Json::array();
    for (int place = 1;; ++place) {
        const qz::Json* level = qz::findField(table, std::to_string(place));
        if (!level) break;
        levels.push_back(*level);
    }
    stored.levels = LevelQueue::levelsOf(levels, known, lenient);
    return stored;
}

}  // namespace

NewsManager::NewsManager(const qz::CoreContext& core, qz::TableStore& files, const CurrentCastle& castle,
                         const NewsConfig& table)
    : GameObject(core),
      core_(core),
      files_(files),
      castle_(castle),
      table_(table),
      queue_(files, std::string(kFileName)) {
    read();
    gameObject_start();
}

void NewsManager::read() {
    const LevelQueue::Known known = [this](int level) {
        return table_.find(castle_.world(), level) != nullptr;
    };
    // News that cannot be shown makes the queue damaged, read from its generation; without a sound one, the
    // news that can be is kept, and written back once the loss is told.
    bool salvaged = false;
    const auto stored = files_.readAs(
        queue_.location(), [&](const qz::Json& table) { return parse(table, known, false); },
        [&](const qz::Json& table) -> std::optional<StoredNews> {
            if (!table.is_structured()) return std::nullopt;
            auto kept = parse(table, known, true);
            salvaged = !kept.levels.empty() || kept.final;
            return salvaged ? std::optional(std::move(kept)) : std::nullopt;
        });
    if (!stored) return;
    final_ = stored->final;
    queue_.assign(stored->levels);
    if (salvaged) save();
}

void NewsManager::onStart() {
    listenUntilStop(kCastleUpgraded, [this](int level) { castleUpgraded(level); });
    listenUntilStop(kNewsCleared, [this](const NewsRecord& shown) { cleared(shown); });
    listenUntilStop(kWillReboot, [this] {
        queue_.clear();
        final_ = false;
        save();
    });
}

void NewsManager::update() {
    const int world = castle_.world();
    if (!queue_.empty()) {
        if (const NewsRecord* record = table_.find(world, queue_.front()))
            core_.bus.notify(kNewsNew, *record);
    } else if (final_) {
        core_.bus.notify(kNewsNew, table_.closing(world));
    }
}

void NewsManager::castleUpgraded(int level) {
    if (const NewsRecord* record = table_.find(castle_.world(), level)) {
        queue_.push(level);
        core_.analytics.sendEventHit("News", record->prettyName, "Received");
    }
    if (level >= kMaxCastleLevel) final_ = true;
    save();
    update();
}

void NewsManager::cleared(const NewsRecord& shown) {
    // The closing news can be opened straight from the last upgrade, ahead of news still queued.
    if (!shown.closing) queue_.pop();
    save();
    update();
}

void NewsManager::save() {
    qz::Json table = queue_.toJson();
    if (final_) {
        qz::Json record = qz::Json::object();
        for (std::size_t place = 0; place < table.size(); ++place)
            record[std::to_string(place + 1)] = table[place];
        record[std::string(kFinal)] = true;
        table = std::move(record);
    }
    files_.write(table, queue_.location());
}

}  // namespace taffyton
