#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/storage/ClockRecord.hpp"
#include "qzkivolibrary/storage/Save.hpp"

namespace qz {

class QZAsyncData;
class TableStore;

/// A clock is announced under its set's prefix followed by its key:
///
///     inline const qz::ClockSignal kBuildingClock{"Building", "update", "clock"};
///     listenUntilStop(kBuildingClock / key, [this](const qz::ClockRecord& clock) { ... });
using ClockSignal = Signal<void(const ClockRecord& clock, const std::string& key)>;

struct ClockSetConfig {
    std::string filename = "qzrealworldclocks.json";
    SignalPath notificationsPrefix{};
    /// Milliseconds between two ticks.
    double tickDelay = 1000;
    GameObjectNotifications gameObjectNotifications{};
    /// As in `QZAsyncDataConfig`.
    std::map<std::string, SignalPath> dataNotifications{};
    bool staticFields = false;
    /// The names that the set's clocks are given. A saved clock of another name is damage, and a name that
    /// damage changed would otherwise be a clock that nobody asks for, the one asked for gone. Any name will
    /// do when empty.
    std::function<bool(std::string_view)> isClockName{};
    /// The longest clock that the set is given, in seconds. A saved clock that ends before it starts, or
    /// further from its start than this, is damage.
    double longestClock = std::numeric_limits<double>::infinity();
};

/// A set of named wall-clock countdowns, saved in one file.
///
/// Starting restores and announces the saved clocks; stopping saves them and empties the set. Every change
/// but clearing is announced at once, before it is saved, and each tick announces every clock. Pausing the
/// game object pauses only the tick. An operation on a key without a clock does nothing.
///
/// The wall clock may be put back. So that no countdown then waits longer than its own length, a clock that
/// begins after now is moved back to begin now, when the set starts and at each `update`.
class QZRealWorldClocks final : public GameObject {
public:
    /// The name of the tick's timer.
    static constexpr std::string_view kUpdateTimer = "kUpdate";

    QZRealWorldClocks(const CoreContext& core, TableStore& store, ClockSetConfig config = {});
    ~QZRealWorldClocks() override;

    [[nodiscard]] const ClockSetConfig& config() const { return config_; }

    [[nodiscard]] ClockValues getValuesOf(const ClockRecord& clock) const { return clock.valuesAt(now()); }
    [[nodiscard]] static double clampElapsedFraction(double fraction);

    [[nodiscard]] std::optional<ClockRecord> getClock(std::string_view key) const;

    /// Starts a countdown of `delay` milliseconds.
    void setClock(const std::string& key, double delay, Save when = Save::Now);
    void setAbsoluteClock(const std::string& key, const ClockRecord& clock, Save when = Save::Now);
    void clearClock(const std::string& key);
    void clearAllClocks();

    /// Does nothing to a paused clock. The time defaults to now.
    void pauseClock(const std::string& key, std::optional<double> pauseTime = {}, Save when = Save::Now);
    /// Does nothing to a running clock. The time defaults to now.
    void resumeClock(const std::string& key, std::optional<double> resumeTime = {}, Save when = Save::Now);
    /// Multiplies the time before and after the anchor, which for a paused clock is always its pause time.
    void scaleClockRelativeTo(const std::string& key, double scale, double anchorTime, Save when = Save::Now);
    void scaleClock(const std::string& key, double scale, Save when = Save::Now);
    void translateClock(const std::string& key, double seconds, Save when = Save::Now);

    /// Saves the whole set.
    void saveClock();
    /// Announces every clock, once any that begins after now has been brought back to begin now.
    void update();
    /// Calls `update` every `tick` milliseconds, in place of the running tick.
    void startUpdateTask(double tick);

private:
    void onStart() override;
    void onStop() override;
    [[nodiscard]] double now() const;
    /// Moves each clock that begins (or was paused) after now back to now, with its length kept.
    void bringBackFromFuture();

    ClockSetConfig config_;
    std::unique_ptr<QZAsyncData> asyncData_;
};

}  // namespace qz
