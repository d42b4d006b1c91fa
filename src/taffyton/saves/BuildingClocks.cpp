/*
 * Spreads the buildings' clocks over several saved sets and drives them all from one timer. The
 * constructor starts each set and stops its own timer, then gives the first set a faster one that
 * updates the sets in turn. Sets are handed out by index or in rotation, while clearing goes
 * through all of them.
 */
#include "taffyton/saves/BuildingClocks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <utility>

namespace taffyton {
namespace {

constexpr double kTickDelay = 1000;

/// The castle's, or a building's by its unique id.
bool isBuildingClockName(std::string_view name) {
    constexpr std::string_view kBuilding = "productive-";
    if (name == "central") return true;
    // "productive-12" passes; "productive-", "productive-07" and "productive-1a" do not. The bare
    // prefix is turned away here because `front` below needs a character.
    if (!name.starts_with(kBuilding) || name.size() == kBuilding.size()) return false;
    const std::string_view id = name.substr(kBuilding.size());
    return id.front() != '0' && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

BuildingClocks::BuildingClocks(const qz::CoreContext& core, qz::TableStore& store, double longestClock)
    : store_(store) {
    constexpr auto kTimer = qz::QZRealWorldClocks::kUpdateTimer;
    int number = 0;
    for (auto& set : sets_) {
        set = std::make_shared<qz::QZRealWorldClocks>(
            core, store,
            qz::ClockSetConfig{.filename = fmt::format("buildingClocks{}.json", ++number),
                               .notificationsPrefix = kBuildingClock.path(),
                               .tickDelay = kTickDelay,
                               .isClockName = isBuildingClockName,
                               .longestClock = longestClock});
        set->gameObject_start();
        set->stopTimer(kTimer);
    }
    const auto tickNext = [this] {
        sets_.at(std::exchange(nextToTick_, (nextToTick_ + 1) % kSetCount))->update();
    };
    // 1000 / 4 gives a tick every 250, so each set still comes round once in 1000. Stopping this
    // timer on the first set would halt all four.
    sets_.front()->startTimer(kTimer, kTickDelay / kSetCount, tickNext, qz::kEndless);
}

BuildingClocks::Choice BuildingClocks::get(std::optional<int> clockManagerIndex) {
    const int index = clockManagerIndex.value_or(index_);
    // An explicit index moves the rotation too: after 3 comes 4, and after 4 comes 4 % 4 + 1 = 1.
    // Outside 1 to 4, `at` throws.
    index_ = index % kSetCount + 1;
    return {*sets_.at(static_cast<std::size_t>(index - 1)), index};
}

void BuildingClocks::clearAll() {
    for (const auto& set : sets_) set->clearAllClocks();
}

void BuildingClocks::clearEverywhere(const std::string& key) {
    for (const auto& set : sets_) set->clearClock(key);
}

}  // namespace taffyton
