/*
 * Runs a ride as a chain of states: construction, opening, filling, start, production and
 * collection, then filling again. Entering a state saves it, sets what a tap does, describes the
 * progress panel and sees to the clock. Taps, clocks and finished work feed an input, and the
 * input leads to the next state. The clock is shared by all the states, so its handling at each
 * change matters: `startClock` goes on with one that exists, while `restartClock` begins anew.
 */
#include "taffyton/buildings/BuildingProductive.hpp"

#include <cmath>
#include <utility>

#include "taffyton/config/Catalog.hpp"
#include "taffyton/saves/SavedBuildings.hpp"

namespace taffyton {
namespace {

using State = BuildingState;

constexpr HudUpdate kEmptyAtOnce{.barValue = 0, .barTime = 0};

Progress fillingProgress(std::string_view message, ClockData clock) {
    return {.textureName = kFillingFill,
            .message = message,
            .clock = std::move(clock),
            .icon = ProgressIcon::Play,
            .actionMessage = "Let's\ngo!",
            .buttonBaseStyle = ProgressButtonBase::Yellow,
            .actionIconX = 35,
            .actionMessageX = 52};
}

}  // namespace

BuildingProductive::BuildingProductive(const BuildingEnv& env, int uniqueId, const SavedBuilding& record)
    : Producer(env, uniqueId, record, ProducerLife::Kind::Ride) {
    // Called here and not in the constructor of `Producer`, where virtual calls would not yet
    // reach this class's `enter`.
    begin();
}

void BuildingProductive::enter(BuildingState state) {
    switch (state) {
        case State::Building: return enterBuilding();
        case State::WaitingForOpen: return enterWaitingForOpen();
        case State::Idle: return enterIdle();
        case State::WaitingForStart: return enterWaitingForStart();
        case State::Producing: return enterProducing();
        case State::WaitingCollection: return awaitCollection("Ready to collect!");
        default: return;
    }
}

void BuildingProductive::enterBuilding() {
    // The worker is free as soon as the work ends, without waiting for the player to open the
    // ride. The input waits for the next frame, so the state does not change inside this callback.
    startConstruction(kEmptyAtOnce, [this](double /*endTime*/) {
        releaseWorker();
        feedNextFrame(Input::BuildingComplete);
    });
}

void BuildingProductive::enterWaitingForOpen() {
    saveState(State::WaitingForOpen);
    setPendingAction([this] { claimOpen(); });
    setProgress(Progress{
        .textureName = kConstructionFill, .message = "Ready to open!", .clock = {.key = clockKey()}});
    announce({.barValue = 1});
}

void BuildingProductive::claimOpen() {
    // A clock left over from the construction would be taken up by `enterIdle` as its filling
    // clock, so it has to go before the input is fed.
    clearClock();
    happened.dispatch(Happening::Opened);
    feed(Input::ClaimedOpen);
}

// After a repair the interrupted clock, whatever it was counting, serves as the filling clock.
void BuildingProductive::enterIdle() {
    const double fillingTime = config()->timeForFullOompies;
    saveState(State::Idle);
    setPendingAction({});
    // The callback at fraction 1 ends the filling: the full bar itself moves the ride on to
    // `WaitingForStart`.
    setProgress(
        fillingProgress("Filling ride", {.key = clockKey(),
                                         .time = fillingTime,
                                         .onFraction = {{1, [this] { feed(Input::FillingComplete); }}}}));
    announce(kEmptyAtOnce);
    startClock(fillingTime);
}

// Fills the ride at once by ending its clock now. With a clock from 100 to 160 and the time at
// 130, it becomes 130 to 130, which leaves nothing to wait for. Does nothing in other states,
// without a clock, or with one that has no end.
void BuildingProductive::finishFilling() {
    const auto clock = clockValues();
    if (state() != State::Idle || !clock || std::isinf(clock->endTime)) return;
    setClock({.startTime = clock->currentTime, .endTime = clock->currentTime});
}

void BuildingProductive::enterWaitingForStart() {
    saveState(State::WaitingForStart);
    setPendingAction([this] { startRide(); });
    setProgress(fillingProgress("Ready to start!", {.key = clockKey()}));
    announce({.barValue = 1});
    startClock(0);  // in place of a lost one, which would leave the panel's bar empty
}

// The run's clock is written before the state, so that a ride saved producing always has one: one without
// it has been collected (see `Producer::resumedState`).
void BuildingProductive::startRide() {
    restartClock(config()->productionTime());
    feed(Input::StartedRide);
}

void BuildingProductive::enterProducing() {
    happened.dispatch(Happening::Started);
    saveState(State::Producing);
    startProduction(kEmptyAtOnce);
    // After `startRide` the clock is already running and simply goes on.
    startClock(config()->productionTime());
}

BuildingLook BuildingProductive::look() const {
    BuildingLook look = Producer::look();
    // Overrides the base look: the rig turns only during production, and three of the waiting
    // states put up a balloon of their own.
    look.idle = state() == State::Producing ? IdleAnimation::Looping : IdleAnimation::Never;
    if (state() == State::WaitingForOpen) look.balloon = balloonIcon::kAlert;
    if (state() == State::Idle) look.balloon = balloonIcon::kTime;
    if (state() == State::WaitingForStart) look.balloon = balloonIcon::kPlay;
    return look;
}

}  // namespace taffyton
