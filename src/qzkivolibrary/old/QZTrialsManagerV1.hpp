#pragma once

#include <optional>
#include <string>

#include "qzkivolibrary/economy/QZTrialsManager.hpp"

namespace engine {
class Engine;
}

namespace qz {
class QZCredits;
class QZSettingsFile;
}  // namespace qz

namespace qz::old::v1 {

struct TrialsParams {
    /// The credit that holds the count.
    std::string trialsCredit;
    double trialsForUpdate = 1;
    double maxTrials = 50;
    /// The period, in seconds.
    double updateTime = 10;
};

/// The first trials counter: one per program, under a fixed key. A counter at its maximum keeps its period
/// running, so the periods that pass while it is full are spent without effect. It never takes credits away
/// from a count above the maximum, and knows no minimum.
class QZTrialsManager {
public:
    static constexpr std::string_view kKey = "kTrialsManagerKey";

    QZTrialsManager(engine::Engine& engine, QZSettingsFile& settings, QZCredits& credits);

    /// Replaces the settings, and starts the first period unless one has been started before. Call it first
    /// in every run.
    void init(TrialsParams params = {});
    /// Applies the whole periods that have passed, and saves the time of this refill at once.
    void check();
    /// Adds `multipleUpdates` periods' worth, up to the maximum.
    void update(double multipleUpdates = 1);
    /// Seconds to the next refill; 0 or negative when a check would refill.
    [[nodiscard]] double timeToUpdate() const { return current().timeToUpdate(); }
    [[nodiscard]] bool isMaxed() const { return current().isMaxed(); }
    /// Infinite when the counter does not grow.
    [[nodiscard]] double timeToFullTrials() const;

    /// Valid after `init`.
    [[nodiscard]] const TrialsParams& params() const;

private:
    [[nodiscard]] const qz::QZTrialsManager& current() const;
    [[nodiscard]] qz::QZTrialsManager& current();

    engine::Engine& engine_;
    QZSettingsFile& settings_;
    QZCredits& credits_;
    TrialsParams params_;
    std::optional<qz::QZTrialsManager> current_;
};

}  // namespace qz::old::v1
