/*
 * Keeps one player's level and experience, with a table of the experience at which each level
 * begins. Thresholds are read through getExperienceForLevel, which fills the table on a miss;
 * calculateExperienceForLevel and step derive the missing ones from the widths of earlier levels.
 * Gains and level-ups go through raiseLevel, which moves record_ up by one level and answers an
 * event for its caller to send later. Those callers set deferWrites_ while they work, then clear
 * it, write record_ once to the settings and dispatch the collected events, in that order.
 */
#include "qzkivolibrary/progression/QZPlayerLevelManager.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/base/ScopeExit.hpp"
#include "qzkivolibrary/core/Json.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

// nameOf uses its search result without an end check, so it relies on an entry here for each
// ProgressionType.
constexpr std::array<std::pair<ProgressionType, std::string_view>, 4> kTypeNames{{
    {ProgressionType::Geometric, "kGeometricProgression"},
    {ProgressionType::Linear, "kLinearProgression"},
    {ProgressionType::Constant, "kConstantProgression"},
    {ProgressionType::Tabled, "kTabledProgression"},
}};

/// JSON cannot hold an infinity, so an unbounded limit is left out.
void putBound(Json& record, std::string_view key, double bound) {
    if (std::isfinite(bound)) record[std::string(key)] = jsonNumber(bound);
}

// The keys of a JSON object are text, so level 2 is stored as "2"; decode turns it back into a
// number.
Json levelsJson(const std::map<int, double>& byLevel) {
    Json levels = Json::object();
    for (const auto& [level, value] : byLevel) levels[std::to_string(level)] = jsonNumber(value);
    return levels;
}

Json encode(const PlayerLevelRecord& record) {
    const PlayerLevelConfig& config = record.config;
    Json params{{"base", jsonNumber(config.experienceProgression.base)},
                {"progressionTable", levelsJson(config.experienceProgression.progressionTable)}};
    putBound(params, "ceiling", config.experienceProgression.ceiling);
    Json stored{
        {"currentLevel", record.currentLevel},
        {"currentExperience", jsonNumber(record.currentExperience)},
        {"currentExperienceDelta", jsonNumber(record.currentExperienceDelta)},
        {"experienceDeltaToLevelUp", jsonNumber(record.experienceDeltaToLevelUp)},
        {"experienceForLevel", levelsJson(record.experienceForLevel)},
        {"initialLevel", config.initialLevel},
        {"minLevel", config.minLevel},
        {"initialExperience", jsonNumber(config.initialExperience)},
        {"initialExperienceToLevelUp", jsonNumber(config.initialExperienceToLevelUp)},
        {"experienceProgression",
         {{"type", std::string(nameOf(config.experienceProgression.type))}, {"params", std::move(params)}}},
    };
    putBound(stored, "maxLevel", config.maxLevel);
    return stored;
}

/// The configuration copies are not read back: a manager replaces them with its own.
PlayerLevelRecord decode(const Json& stored) {
    PlayerLevelRecord record;
    record.currentLevel = requiredField<int>(stored, "currentLevel");
    record.currentExperience = requiredField<double>(stored, "currentExperience");
    record.currentExperienceDelta = fieldOr<double>(stored, "currentExperienceDelta", 0);
    record.experienceDeltaToLevelUp = fieldOr<double>(stored, "experienceDeltaToLevelUp", 0);
    const Json& levels = asRecord(recordField(stored, "experienceForLevel"));
    for (const auto& [level, value] : levels.items()) {
        std::size_t used = 0;
        const int number = std::stoi(level, &used);
        // std::stoi stops at the first character it cannot use: "12x" gives 12 with `used` at 2
        // against a size of 3, and is refused here.
        if (used != level.size()) throw JsonError("experienceForLevel: '" + level + "' is not a level");
        record.experienceForLevel[number] = requiredField<double>(levels, level);
    }
    return record;
}

// Seeds the two thresholds from which later ones are derived. With the default configuration the
// table starts as {1: 0, 2: 1500} and the level is 1500 - 0 = 1500 wide.
PlayerLevelRecord fresh(const PlayerLevelConfig& config) {
    return {
        .currentLevel = config.initialLevel,
        .currentExperience = config.initialExperience,
        .experienceDeltaToLevelUp = config.initialExperienceToLevelUp - config.initialExperience,
        .experienceForLevel = {{config.initialLevel, config.initialExperience},
                               {config.initialLevel + 1, config.initialExperienceToLevelUp}},
        .config = config,
    };
}

}  // namespace

std::optional<ProgressionType> progressionTypeNamed(std::string_view name) {
    const auto found =
        std::ranges::find(kTypeNames, name, &std::pair<ProgressionType, std::string_view>::second);
    if (found == kTypeNames.end()) return std::nullopt;
    return found->first;
}

std::string_view nameOf(ProgressionType type) {
    return std::ranges::find(kTypeNames, type, &std::pair<ProgressionType, std::string_view>::first)->second;
}

QZPlayerLevelManager::QZPlayerLevelManager(engine::RuntimeEvents& events, QZSettingsFile& settings,
                                           PlayerLevelConfig config)
    : events_(events), settings_(settings) {
    if (auto stored = settings_.readAs(config.key, decode)) {
        record_ = std::move(*stored);
        // The stored thresholds stay as they were read, so a changed progression shapes just the
        // levels that are not yet in the table.
        record_.config = std::move(config);
    } else {
        record_ = fresh(config);
        write();
    }
}

// Both bounds are themselves allowed. maxLevel is a double, so the comparison also works when it
// is infinite.
void QZPlayerLevelManager::setLevel(int level) {
    if (level > record_.config.maxLevel || level < record_.config.minLevel) return;
    record_.currentLevel = level;
    write();
}

// The experience moves to where the next level begins, even if the player had less. When
// raiseLevel refuses, no event is sent but the record is still written.
void QZPlayerLevelManager::increaseLevel() {
    std::vector<PlayerLevelEvent> sent;
    {
        deferWrites_ = true;
        const engine::ScopeExit endDeferral([this] { deferWrites_ = false; });
        if (auto raised = raiseLevel()) sent.push_back(std::move(*raised));
    }
    write();
    send(sent);
}

double QZPlayerLevelManager::getExperienceForLevel(int level, std::optional<int> fromLevel) {
    if (const auto stored = record_.experienceForLevel.find(level);
        stored != record_.experienceForLevel.end()) {
        return stored->second;
    }
    const double threshold = calculateExperienceForLevel(level, fromLevel);
    record_.experienceForLevel[level] = threshold;
    write();
    return threshold;
}

// Walks up from a known level, adding one width per step. With the defaults, level 3 starts from
// threshold 1500 and width 1500 - 0; step widens that to 1500 * 1.32 = 1980, so level 3 begins at
// 3480.
double QZPlayerLevelManager::calculateExperienceForLevel(int level, std::optional<int> fromLevel) {
    const PlayerLevelConfig& config = record_.config;
    const auto known = [&](int at, double fallback) {
        const auto stored = record_.experienceForLevel.find(at);
        return stored == record_.experienceForLevel.end() ? fallback : stored->second;
    };
    // The two levels that anchor the sequence; a record made under another initial level may lack them.
    const double initial = known(config.initialLevel, config.initialExperience);
    if (level <= config.initialLevel) return initial;
    if (level == config.initialLevel + 1) return known(level, config.initialExperienceToLevelUp);

    // The bounds are compared as doubles because maxLevel may be infinite. std::clamp needs its
    // low bound not above its high one, which the inner std::max ensures.
    const auto clamped = [&](int at) {
        return static_cast<int>(
            std::clamp<double>(at, config.minLevel, std::max<double>(config.minLevel, config.maxLevel)));
    };
    const int start = fromLevel ? clamped(*fromLevel) : config.initialLevel + 1;
    const int below = fromLevel ? clamped(start - 1) : config.initialLevel;
    // These lookups pass no fromLevel, so a missing threshold is derived from the two anchor
    // levels, which answer without a further lookup. That ends the recursion.
    double threshold = getExperienceForLevel(start);
    double increment = threshold - getExperienceForLevel(below);
    for (int at = start + 1; at <= level; ++at) {
        increment = step(at, increment);
        threshold += increment;
    }
    return threshold;
}

double QZPlayerLevelManager::getExperienceToLevelUp() {
    return getExperienceForLevel(record_.currentLevel + 1, record_.currentLevel);
}

// From a fresh default record, 4000 passes level 2 at 1500 and level 3 at 3480, then stops below
// 6093.6. That gives two level events and one experience event with an increase of 4000 - 3480 =
// 520. A lower experience does not take levels away.
void QZPlayerLevelManager::setCurrentExperience(double experience, std::optional<double> experienceDelta) {
    std::vector<PlayerLevelEvent> sent;
    {
        deferWrites_ = true;
        const engine::ScopeExit endDeferral([this] { deferWrites_ = false; });
        // Each pass either ends the gain or passes one level, whose threshold it then sets off.
        for (;;) {
            const double threshold = getExperienceToLevelUp();
            std::optional<PlayerLevelEvent> raised;
            if (experience >= threshold && !isMaxed()) raised = raiseLevel();
            if (!raised) {
                // The difference needs the old experience, so this line must come before the
                // overwrite. After a level-up the old value is the threshold just reached.
                record_.currentExperienceDelta += experience - record_.currentExperience;
                record_.currentExperience = experience;
                sent.push_back(event(kPhaseExperienceIncrease, experienceDelta));
                break;
            }
            sent.push_back(std::move(*raised));
            // The part of the gain beyond this threshold is what the next pass reports, in place
            // of the amount the caller gave.
            experienceDelta = experience - threshold;
        }
    }
    write();
    send(sent);
}

void QZPlayerLevelManager::increaseExperience(double experienceGain) {
    // Written as a negated comparison so that a NaN gain is turned away too. A gain of 0 passes,
    // and still writes and sends an event.
    if (!(experienceGain >= 0)) return;
    setCurrentExperience(record_.currentExperience + experienceGain, experienceGain);
}

PlayerLevelRecord QZPlayerLevelManager::reset() {
    PlayerLevelRecord previous = std::exchange(record_, fresh(record_.config));
    write();
    return previous;
}

void QZPlayerLevelManager::dispatchLevelManagerEvent(std::string_view phase,
                                                     std::optional<double> increasedExperience) {
    send({event(phase, increasedExperience)});
}

// Answers how much experience lies between the start of `level` - 1 and the start of `level`. For
// a table with the single entry {4: 500} and a previous width of 1500, level 3 keeps 1500, level 4
// gets 500 and level 5 keeps 500.
double QZPlayerLevelManager::step(int level, double previousIncrement) const {
    const ExperienceProgression& progression = record_.config.experienceProgression;
    switch (progression.type) {
        case ProgressionType::Geometric:
            return std::min(progression.ceiling, previousIncrement * progression.base);
        case ProgressionType::Linear:
            return std::min(progression.ceiling, previousIncrement + progression.base);
        case ProgressionType::Constant: return progression.base;
        case ProgressionType::Tabled: break;
    }
    const auto entry = progression.progressionTable.find(level);
    return entry == progression.progressionTable.end() ? previousIncrement : entry->second;
}

// Takes a snapshot of the record, so events collected over several level-ups each show their own
// level. It is not const because looking up the next threshold may add it to the table.
PlayerLevelEvent QZPlayerLevelManager::event(std::string_view phase,
                                             std::optional<double> increasedExperience) {
    return {
        .phase = std::string(phase),
        .target = this,
        .currentLevel = record_.currentLevel,
        .currentExperience = record_.currentExperience,
        .currentExperienceDelta = record_.currentExperienceDelta,
        .experienceDeltaToLevelUp = record_.experienceDeltaToLevelUp,
        .experienceToLevelUp = getExperienceToLevelUp(),
        .increasedExperience = phase == kPhaseExperienceIncrease ? increasedExperience : std::nullopt,
    };
}

std::optional<PlayerLevelEvent> QZPlayerLevelManager::raiseLevel() {
    const int next = record_.currentLevel + 1;
    if (next > record_.config.maxLevel || next < record_.config.minLevel) return std::nullopt;
    // Both thresholds are read before currentLevel changes: getExperienceToLevelUp depends on it
    // and would otherwise answer for the level after.
    const double reached = getExperienceToLevelUp();
    const double following = getExperienceForLevel(next + 1, next);
    record_.currentExperience = reached;
    record_.currentExperienceDelta = 0;
    record_.experienceDeltaToLevelUp = following - reached;
    record_.currentLevel = next;
    return event(kPhaseLevelIncrease, std::nullopt);
}

// Does nothing during a deferred change, so the code that sets the flag must clear it before its
// own final call here.
void QZPlayerLevelManager::write() {
    if (deferWrites_) return;
    settings_.write(record_.config.key, encode(record_));
}

void QZPlayerLevelManager::send(const std::vector<PlayerLevelEvent>& events) {
    for (const PlayerLevelEvent& sent : events) events_.dispatch(kPlayerLevelEvent, sent);
}

}  // namespace qz
