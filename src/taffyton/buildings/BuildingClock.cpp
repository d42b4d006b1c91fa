/*
 * Passes a building's clock calls on to the shared set under its own key, and holds back the
 * writes once retired. Reading still works after that and shows whatever the key then holds.
 */
#include "taffyton/buildings/BuildingClock.hpp"

#include <cmath>

#include "qzkivolibrary/storage/QZRealWorldClocks.hpp"

namespace taffyton {

std::optional<qz::ClockValues> BuildingClock::values() const {
    const auto clock = clocks_.getClock(key_);
    if (!clock) return std::nullopt;
    return clocks_.getValuesOf(*clock);
}

std::optional<double> BuildingClock::hurryCost(const ClockData& data) const {
    if (!data.canHurry) return std::nullopt;
    const auto now = values();
    const double elapsed = now ? qz::QZRealWorldClocks::clampElapsedFraction(now->elapsedFraction) : 0;
    // A cost of 10 with a quarter elapsed leaves 7.5 and is rounded up to 8. Without a clock
    // nothing counts as elapsed, so the full cost is asked.
    return std::ceil(data.hurryCost * (1 - elapsed));
}

void BuildingClock::start(double time) {
    if (!retired_ && !clocks_.getClock(key_)) clocks_.setClock(key_, time);
}

void BuildingClock::set(const qz::ClockRecord& clock) {
    if (!retired_) clocks_.setAbsoluteClock(key_, clock);
}

void BuildingClock::restart(double time) {
    if (!retired_) clocks_.setClock(key_, time);
}

void BuildingClock::end() {
    if (!retired_) clocks_.setClock(key_, 0);
}

void BuildingClock::pause() {
    if (!retired_) clocks_.pauseClock(key_);
}

void BuildingClock::resume() {
    if (!retired_) clocks_.resumeClock(key_);
}

void BuildingClock::clear() {
    if (!retired_) clocks_.clearClock(key_);
}

void BuildingClock::follow(const qz::ClockRecord& clock,
                           // NOLINTNEXTLINE(performance-unnecessary-value-param): a callback may replace it
                           std::vector<ClockData::OnFraction> onFraction) const {
    if (retired_) return;
    // Read once, so a callback that changes the clock does not alter which others run. At 0.6 a
    // callback for 0.5 runs and one for 1 does not. Nothing marks a callback as done: the next
    // call runs it again.
    const double elapsed = clocks_.getValuesOf(clock).elapsedFraction;
    for (const auto& [fraction, callback] : onFraction) {
        if (fraction <= elapsed) callback();
    }
}

}  // namespace taffyton
