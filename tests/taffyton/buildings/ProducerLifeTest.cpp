/*
 * Checks the states a ride and a stand pass through from being built to earning, breaking and
 * being repaired. A table tries single inputs from chosen states, and a recorder turns the
 * reported steps into text so their order can be compared. A life must be begun before it is fed.
 */
#include "taffyton/buildings/ProducerLife.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace taffyton {
namespace {

using enum BuildingState;
using Input = ProducerLife::Input;
using Kind = ProducerLife::Kind;

/// A life that writes down what it reports, as "-left +entered $collected".
struct Recorded {
    // The initial state is given directly, so a test can start in the middle of a life without
    // feeding the inputs that lead there.
    Recorded(Kind kind, BuildingState initial) : life(kind, initial) {}

    // Returns the steps so far and leaves the string empty, so each check sees only what happened
    // since the last one.
    std::string take() { return std::exchange(steps, {}); }

    // Declared before the handles, whose initialisers listen to this life.
    ProducerLife life;
    std::string steps;
    // The callbacks capture this object's address, so a Recorded must stay where it was built and
    // not be copied or moved.
    engine::Handle entries =
        life.entered.listen([this](BuildingState s) { steps += " +" + std::string(nameOf(s)); });
    engine::Handle exits =
        life.left.listen([this](BuildingState s) { steps += " -" + std::string(nameOf(s)); });
    engine::Handle collections = life.collected.listen([this] { steps += " $"; });
};

// The kinds part in two places. A finished ride waits to be opened and is filled and started
// before it produces, while a finished stand goes straight to Idle and from there to
// WaitingCollection. Breaking counts only once a building is open: it is ignored in Build,
// Building and WaitingForOpen.
TEST(ProducerLife, EachKindTakesTheInputsOfItsStateAndNoOthers) {
    struct Case {
        Kind kind;
        BuildingState from;
        Input input;
        BuildingState to;  ///< `from` when the input is ignored
    };
    const Case cases[] = {
        {Kind::Ride, Build, Input::PlacedOnMap, Building},
        {Kind::Ride, Build, Input::BuildingBroke, Build},
        {Kind::Ride, Building, Input::BuildingComplete, WaitingForOpen},
        {Kind::Ride, Building, Input::BuildingBroke, Building},
        {Kind::Ride, WaitingForOpen, Input::ClaimedOpen, Idle},
        {Kind::Ride, WaitingForOpen, Input::BuildingBroke, WaitingForOpen},
        {Kind::Ride, Idle, Input::FillingComplete, WaitingForStart},
        {Kind::Ride, Idle, Input::ProductionCollected, Idle},
        {Kind::Ride, Idle, Input::BuildingBroke, Broken},
        {Kind::Ride, WaitingForStart, Input::StartedRide, Producing},
        {Kind::Ride, WaitingForStart, Input::BuildingBroke, Broken},
        {Kind::Ride, Producing, Input::ProductionComplete, WaitingCollection},
        {Kind::Ride, Producing, Input::ProductionCollected, Idle},
        {Kind::Ride, Producing, Input::BuildingBroke, Broken},
        {Kind::Ride, WaitingCollection, Input::ProductionCollected, Idle},
        {Kind::Ride, WaitingCollection, Input::BuildingBroke, Broken},
        {Kind::Ride, Broken, Input::BuildingFixed, Idle},
        {Kind::Ride, Broken, Input::ProductionCollected, Broken},
        {Kind::Stand, Build, Input::PlacedOnMap, Building},
        {Kind::Stand, Building, Input::BuildingComplete, Idle},
        {Kind::Stand, Building, Input::BuildingBroke, Building},
        {Kind::Stand, Idle, Input::ProductionComplete, WaitingCollection},
        {Kind::Stand, Idle, Input::ProductionCollected, Idle},
        {Kind::Stand, Idle, Input::FillingComplete, Idle},
        {Kind::Stand, Idle, Input::BuildingBroke, Broken},
        {Kind::Stand, WaitingCollection, Input::ProductionCollected, Idle},
        {Kind::Stand, WaitingCollection, Input::BuildingBroke, Broken},
        {Kind::Stand, Broken, Input::BuildingFixed, Idle},
    };
    // Each row gets a life of its own, placed directly in the row's state, so the rows do not
    // depend on each other.
    for (const auto& [kind, from, input, to] : cases) {
        ProducerLife life(kind, from);
        life.begin();
        life.feed(input);
        EXPECT_EQ(life.state(), to) << (kind == Kind::Ride ? "ride " : "stand ") << nameOf(from) << " "
                                    << static_cast<int>(input);
    }
}

// A state that does not belong to the kind is refused by the constructor, so a wrong state cannot
// get as far as begin().
TEST(ProducerLife, AStandHasNoStatesOfARide) {
    for (const BuildingState state : {WaitingForOpen, WaitingForStart, Producing, Upgrading}) {
        EXPECT_ANY_THROW(ProducerLife(Kind::Stand, state)) << nameOf(state);
    }
    // The claim of an upgrade is refused for a ride as well, not only for a stand.
    EXPECT_ANY_THROW(ProducerLife(Kind::Ride, WaitingUpgradeClaim));
}

TEST(ProducerLife, StepsAreReportedInOrderAndAnInputFedMeanwhileWaitsItsTurn) {
    Recorded ride(Kind::Ride, Producing);
    ride.life.begin();
    EXPECT_EQ(ride.take(), " +producing");

    // Collecting is accepted while the ride still produces and skips WaitingCollection. The
    // collection is reported between leaving and entering.
    ride.life.feed(Input::ProductionCollected);
    EXPECT_EQ(ride.take(), " -producing $ +idle");

    // Feeds an input from inside the entry callback, while the step into WaitingForStart is still
    // being reported.
    const engine::Handle breakOnEntry = ride.life.entered.listen([&](BuildingState state) {
        if (state == WaitingForStart) ride.life.feed(Input::BuildingBroke);
    });
    ride.life.feed(Input::FillingComplete);
    // The entry is reported in full before the break is handled, so listeners see a complete step
    // each time and never a state left that was not entered.
    EXPECT_EQ(ride.take(), " -idle +watingForStart -watingForStart +broken");
    // The listener above is still active but reacts only to WaitingForStart, so the repair ends in
    // Idle.
    ride.life.feed(Input::BuildingFixed);
    EXPECT_EQ(ride.take(), " -broken +idle");
}

}  // namespace
}  // namespace taffyton
