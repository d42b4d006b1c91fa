#pragma once

#include <optional>
#include <string>
#include <vector>

#include "qzkivolibrary/storage/ClockRecord.hpp"
#include "taffyton/buildings/Progress.hpp"

namespace qz {
class QZRealWorldClocks;
}

namespace taffyton {

/// A building's clock: one key in one set of clocks. It knows nothing of the building's states; they say what
/// the clock counts (`ClockData`), and it tells them when a share of it has run.
class BuildingClock {
public:
    BuildingClock(qz::QZRealWorldClocks& clocks, std::string key) : clocks_(clocks), key_(std::move(key)) {}

    [[nodiscard]] qz::QZRealWorldClocks& clocks() const { return clocks_; }
    [[nodiscard]] const std::string& key() const { return key_; }
    /// Nothing while there is no clock under the key.
    [[nodiscard]] std::optional<qz::ClockValues> values() const;
    /// The gems that ending the clock costs now: the share of `data.hurryCost` that is left, rounded up.
    /// Nothing when it cannot be hurried.
    [[nodiscard]] std::optional<double> hurryCost(const ClockData& data) const;

    /// Starts it, unless there is one: a clock that was restored or resumed goes on.
    void start(double time);
    void set(const qz::ClockRecord& clock);
    /// Starts it anew, over any clock there is, in one write.
    void restart(double time);
    /// Ends it now.
    void end();
    void pause();
    void resume();
    void clear();
    /// From now on it writes nothing: the key has become another park's.
    void retire() { retired_ = true; }

    /// Runs, in their order, the callbacks of `onFraction` whose share `clock` has reached. It takes a copy,
    /// since a callback may replace the progress that the list came from.
    void follow(const qz::ClockRecord& clock, std::vector<ClockData::OnFraction> onFraction) const;

private:
    qz::QZRealWorldClocks& clocks_;
    std::string key_;
    bool retired_ = false;
};

}  // namespace taffyton
