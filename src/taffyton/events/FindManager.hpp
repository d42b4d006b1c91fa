#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "taffyton/config/Credits.hpp"

namespace qz {
class QZSettingsFile;
class TableStore;
}  // namespace qz

namespace taffyton {

class Catalog;
struct FindTuning;
class Park;

/// A child in the park looks for a ride or stand of a kind, and pays for being shown one.
struct FindEventRecord {
    std::string character;  ///< the figure's picture: "mapevent_kid1" or "mapevent_kid2"
    Amount rewardData;
    std::string productiveType;  ///< the catalog id of the kind that is wanted
};

/// Makes a find some minutes after the last one ended, once the park has a ride or stand, and announces it
/// every second for as long as a building of its kind stands. Every few finds pay gems.
class FindManager final : public qz::GameObject {
public:
    static constexpr std::string_view kFileName = "findevent.json";
    static constexpr std::string_view kClockName = "GameEventFindClock";
    static constexpr std::string_view kClockFileName = "gameeventfindclock.json";
    static constexpr std::string_view kCounterKey = "FindManagerCounter";

    /// Reads the queue, starts the clock, setting it if there is neither a clock nor a find, and starts.
    /// `files` keeps the queue, `clockFiles` the clock and `settings` the count of finds.
    FindManager(const qz::CoreContext& core, const Park& park, qz::TableStore& files,
                qz::TableStore& clockFiles, qz::QZSettingsFile& settings, const Catalog& catalog,
                const FindTuning& tuning);
    ~FindManager() override;

    /// Announces the head of the queue with a building that answers it. Also while stopped.
    void update();
    [[nodiscard]] const std::vector<FindEventRecord>& currentEvents() const { return currentEvents_; }
    /// Keeps ticking while the manager is stopped.
    [[nodiscard]] qz::QZRealWorldClocks& clock() const { return *clock_; }

private:
    void onStart() override;
    void tick(const qz::ClockRecord& record);
    void makeRecord(std::string productiveType);
    [[nodiscard]] Amount nextReward();
    void cleared();
    void restartClock();
    void read();
    void save();

    const qz::CoreContext& core_;
    const Park& park_;
    qz::TableStore& files_;
    qz::QZSettingsFile& settings_;
    const Catalog& catalog_;
    const FindTuning& tuning_;
    std::vector<FindEventRecord> currentEvents_;
    std::shared_ptr<qz::QZRealWorldClocks> clock_;
    engine::Handle clockListener_;
};

}  // namespace taffyton
