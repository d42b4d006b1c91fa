/*
 * Runs a stand through construction, production and collection. Production begins by itself, and
 * its first run is dated back to the end of the construction, which `builtAt_` carries from one
 * state to the next.
 */
#include "taffyton/buildings/BuildingProductiveLite.hpp"

#include <utility>

#include "taffyton/config/Catalog.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {

BuildingProductiveLite::BuildingProductiveLite(const BuildingEnv& env, int uniqueId,
                                               const SavedBuilding& record)
    : Producer(env, uniqueId, record, ProducerLife::Kind::Stand) {
    begin();
}

void BuildingProductiveLite::enter(BuildingState state) {
    switch (state) {
        case BuildingState::Building: return enterBuilding();
        case BuildingState::Idle: return enterIdle();
        case BuildingState::WaitingCollection: return awaitCollection("Full!");
        default: return;
    }
}

void BuildingProductiveLite::leave(BuildingState state) {
    // Done on leaving the state, so the worker is freed and `Built` is announced before the next
    // state is entered.
    if (state == BuildingState::Building) exitBuilding();
}

void BuildingProductiveLite::enterBuilding() {
    startConstruction({.barValue = 0}, [this](double endTime) {
        // Has to be stored before the input is fed, because `enterIdle` reads it.
        builtAt_ = endTime;
        feedNextFrame(Input::BuildingComplete);
    });
}

void BuildingProductiveLite::exitBuilding() {
    releaseWorker();
    happened.dispatch(Happening::Built);
}

void BuildingProductiveLite::enterIdle() {
    // The state goes first: saved as under construction without that clock, it would be built all over again.
    saveState(BuildingState::Idle);
    startProduction({.barValue = 0});
    const double productionTime = config()->productionTime();
    // The exchange empties `builtAt_`, so only the first run uses it. Production times are in
    // milliseconds and clocks in seconds: built at 1000 with a time of 60000, the run ends at
    // 1060, even if the player returns at 1500. Later runs start from now.
    if (const auto start = std::exchange(builtAt_, std::nullopt)) {
        setClock({.startTime = *start, .endTime = *start + productionTime / 1000});
    } else {
        startClock(productionTime);
    }
}

BuildingLook BuildingProductiveLite::look() const {
    BuildingLook look = Producer::look();
    look.idle = look.broken || look.constructionSite ? IdleAnimation::Never : IdleAnimation::Once;
    return look;
}

}  // namespace taffyton
