#pragma once

#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RuntimeEvents.hpp"

namespace qz {

class QZPlayerLevelManager;
class QZSettingsFile;

/// How the width of a level grows from the width of the level below it.
enum class ProgressionType { Geometric, Linear, Constant, Tabled };

/// "kGeometricProgression" and the others; nothing for another text.
[[nodiscard]] std::optional<ProgressionType> progressionTypeNamed(std::string_view name);
[[nodiscard]] std::string_view nameOf(ProgressionType type);

inline constexpr double kUnbounded = std::numeric_limits<double>::infinity();

struct ExperienceProgression {
    ProgressionType type = ProgressionType::Geometric;
    double base = 1.32;
    /// The widest a geometric or linear level grows.
    double ceiling = kUnbounded;
    /// By level: the width of the level below it. A level without an entry is as wide as the one before.
    std::map<int, double> progressionTable{};

    bool operator==(const ExperienceProgression&) const = default;
};

struct PlayerLevelConfig {
    /// Of the settings store.
    std::string key = "QZPlayerLevelManager";
    int initialLevel = 1;
    int minLevel = 0;
    double maxLevel = kUnbounded;
    /// The experience of a new player, and where `initialLevel` begins.
    double initialExperience = 0;
    /// Where `initialLevel` + 1 begins.
    double initialExperienceToLevelUp = 1500;
    ExperienceProgression experienceProgression{};

    bool operator==(const PlayerLevelConfig&) const = default;
};

/// The saved record. Experience is cumulative: it is never reset at a level-up.
struct PlayerLevelRecord {
    int currentLevel = 1;
    double currentExperience = 0;
    /// Gained since the current level was reached.
    double currentExperienceDelta = 0;
    /// The width of the current level.
    double experienceDeltaToLevelUp = 0;
    /// By level: the experience at which it begins, as far as it has been worked out.
    std::map<int, double> experienceForLevel{};
    /// The configuration in force.
    PlayerLevelConfig config{};
};

struct PlayerLevelEvent {
    /// "levelIncrease", "experienceIncrease" or a caller's own.
    std::string phase;
    const QZPlayerLevelManager* target = nullptr;
    int currentLevel = 0;
    double currentExperience = 0;
    double currentExperienceDelta = 0;
    double experienceDeltaToLevelUp = 0;
    double experienceToLevelUp = 0;
    /// With "experienceIncrease": what the step that sent it added.
    std::optional<double> increasedExperience{};
};

inline const engine::RuntimeEvent<PlayerLevelEvent> kPlayerLevelEvent{"playerLevel"};
inline constexpr std::string_view kPhaseLevelIncrease = "levelIncrease";
inline constexpr std::string_view kPhaseExperienceIncrease = "experienceIncrease";

/// One player's level and cumulative experience, under a key of the settings store. The experience at which
/// each level begins is worked out on demand and kept with the record. Each level gained and each gain is
/// told as the runtime event "playerLevel", after the record is written.
class QZPlayerLevelManager {
public:
    /// Continues the stored record, or starts a fresh one and writes it. A damaged record is reported and
    /// replaced by a fresh one.
    QZPlayerLevelManager(engine::RuntimeEvents& events, QZSettingsFile& settings,
                         PlayerLevelConfig config = {});

    [[nodiscard]] const PlayerLevelRecord& record() const { return record_; }

    [[nodiscard]] int getLevel() const { return record_.currentLevel; }
    /// Outside the bounds it does nothing; the experience stays and no event is sent.
    void setLevel(int level);
    void increaseLevel();
    /// The experience at which `level` begins, worked out from `fromLevel` when it is not yet known.
    double getExperienceForLevel(int level, std::optional<int> fromLevel = std::nullopt);
    [[nodiscard]] double calculateExperienceForLevel(int level, std::optional<int> fromLevel = std::nullopt);
    double getExperienceToLevelUp();
    [[nodiscard]] double getExperienceDeltaToLevelUp() const { return record_.experienceDeltaToLevelUp; }
    [[nodiscard]] double getCurrentExperience() const { return record_.currentExperience; }
    [[nodiscard]] double getExperienceDelta() const { return record_.currentExperienceDelta; }
    /// Levels up as often as the experience reaches, in one write. At the highest level the experience is
    /// kept.
    void setCurrentExperience(double experience, std::optional<double> experienceDelta = std::nullopt);
    /// A gain below 0 does nothing.
    void increaseExperience(double experienceGain);
    [[nodiscard]] bool isMaxed() const { return record_.currentLevel >= record_.config.maxLevel; }
    /// Starts a fresh record from the configuration in force, writes it and answers the old one. No event.
    PlayerLevelRecord reset();

    void dispatchLevelManagerEvent(std::string_view phase, std::optional<double> increasedExperience = {});
    void dispatchLevelUpEvent() { dispatchLevelManagerEvent(kPhaseLevelIncrease); }
    void dispatchExperienceChangedEvent(std::optional<double> increasedExperience) {
        dispatchLevelManagerEvent(kPhaseExperienceIncrease, increasedExperience);
    }

private:
    [[nodiscard]] double step(int level, double previousIncrement) const;
    [[nodiscard]] PlayerLevelEvent event(std::string_view phase, std::optional<double> increasedExperience);
    /// Raises the level and answers the event to send, or nothing when the level cannot rise.
    std::optional<PlayerLevelEvent> raiseLevel();
    void write();
    void send(const std::vector<PlayerLevelEvent>& events);

    engine::RuntimeEvents& events_;
    QZSettingsFile& settings_;
    PlayerLevelRecord record_;
    /// Set while one change collects its writes into one.
    bool deferWrites_ = false;
};

}  // namespace qz
