/*
 * Tracks a game's current level, the lock of each level and the figures saved for it, and writes
 * them back as one record. `initWithParams` merges the stored record into the configured list;
 * from then on `saved_` is what gets written, and `config_.levels` is what callers receive
 * pointers into. Indexes start at 1 and are shifted by one to reach the vectors.
 */
#include "qzkivolibrary/progression/QZGameLevelsManager.hpp"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {

namespace {

/// The saved record: the current level, and what is saved of each level, by index.
template <class SavedLevel>
struct SavedLevels {
    std::optional<int> currentLevel;
    std::vector<std::optional<SavedLevel>> levels;
};

}  // namespace

QZGameLevelsManager::QZGameLevelsManager(TableStore& store, QZSettingsFile& settings, GameLevelsConfig config)
    : store_(store), settings_(settings) {
    initWithParams(std::move(config));
}

void QZGameLevelsManager::initWithParams(GameLevelsConfig config) {
    config_ = std::move(config);
    const auto decode = [](const Json& record) {
        SavedLevels<SavedLevel> saved{optionalField<int>(record, "currentLevel"), {}};
        for (const Json& level : asList(listField(record, "levels"))) {
            // A null holds the place of a level without a record; dropping it would shift the
            // records behind it to the wrong levels.
            if (level.is_null()) {
                saved.levels.emplace_back();
                continue;
            }
            SavedLevel& kept = saved.levels.emplace_back().emplace();
            for (const auto& [key, value] : asRecord(level).items()) {
                if (key == "locked") {
                    // A `locked` that is no boolean counts as not saved, so the configured lock
                    // applies.
                    if (value.is_boolean()) kept.locked = value.get<bool>();
                } else {
                    kept.infos[key] = requiredField<double>(level, key);
                }
            }
        }
        return saved;
    };
    auto saved = (config_.saveFilename ? store_.readAs(*config_.saveFilename, decode)
                                       : settings_.readAs(config_.key, decode))
                     .value_or(SavedLevels<SavedLevel>{});
    currentLevel_ = saved.currentLevel.value_or(config_.initialLevel);
    saved_ = std::move(saved.levels);
    names_.clear();
    // Grows but never shrinks: with 5 stored records and 3 configured levels, all 5 stay and are
    // written back. From here each configured level has a slot, which `getLevelForIndex` and
    // `lockedAt` rely on when they index `saved_`.
    if (saved_.size() < config_.levels.size()) saved_.resize(config_.levels.size());
    for (std::size_t at = 0; at < config_.levels.size(); ++at) {
        GameLevel& level = config_.levels[at];
        if (!saved_[at]) saved_[at] = SavedLevel{{}, level.savedInfos};
        SavedLevel& record = *saved_[at];
        // A stored lock wins over the configured one, and the result goes to both sides so that
        // they start out equal.
        level.locked = record.locked.value_or(level.locked);
        record.locked = level.locked;
        // Of two levels with the same name, the later one is found by it.
        if (level.name) names_[*level.name] = static_cast<int>(at) + 1;
    }
    commit();
}

bool QZGameLevelsManager::setLevel(const std::variant<int, std::string>& indexOrName) {
    std::optional<int> index;
    if (const int* number = std::get_if<int>(&indexOrName)) {
        index = *number;
    } else {
        index = levelIndexByName(std::get<std::string>(indexOrName));
    }
    if (!index) {
        throw std::logic_error("ERROR : QZGameLevelsManager : setLevel - number expected got nil instead.");
    }
    currentLevel_ = *index;
    commit();
    return true;
}

GameLevel* QZGameLevelsManager::getLevel() {
    return getLevelForIndex(currentLevel_);
}

// The pointer leads into `config_.levels` and is valid until `initWithParams` replaces the list.
// Neighbours are set only where they exist: index 1 of 3 gets a next index of 2 and no previous
// one.
GameLevel* QZGameLevelsManager::getLevelForIndex(int index) {
    const int count = static_cast<int>(config_.levels.size());
    if (index < 1 || index > count) return nullptr;
    GameLevel& level = config_.levels[static_cast<std::size_t>(index) - 1];
    level.index = index;
    if (index > 1) level.previousIndex = index - 1;
    if (index < count) level.nextIndex = index + 1;
    if (const auto& record = saved_[static_cast<std::size_t>(index) - 1]) {
        level.locked = record->locked.value_or(level.locked);
        level.savedInfos = record->infos;
    }
    return &level;
}

GameLevel* QZGameLevelsManager::getLevelForName(std::string_view name) {
    const auto index = levelIndexByName(name);
    return index ? getLevelForIndex(*index) : nullptr;
}

// The two bounds differ because `saved_` can be longer than the configured list, so a record
// without a level can still be locked. An index out of range changes nothing but still commits.
void QZGameLevelsManager::setLevelLockedByIndex(int index, bool locked) {
    if (index >= 1 && static_cast<std::size_t>(index) <= saved_.size()) {
        if (auto& record = saved_[static_cast<std::size_t>(index) - 1]) record->locked = locked;
    }
    if (index >= 1 && static_cast<std::size_t>(index) <= config_.levels.size()) {
        config_.levels[static_cast<std::size_t>(index) - 1].locked = locked;
    }
    commit();
}

void QZGameLevelsManager::setLevelLockedByName(std::string_view name, bool locked) {
    if (const auto index = levelIndexByName(name)) setLevelLockedByIndex(*index, locked);
}

std::optional<int> QZGameLevelsManager::levelIndexByName(std::string_view name) const {
    const auto found = names_.find(name);
    if (found == names_.end()) return std::nullopt;
    return found->second;
}

void QZGameLevelsManager::commit() {
    Json levels = Json::array();
    for (const auto& record : saved_) {
        if (!record) {
            levels.push_back(nullptr);
            continue;
        }
        Json& entry = levels.emplace_back(Json::object());
        for (const auto& [key, value] : record->infos) entry[key] = jsonNumber(value);
        // Written after the figures, so the lock wins should a figure be called `locked`.
        if (record->locked) entry["locked"] = *record->locked;
    }
    const Json saved{{"currentLevel", currentLevel_}, {"levels", std::move(levels)}};
    if (config_.saveFilename) {
        store_.write(saved, *config_.saveFilename);
    } else {
        settings_.write(config_.key, saved);
    }
}

// The range is checked first because `lockedAt` indexes without a check. A locked target with
// `unlock` false leaves everything as it was.
bool QZGameLevelsManager::move(int step, bool unlock) {
    const int target = currentLevel_ + step;
    if (target < 1 || target > static_cast<int>(config_.levels.size())) return false;
    if (lockedAt(target)) {
        if (!unlock) return false;
        setLevelLockedByIndex(target, false);
    }
    return setLevel(target);
}

bool QZGameLevelsManager::lockedAt(int index) const {
    const auto& record = saved_[static_cast<std::size_t>(index) - 1];
    return record && record->locked.value_or(false);
}

}  // namespace qz
