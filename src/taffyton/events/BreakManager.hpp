#pragma once

#include <memory>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"

namespace qz {
class QZSettingsFile;
class TableStore;
}  // namespace qz

namespace taffyton {

struct BreakTuning;
class Park;
class Producer;

/// Keeps one breakdown of a ride or stand due on a wall-clock countdown, so that it can also fall due while
/// the game is closed. The next is scheduled only once the broken building has been repaired.
class BreakManager final : public qz::GameObject {
public:
    static constexpr std::string_view kClockName = "GameEventBreakClock";
    static constexpr std::string_view kClockFileName = "gameeventbreakclock.json";
    static constexpr std::string_view kScheduledKey = "breakScheduled";

    /// Starts: restores the countdown and its victim, or schedules one. Build it once the park stands.
    /// `clockFiles` keeps the countdown; `settings`, the kind of its victim.
    BreakManager(const qz::CoreContext& core, const Park& park, qz::TableStore& clockFiles,
                 qz::QZSettingsFile& settings, const BreakTuning& tuning);
    ~BreakManager() override;

    /// The building that is to break, if it is known and still stands.
    [[nodiscard]] std::shared_ptr<Producer> buildingToBreak() const { return buildingToBreak_.lock(); }
    [[nodiscard]] qz::QZRealWorldClocks& realWorldClock() const { return *realWorldClock_; }

    /// The new park stands after a reboot: schedules a breakdown among its buildings.
    void parkReplaced();

private:
    void onStart() override;
    void schedule();
    void scheduleNew();
    void restore();
    void retryIn(double time);
    void checkClock(const qz::ClockRecord& record);
    void clearClock();

    const qz::CoreContext& core_;
    const Park& park_;
    qz::QZSettingsFile& settings_;
    const BreakTuning& tuning_;
    std::shared_ptr<qz::QZRealWorldClocks> realWorldClock_;
    std::weak_ptr<Producer> buildingToBreak_;
    bool awaitingNewPark_ = false;
};

}  // namespace taffyton
