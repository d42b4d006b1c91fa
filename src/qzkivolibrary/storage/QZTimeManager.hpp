#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace qz {

/// What the offline-time manager keeps between runs. Times are whole wall-clock seconds.
struct OfflineTimeRecord {
    std::optional<double> latestTimeEver;       ///< the latest time seen
    std::optional<double> timeTravelLastFixed;  ///< when a clock put back was last handled
};

class QZTimeManager;

struct TimeManagerParams {
    /// Used only when both are given; by default the record is a logical file of `store`.
    struct Persistence {
        std::function<OfflineTimeRecord(QZTimeManager&)> load{};
        std::function<void(QZTimeManager&, const OfflineTimeRecord&)> save{};
    };

    Persistence persistance{};
    Location file{"QZTimeManager.json"};
    std::function<void(QZTimeManager&, double seconds)> onTimePassed{};
    std::function<void(QZTimeManager&)> onTimeTravel{};
    /// Answers the time to record after the clock was put back; the current time by default.
    std::function<double(QZTimeManager&, double futureTime)> fixTimeAfterTimeTravel{};
};

/// Measures the wall-clock time that passed while the application was closed or suspended, and notices a
/// clock that was put back. It reports to its owner when it starts and whenever the application comes back.
class QZTimeManager final : public GameObject {
public:
    QZTimeManager(const CoreContext& core, TableStore& store, TimeManagerParams params = {});

    /// Records now, unless a later time is recorded.
    void saveCurrentTime();
    /// Reports the time passed since the recorded time, or a clock put back, once.
    void calculateOfflineTime();

    [[nodiscard]] OfflineTimeRecord loadData();
    void saveData(const OfflineTimeRecord& record);

private:
    void onStart() override;
    void onPause() override;
    void onResume() override;
    void onStop() override;

    [[nodiscard]] double now() const;

    TableStore& store_;
    TimeManagerParams params_;
    engine::Handle applicationListener_;
};

}  // namespace qz
