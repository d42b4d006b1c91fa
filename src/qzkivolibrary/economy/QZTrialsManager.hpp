#pragma once

#include <string>

#include "qzkivolibrary/storage/Save.hpp"

namespace engine {
class Engine;
}

namespace qz {

class QZCredits;
class QZSettingsFile;

struct TrialsParams {
    /// The setting that holds the time of the last refill.
    std::string key = "kTrialsManagerDefaultKey";
    /// The credit that holds the count.
    std::string trialsCredit;
    /// Added for each period; a negative amount drains the counter.
    double trialsForUpdate = 1;
    double maxTrials = 50;
    double minTrials = 0;
    /// The period, in seconds.
    double updateTime = 10;
};

/// A credit that refills over wall-clock time. It does so when asked to `check`, so time spent with the
/// application closed counts in full. Times are whole seconds.
class QZTrialsManager {
public:
    struct TimeCheck {
        /// Whether the wall clock has been put back before the last refill.
        bool isNegative = false;
        double distance = 0;
        /// Now minus the time of the last refill.
        double difference = 0;
    };

    QZTrialsManager(engine::Engine& engine, QZSettingsFile& settings, QZCredits& credits,
                    TrialsParams params);

    [[nodiscard]] const TrialsParams& params() const { return params_; }

    /// Starts the first period, unless one has been started before. Call it before anything else.
    void init();
    /// Applies the whole periods that have passed and starts a new one. A counter that cannot move starts a
    /// new period at every check, and so does a period that begins after now.
    void check(Save when = Save::Now);
    /// Applies that many periods, within the bounds.
    void update(double times = 1, Save when = Save::Now);
    /// With `shouldFix`, a period that starts in the future starts now instead.
    TimeCheck checkForNegativeTime(bool shouldFix = false);

    /// Seconds to the next refill; negative when it is overdue.
    [[nodiscard]] double timeToUpdate() const;
    [[nodiscard]] double getLastUpdateTime() const;

    [[nodiscard]] double getCurrentTrials() const;
    /// Ignores the bounds.
    void addCurrentTrials(double amount);
    [[nodiscard]] bool isMaxed() const { return params_.maxTrials <= getCurrentTrials(); }
    [[nodiscard]] bool isMin() const { return getCurrentTrials() <= params_.minTrials; }

    [[nodiscard]] double getMaxTrials() const { return params_.maxTrials; }
    void setMaxTrials(double maxTrials) { params_.maxTrials = maxTrials; }
    [[nodiscard]] double getTrialsForUpdate() const { return params_.trialsForUpdate; }
    void setTrialsForUpdate(double amount) { params_.trialsForUpdate = amount; }
    [[nodiscard]] double getUpdateTime() const { return params_.updateTime; }
    void setUpdateTime(double seconds) { params_.updateTime = seconds; }

    /// Seconds until the count reaches `target`, as if a period began now; infinite when it never will.
    [[nodiscard]] double timeToTrials(double target) const;
    [[nodiscard]] double timeToMinTrials() const { return timeToTrials(params_.minTrials); }
    [[nodiscard]] double timeToMaxTrials() const { return timeToTrials(params_.maxTrials); }
    [[nodiscard]] double timeToFullTrials() const { return timeToMaxTrials(); }

    /// The wall clock in whole seconds.
    [[nodiscard]] double now() const;
    /// Records `time` as the last refill.
    void startPeriod(double time, Save when);

private:
    [[nodiscard]] bool isAtBound() const;

    engine::Engine& engine_;
    QZSettingsFile& settings_;
    QZCredits& credits_;
    TrialsParams params_;
};

}  // namespace qz
