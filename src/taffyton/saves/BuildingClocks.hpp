#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"

namespace taffyton {

/// Followed by the clock's key. Each clock is announced once a second, and whenever it is written.
inline const qz::ClockSignal kBuildingClock{"Building", "update", "clock"};

/// The four saved sets that hold the clocks of all buildings. They tick in turn, a quarter of a second apart,
/// which spreads the park's work over the second.
class BuildingClocks {
public:
    static constexpr int kSetCount = 4;

    struct Choice {
        qz::QZRealWorldClocks& clocks;
        int index;  ///< from 1
    };

    /// `longestClock`, in seconds, is the longest that a building's clock is set to.
    BuildingClocks(const qz::CoreContext& core, qz::TableStore& store, double longestClock);

    /// The set with that index or, without one, the set after the last that was handed out.
    [[nodiscard]] Choice get(std::optional<int> clockManagerIndex = {});

    void clearAll();
    /// Clears the clock of that key in every set.
    void clearEverywhere(const std::string& key);

    /// Holds the writes of the store that the clocks are kept in, as `qz::TableStore::holdWrites` does. The
    /// credits are kept there too, so that a run's cleared clock and its coins reach the disk as one write.
    [[nodiscard]] qz::TableStore::HeldWrites holdWrites() { return store_.holdWrites(); }

private:
    qz::TableStore& store_;
    std::array<std::shared_ptr<qz::QZRealWorldClocks>, kSetCount> sets_;
    int index_ = 1;
    std::size_t nextToTick_ = 0;
};

}  // namespace taffyton
