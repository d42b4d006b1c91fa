/*
 * Measures named game events against the conditions of a limited window of achievements, and
 * announces an achievement once its conditions hold. The constructor merges stored progress with
 * the configured list. After that, postEvent finds the achievements waiting for an event through a
 * lookup table, updates their progress records and passes those now met to complete, which marks,
 * reports and dispatches them. The window and the lookup table are built together and hold
 * pointers into the configured list, so that list must not be resized or reordered after
 * construction. Progress records are keyed by achievement id, then by event name, and for
 * sequences by step position as well. Saving, refilling the window and raising the level are
 * separate calls left to the owner.
 */
#include "qzkivolibrary/progression/QZAchievementsManager.hpp"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/AnalyticsSink.hpp"
#include "qzkivolibrary/storage/QZSettingsFile.hpp"

namespace qz {
namespace {

constexpr std::array<std::pair<EvalFunc, std::string_view>, 6> kEvalNames{{
    {EvalFunc::Equal, "evalEqual"},
    {EvalFunc::NotEqual, "evalNotEqual"},
    {EvalFunc::Greater, "evalGreater"},
    {EvalFunc::GreaterOrEqual, "evalGreaterOrEqual"},
    {EvalFunc::Lower, "evalLower"},
    {EvalFunc::LowerOrEqual, "evalLowerOrEqual"},
}};

// Takes the numeric alternative of a value or throws. `what` names the offending operand in the
// message, so a text used with an ordering comparison can be traced to the value or to the goal.
double number(const AchievementValue& value, std::string_view what) {
    const double* found = std::get_if<double>(&value);
    if (!found)
        throw std::logic_error("ERROR : QZAchievementsManager : " + std::string(what) + " must be a number");
    return *found;
}

// Equality compares the variants themselves, so the kind counts as well as the content: the number
// 5 and the text "5" are unequal. The four ordering comparisons need numbers on both sides and
// throw otherwise.
bool evaluate(EvalFunc function, const AchievementValue& measured, const AchievementValue& goal) {
    switch (function) {
        case EvalFunc::Equal: return measured == goal;
        case EvalFunc::NotEqual: return measured != goal;
        case EvalFunc::Greater: return number(measured, "the value") > number(goal, "the goal");
        case EvalFunc::GreaterOrEqual: return number(measured, "the value") >= number(goal, "the goal");
        case EvalFunc::Lower: return number(measured, "the value") < number(goal, "the goal");
        case EvalFunc::LowerOrEqual: return number(measured, "the value") <= number(goal, "the goal");
    }
    return false;
}

/// Applies one event's value to a condition.
void update(const AchievementCondition& condition, ConditionProgress& progress,
            const AchievementValue& value) {
    AchievementValue measured = value;
    // The sum is formed before anything is stored, so a text value throws and leaves the earlier
    // sum intact. With a goal of 10 and GreaterOrEqual, the values 4, 3 and 3 give sums of 4, 7
    // and 10, and the third completes the condition.
    if (condition.cumulative) {
        const double sum = progress.accumulatedValue.value_or(0) + number(value, "a cumulative value");
        progress.accumulatedValue = sum;
        measured = sum;
    } else {
        progress.lastValue = value;
    }
    // The result replaces the earlier one, so a condition can become incomplete again. A
    // non-cumulative goal of at least 10 is met by 12 and lost by a following 3.
    progress.completed = evaluate(condition.evalFunc, measured, condition.value);
}

/// A cumulative condition is measured by its sum and any other by its latest value, so cleaning one drops
/// whichever it has.
void wipe(const AchievementCondition& condition, ConditionProgress& progress) {
    // A persisting condition keeps its completed flag as well as its measure.
    if (condition.persists) return;
    if (condition.cumulative) {
        progress.accumulatedValue = 0;
    } else {
        progress.lastValue.reset();
    }
    progress.completed = false;
}

// An empty set counts as complete. A condition without a progress record counts as unmet.
bool allComplete(const AchievementConditions& conditions, const ConditionsProgress& progress) {
    return std::ranges::all_of(conditions, [&](const auto& entry) {
        const auto found = progress.find(entry.first);
        return found != progress.end() && found->second.completed;
    });
}

double mean(double sum, std::size_t count) {
    // An empty set yields 0 instead of a division by zero.
    return count == 0 ? 0 : sum / static_cast<double>(count);
}

// Has the same signature as getConditionsCompletePercent, so that either can be passed as
// `percentOf`. Conditions that do not persist are left out of the count as well as the sum: one
// persisting at 40 beside a non-persisting one at 90 gives 40, not 20 or 65. A set with no
// persisting condition gives 0.
double persistingPercent(const AchievementConditions& conditions, const ConditionsProgress& progress) {
    double sum = 0;
    std::size_t count = 0;
    for (const auto& [event, condition] : conditions) {
        if (!condition.persists) continue;
        const auto found = progress.find(event);
        sum += QZAchievementsManager::getConditionCompletePercent(
            condition, found == progress.end() ? ConditionProgress{} : found->second);
        ++count;
    }
    return mean(sum, count);
}

using SetPercent = double (*)(const AchievementConditions&, const ConditionsProgress&);

/// The mean over the steps of each step's percentage; a step without progress counts from nothing.
double stepsPercent(const std::vector<AchievementConditions>& steps,
                    const std::vector<ConditionsProgress>& progress, SetPercent percentOf) {
    double sum = 0;
    for (std::size_t index = 0; index < steps.size(); ++index) {
        sum += percentOf(steps[index], index < progress.size() ? progress[index] : ConditionsProgress{});
    }
    return mean(sum, steps.size());
}

/// The mean of the percentages of its conditions and of its steps, those it has; 100 with neither.
double achievementPercent(const Achievement& achievement, const AchievementProgress& progress,
                          SetPercent percentOf) {
    double sum = 0;
    std::size_t parts = 0;
    // The plain conditions weigh as much as the whole sequence, however many steps it has.
    // Conditions at 80 and two steps at 100 and 0 give (80 + 50) / 2 = 65.
    if (achievement.conditions) {
        sum += percentOf(*achievement.conditions, progress.conditions);
        ++parts;
    }
    if (achievement.sequentialConditions) {
        sum += stepsPercent(*achievement.sequentialConditions, progress.sequentialConditions, percentOf);
        ++parts;
    }
    return parts == 0 ? 100 : sum / static_cast<double>(parts);
}

// The progress file, one record per achievement id.

Json encode(const AchievementValue& value) {
    // The held alternative decides the JSON type, and decodeValue picks the alternative back from
    // that type. A number and a text with the same digits therefore stay distinct across a save.
    return std::visit([](const auto& held) { return Json(held); }, value);
}

AchievementValue decodeValue(const Json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return value.get<std::string>();
    throw JsonError("lastValue is neither a number nor a text");
}

Json encode(const ConditionsProgress& conditions) {
    Json record = Json::object();
    for (const auto& [event, progress] : conditions) {
        Json& entry = record[event] = {{"completed", progress.completed}};
        // An absent measure is left out of the record, so that decoding brings it back as absent
        // and not as zero.
        if (progress.accumulatedValue) entry["accumulatedValue"] = jsonNumber(*progress.accumulatedValue);
        if (progress.lastValue) entry["lastValue"] = encode(*progress.lastValue);
    }
    return record;
}

ConditionsProgress decodeConditions(const Json& record) {
    ConditionsProgress conditions;
    for (const auto& [event, entry] : asRecord(record).items()) {
        ConditionProgress& progress = conditions[event];
        progress.completed = fieldOr<bool>(entry, "completed", false);
        progress.accumulatedValue = optionalField<double>(entry, "accumulatedValue");
        if (const Json* last = findField(entry, "lastValue")) progress.lastValue = decodeValue(*last);
    }
    return conditions;
}

Json encode(const AchievementProgress& progress) {
    Json steps = Json::array();
    for (const auto& step : progress.sequentialConditions) steps.push_back(encode(step));
    return {{"completed", progress.completed},
            {"open", progress.open},
            {"conditions", encode(progress.conditions)},
            {"sequentialConditions", std::move(steps)}};
}

AchievementProgress decodeProgress(const Json& record) {
    AchievementProgress progress;
    progress.completed = fieldOr<bool>(record, "completed", false);
    progress.open = fieldOr<bool>(record, "open", false);
    progress.conditions = decodeConditions(recordField(record, "conditions"));
    // Steps are matched to their progress by position alone. Changing the order of an
    // achievement's steps attaches stored progress to different steps.
    for (const Json& step : asList(listField(record, "sequentialConditions"))) {
        progress.sequentialConditions.push_back(decodeConditions(step));
    }
    return progress;
}

}  // namespace

// The match is exact, including case.
std::optional<EvalFunc> evalFuncNamed(std::string_view name) {
    const auto found = std::ranges::find(kEvalNames, name, &std::pair<EvalFunc, std::string_view>::second);
    if (found == kEvalNames.end()) return std::nullopt;
    return found->first;
}

// The order of the calls matters. Stored records are read first, so that load adds blank ones just
// for achievements that have none. load also assigns the missing ids, without which clean would
// throw. The save then writes the merged and cleaned state. Stored records whose id is not in the
// list stay in the map and are written back.
QZAchievementsManager::QZAchievementsManager(engine::Engine& engine, TableStore& store,
                                             QZSettingsFile& settings, AnalyticsSink& analytics,
                                             AchievementsConfig config)
    : engine_(engine),
      store_(store),
      settings_(settings),
      analytics_(analytics),
      config_(std::move(config)),
      saveBeforeExit_(engine, [this] { save(); }) {
    store_.readEntries(config_.json, [this](const std::string& id, const Json& record) {
        progress_[id] = decodeProgress(record);
    });
    load();
    clean();
    save();
    // Holds the highest level number in use, not a count of levels: achievements at levels 0, 1
    // and 4 give 4.
    for (const Achievement& achievement : config_.achievements)
        totalLevels_ = std::max(totalLevels_, achievement.level);
    currentLevel_ = getCurrentLevel();
    showBanner_ = true;
}

const AchievementProgress& QZAchievementsManager::progressOf(const Achievement& achievement) const {
    // Throws when the achievement has no id or no record. load gives both to the achievements of
    // the list.
    return progress_.at(achievement.id.value());
}

void QZAchievementsManager::postEvent(std::string_view event, const AchievementValue& value) {
    // Called for its side effect: it builds the lookup table if no window is cached.
    getCurrentAchievements();
    const auto waiting = eventsLookupTable_.find(event);
    if (waiting == eventsLookupTable_.end()) return;
    // Completions are gathered and announced after the loop. A listener may rebuild the window,
    // which clears the very list this loop walks.
    std::vector<const Achievement*> completed;
    for (const Achievement* achievement : waiting->second) {
        AchievementProgress& progress = progressFor(*achievement);
        // A completed achievement stays in the lookup table until the next rebuild, and this check
        // keeps it from being completed again by a later event.
        if (progress.completed) continue;
        if (achievement->conditions) {
            if (const auto condition = achievement->conditions->find(event);
                condition != achievement->conditions->end()) {
                update(condition->second, progress.conditions[condition->first], value);
            }
        }
        // Walks the steps in order and stops measuring at the first incomplete one. With steps A
        // then B, an early B finds step A unmet and is wiped away; after A, a B counts. One event
        // can advance several steps: if consecutive steps ask the same event for at least 1 and at
        // least 5, a value of 5 meets both.
        bool earlierComplete = true;
        if (achievement->sequentialConditions) {
            const auto& steps = *achievement->sequentialConditions;
            // Must come before the loop, which holds references into this vector. It also drops
            // stored steps beyond the configured number.
            progress.sequentialConditions.resize(steps.size());
            for (std::size_t index = 0; index < steps.size(); ++index) {
                ConditionsProgress& stepProgress = progress.sequentialConditions[index];
                if (earlierComplete) {
                    if (const auto condition = steps[index].find(event); condition != steps[index].end()) {
                        update(condition->second, stepProgress[condition->first], value);
                    }
                    earlierComplete = allComplete(steps[index], stepProgress);
                } else {
                    // A broken sequence clears the later steps, except for conditions that
                    // persist.
                    for (const auto& [name, condition] : steps[index]) wipe(condition, stepProgress[name]);
                }
            }
        }
        // Absent conditions count as met, so an achievement with just a sequence depends on that
        // sequence alone.
        const bool plainComplete =
            !achievement->conditions || allComplete(*achievement->conditions, progress.conditions);
        if (plainComplete && earlierComplete) completed.push_back(achievement);
    }
    if (!completed.empty()) complete(completed);
}

void QZAchievementsManager::save() {
    Json table = Json::object();
    for (const auto& [id, progress] : progress_) table[id] = encode(progress);
    store_.write(table, config_.json);
}

void QZAchievementsManager::reset() {
    // The window and lookup table go first, since they were built from the progress being dropped;
    // the next event builds them anew. The table is saved while empty, and load then restores
    // blank records in memory.
    current_.reset();
    eventsLookupTable_.clear();
    progress_.clear();
    save();
    load();
    setCurrentLevel(0);
}

// Touches the measures of the conditions and leaves the completed and open flags of the
// achievement itself alone, so finished achievements stay finished across starts.
void QZAchievementsManager::clean() {
    for (const Achievement& achievement : config_.achievements) {
        AchievementProgress& progress = progressFor(achievement);
        if (achievement.conditions) {
            for (const auto& [event, condition] : *achievement.conditions)
                wipe(condition, progress.conditions[event]);
        }
        if (achievement.sequentialConditions) {
            const auto& steps = *achievement.sequentialConditions;
            progress.sequentialConditions.resize(
                std::max(progress.sequentialConditions.size(), steps.size()));
            for (std::size_t index = 0; index < steps.size(); ++index) {
                for (const auto& [event, condition] : steps[index]) {
                    wipe(condition, progress.sequentialConditions[index][event]);
                }
            }
        }
    }
}

// Reads the settings store on each call, so the stored level is the one that counts.
int QZAchievementsManager::getCurrentLevel() {
    if (const auto stored = settings_.read<int>(config_.currentLevelKey)) return *stored;
    settings_.write(config_.currentLevelKey, 0);
    return 0;
}

void QZAchievementsManager::setCurrentLevel(int level) {
    currentLevel_ = level;
    settings_.write(config_.currentLevelKey, level);
}

void QZAchievementsManager::updateLevel() {
    const int level = getCurrentLevel();
    const auto achievements = getAchievementsForLevel(level);
    // Without this check the test below would hold for an empty level, and repeated calls would
    // raise the level past the last one without end.
    if (achievements.empty()) return;
    if (!std::ranges::all_of(achievements, [&](const Achievement* achievement) {
            return progressOf(*achievement).completed;
        })) {
        return;
    }
    // The new level is stored before the dispatch, so a listener that asks for the level gets the
    // new one. One call raises it by a single level, even if the next is already finished. The
    // cached window is not rebuilt here.
    setCurrentLevel(level + 1);
    engine_.runtime.dispatch(kAchievementsEvent,
                             AchievementsEvent{std::string(kAchievementsPhaseLevelUp), this});
}

std::vector<const Achievement*> QZAchievementsManager::getAchievementsForLevel(int level) const {
    std::vector<const Achievement*> found;
    for (const Achievement& achievement : config_.achievements) {
        if (achievement.level == level) found.push_back(&achievement);
    }
    return found;
}

// Fills the window in list order, skipping completed achievements. With a size of 2 and the first
// of five completed, it holds the second and third. The returned reference refers to the cache,
// and its contents change on a reload.
const std::vector<const Achievement*>& QZAchievementsManager::getCurrentAchievements(bool reload) {
    if (current_ && !reload) return *current_;
    current_.emplace();
    eventsLookupTable_.clear();
    const auto ofLevel = getAchievementsForLevel(getCurrentLevel());
    // The empty window is already cached at this point, so later calls without `reload` return it
    // too.
    if (!config_.achievementsBufferSize) return *current_;
    for (const Achievement* achievement : ofLevel) {
        AchievementProgress& progress = progressFor(*achievement);
        if (progress.completed) continue;
        current_->push_back(achievement);
        const auto enter = [&](const std::string& event) {
            auto& listed = eventsLookupTable_[event];
            // An event may appear in the plain conditions and in several steps. Listing the
            // achievement twice would apply one event twice and double its cumulative sums.
            if (std::ranges::find(listed, achievement) == listed.end()) listed.push_back(achievement);
        };
        if (achievement->conditions) {
            for (const auto& entry : *achievement->conditions) enter(entry.first);
        }
        if (achievement->sequentialConditions) {
            for (const auto& step : *achievement->sequentialConditions) {
                for (const auto& entry : step) enter(entry.first);
            }
        }
        progress.open = true;
        // The test follows the append, so a size of 0 still gives one.
        if (static_cast<int>(current_->size()) >= *config_.achievementsBufferSize) break;
    }
    return *current_;
}

// Since completed achievements are left out when the window is built, these are the ones completed
// since then. A reload empties the result. Nothing is built here when no window is cached.
std::vector<const Achievement*> QZAchievementsManager::getCurrentCompletedAchievements() const {
    std::vector<const Achievement*> completed;
    if (!current_) return completed;
    for (const Achievement* achievement : *current_) {
        if (progressOf(*achievement).completed) completed.push_back(achievement);
    }
    return completed;
}

double QZAchievementsManager::getConditionCompletePercent(const AchievementCondition& condition,
                                                          const ConditionProgress& progress) {
    // Comes first because the ratios below can pass 100: a sum of 25 against a goal of 10 would
    // give 250.
    if (progress.completed) return 100;
    const double* goal = std::get_if<double>(&condition.value);
    // A text goal has no partial progress, so it is either 0 or 100.
    if (!goal) return 0;
    double measured = 0;
    if (condition.cumulative) {
        measured = progress.accumulatedValue.value_or(0);
    } else if (progress.lastValue) {
        const double* last = std::get_if<double>(&*progress.lastValue);
        measured = last ? *last : 0;
    }
    switch (condition.evalFunc) {
        // The added 1 makes the ratio reach 100 at the largest whole number below the goal. For a
        // goal of 10, a measure of 19 gives 50 and 9 would give 100. The guard keeps the divisor
        // positive.
        case EvalFunc::Lower: return measured > -1 ? 100 * *goal / (measured + 1) : 0;
        case EvalFunc::LowerOrEqual: return measured > 0 ? 100 * *goal / measured : 0;
        // Serves the equality comparisons as well as the two upward ones: a measure of 2 against a
        // goal of 8 gives 25. A goal of zero or less gives 0.
        default: return *goal > 0 ? 100 * measured / *goal : 0;
    }
}

double QZAchievementsManager::getConditionsCompletePercent(const AchievementConditions& conditions,
                                                           const ConditionsProgress& progress) {
    double sum = 0;
    for (const auto& [event, condition] : conditions) {
        const auto found = progress.find(event);
        sum += getConditionCompletePercent(condition,
                                           found == progress.end() ? ConditionProgress{} : found->second);
    }
    // Divides by the number of conditions, not of records, so conditions without progress pull the
    // mean down.
    return mean(sum, conditions.size());
}

double QZAchievementsManager::getSequentialConditionsCompletePercent(
    const std::vector<AchievementConditions>& steps, const std::vector<ConditionsProgress>& progress) {
    return stepsPercent(steps, progress, &getConditionsCompletePercent);
}

double QZAchievementsManager::getAchievementCompletePercent(const Achievement& achievement) const {
    return achievementPercent(achievement, progressOf(achievement), &getConditionsCompletePercent);
}

double QZAchievementsManager::getPersistAchievementCompletePercent(const Achievement& achievement) const {
    return achievementPercent(achievement, progressOf(achievement), &persistingPercent);
}

void QZAchievementsManager::forceCompleteAchievement(const Achievement& achievement) {
    complete({&achievement});
}

void QZAchievementsManager::load() {
    for (std::size_t index = 0; index < config_.achievements.size(); ++index) {
        Achievement& achievement = config_.achievements[index];
        // Stored progress is keyed by this id. For achievements without one of their own,
        // inserting another ahead of them shifts the positions and hands them a neighbour's
        // progress.
        if (!achievement.id) achievement.id = std::to_string(index + 1);
        // Leaves an existing record untouched, which is what preserves the progress read from the
        // store.
        progress_.try_emplace(*achievement.id);
    }
}

void QZAchievementsManager::complete(const std::vector<const Achievement*>& achievements) {
    AchievementsEvent event{std::string(kAchievementsPhaseCompleted), this, {}, showBanner_};
    for (const Achievement* achievement : achievements) {
        // Flags are set for the whole group before the single dispatch, so a listener sees every
        // achievement of the event as completed.
        progressFor(*achievement).completed = true;
        analytics_.sendEventHit("QZ-Achievement", "Complete Achievement", *achievement->id);
        // The event carries copies, so a listener can keep an achievement without depending on the
        // manager's list.
        event.achievements.push_back(*achievement);
    }
    engine_.runtime.dispatch(kAchievementsEvent, event);
}

AchievementProgress& QZAchievementsManager::progressFor(const Achievement& achievement) {
    // Creates a blank record when there is none, unlike progressOf, which throws. References to
    // records stay valid while others are added, as the map does not move its elements.
    return progress_[achievement.id.value()];
}

}  // namespace qz
