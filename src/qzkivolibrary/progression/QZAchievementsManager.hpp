#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/base/RuntimeEvents.hpp"
#include "qzkivolibrary/storage/SaveOnLeaving.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

class AnalyticsSink;
class QZAchievementsManager;
class QZSettingsFile;

/// A goal or an event's value: a number for the ordering comparisons and for percentages, a number or a text
/// for the two equality comparisons.
using AchievementValue = std::variant<double, std::string>;

enum class EvalFunc { Equal, NotEqual, Greater, GreaterOrEqual, Lower, LowerOrEqual };

/// "evalEqual" and the others; nothing for another text.
[[nodiscard]] std::optional<EvalFunc> evalFuncNamed(std::string_view name);

struct AchievementCondition {
    AchievementValue value = 0.0;
    EvalFunc evalFunc = EvalFunc::GreaterOrEqual;
    /// The values of all the events are summed, and the sum is compared.
    bool cumulative = false;
    /// Its progress survives the clean at each start and when a sequence breaks.
    bool persists = false;
};

/// By event name.
using AchievementConditions = std::map<std::string, AchievementCondition, std::less<>>;

/// What a banner shows. The texts are localisation keys.
struct AchievementInfo {
    std::optional<std::string> title{};
    std::map<std::string, std::string, std::less<>> titleOptions{};
    std::optional<std::string> description{};
    std::map<std::string, std::string, std::less<>> descriptionOptions{};
    /// A frame of the banner's sheet.
    std::optional<std::string> image{};
};

struct Achievement {
    /// Unique in the list; its position from 1 when absent.
    std::optional<std::string> id{};
    int level = 0;
    /// All complete at the same time.
    std::optional<AchievementConditions> conditions{};
    /// Completed one after another.
    std::optional<std::vector<AchievementConditions>> sequentialConditions{};
    AchievementInfo info{};
    /// Of the game network.
    std::optional<std::string> achievementID{};
    /// Of the social network.
    std::optional<std::string> facebookURL{};
};

struct ConditionProgress {
    /// The sum of a cumulative condition.
    std::optional<double> accumulatedValue{};
    /// The latest value of any other.
    std::optional<AchievementValue> lastValue{};
    /// Of the latest comparison.
    bool completed = false;
};

using ConditionsProgress = std::map<std::string, ConditionProgress, std::less<>>;

struct AchievementProgress {
    bool completed = false;
    /// Once it has been current.
    bool open = false;
    ConditionsProgress conditions{};
    std::vector<ConditionsProgress> sequentialConditions{};
};

struct AchievementsConfig {
    /// In the order the game ranks them.
    std::vector<Achievement> achievements{};
    Location json{"QZAchievementsManagerFile.json"};
    std::string currentLevelKey = "QZAchievementsManagerCurrentLevel";
    /// How many uncompleted achievements of the level collect progress at once; without it, none does.
    std::optional<int> achievementsBufferSize{};
};

struct AchievementsEvent {
    /// "completed" or "levelup".
    std::string phase;
    const QZAchievementsManager* target = nullptr;
    /// With "completed": those completed together, in the order they were found.
    std::vector<Achievement> achievements{};
    std::optional<bool> showBanner{};
};

inline const engine::RuntimeEvent<AchievementsEvent> kAchievementsEvent{"achievements"};
inline constexpr std::string_view kAchievementsPhaseCompleted = "completed";
inline constexpr std::string_view kAchievementsPhaseLevelUp = "levelup";

/// Achievements completed by conditions on named game events, grouped into levels. Only a window of the
/// current level's uncompleted achievements collects progress. The progress is kept in a file of the table
/// store, written at start, on `save`, on `reset` and when the application is suspended or exits; the level
/// is kept in the settings store.
class QZAchievementsManager {
public:
    QZAchievementsManager(engine::Engine& engine, TableStore& store, QZSettingsFile& settings,
                          AnalyticsSink& analytics, AchievementsConfig config);

    [[nodiscard]] const AchievementsConfig& config() const { return config_; }
    [[nodiscard]] const std::vector<Achievement>& loadedAchievements() const { return config_.achievements; }
    [[nodiscard]] const std::map<std::string, AchievementProgress, std::less<>>& savedAchievementsInfo()
        const {
        return progress_;
    }
    /// Of an achievement of the list.
    [[nodiscard]] const AchievementProgress& progressOf(const Achievement& achievement) const;
    [[nodiscard]] int totalLevels() const { return totalLevels_; }
    [[nodiscard]] bool showBanner() const { return showBanner_; }
    void setShowBanner(bool flag) { showBanner_ = flag; }

    /// Updates the current achievements that wait for this event and completes those that are then met. It
    /// saves nothing, refills nothing and raises no level.
    void postEvent(std::string_view event, const AchievementValue& value);
    void save();
    /// Forgets all progress and returns to level 0.
    void reset();
    /// Wipes the progress of every condition that does not persist.
    void clean();

    /// Stores 0 when nothing is stored.
    int getCurrentLevel();
    void setCurrentLevel(int level);
    /// Raises the level by one when every achievement of it is completed; a level without any is never left.
    void updateLevel();

    [[nodiscard]] std::vector<const Achievement*> getAchievementsForLevel(int level) const;
    /// Rebuilt when nothing is cached or on `reload`.
    const std::vector<const Achievement*>& getCurrentAchievements(bool reload = false);
    [[nodiscard]] std::vector<const Achievement*> getCurrentCompletedAchievements() const;
    void updateCurrentAchievements() { getCurrentAchievements(true); }

    [[nodiscard]] static double getConditionCompletePercent(const AchievementCondition& condition,
                                                            const ConditionProgress& progress);
    [[nodiscard]] static double getConditionsCompletePercent(const AchievementConditions& conditions,
                                                             const ConditionsProgress& progress);
    [[nodiscard]] static double getSequentialConditionsCompletePercent(
        const std::vector<AchievementConditions>& steps, const std::vector<ConditionsProgress>& progress);
    [[nodiscard]] double getAchievementCompletePercent(const Achievement& achievement) const;
    /// Counts only the progress of conditions that persist; each step weighs the same.
    [[nodiscard]] double getPersistAchievementCompletePercent(const Achievement& achievement) const;

    /// Completes it at once, whatever its conditions. Nothing is saved.
    void forceCompleteAchievement(const Achievement& achievement);

private:
    void load();
    void complete(const std::vector<const Achievement*>& achievements);
    AchievementProgress& progressFor(const Achievement& achievement);

    engine::Engine& engine_;
    TableStore& store_;
    QZSettingsFile& settings_;
    AnalyticsSink& analytics_;
    AchievementsConfig config_;
    std::map<std::string, AchievementProgress, std::less<>> progress_;
    std::optional<std::vector<const Achievement*>> current_;
    std::map<std::string, std::vector<const Achievement*>, std::less<>> eventsLookupTable_;
    int currentLevel_ = 0;
    int totalLevels_ = 0;
    bool showBanner_ = false;
    SaveOnLeaving saveBeforeExit_;
};

}  // namespace qz
