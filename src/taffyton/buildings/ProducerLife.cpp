/*
 * Builds the table of moves for a ride or a stand and hands it to the state machine together with
 * `entered` and `left`, through which the machine reports its steps.
 */
#include "taffyton/buildings/ProducerLife.hpp"

#include <map>
#include <utility>
#include <vector>

namespace taffyton {

// `definition` may refer to the events here because they are declared before `machine_` and so
// already exist.
ProducerLife::ProducerLife(Kind kind, BuildingState initialState, const engine::Object* owner)
    : machine_(definition(kind, initialState), owner) {}

ProducerLife::Machine::Definition ProducerLife::definition(Kind kind, BuildingState initialState) {
    using enum BuildingState;
    const Machine::Transition breakdown{Input::BuildingBroke, Broken};
    const Machine::Transition collection{Input::ProductionCollected, Idle, [this] { collected.dispatch(); }};

    std::map<BuildingState, std::vector<Machine::Transition>> table{
        {Build, {{Input::PlacedOnMap, Building}}},
        {Broken, {{Input::BuildingFixed, Idle}}},
    };
    if (kind == Kind::Ride) {
        table[Building] = {{Input::BuildingComplete, WaitingForOpen}};
        table[WaitingForOpen] = {{Input::ClaimedOpen, Idle}};
        table[Idle] = {{Input::FillingComplete, WaitingForStart}, breakdown};
        table[WaitingForStart] = {{Input::StartedRide, Producing}, breakdown};
        // A run can be collected straight from `Producing`, without passing through
        // `WaitingCollection`.
        table[Producing] = {{Input::ProductionComplete, WaitingCollection}, collection, breakdown};
    } else {
        table[Building] = {{Input::BuildingComplete, Idle}};
        // A stand never enters `Producing`: its run completes from `Idle`, and collecting there
        // leads from `Idle` back to `Idle`.
        table[Idle] = {{Input::ProductionComplete, WaitingCollection}, collection, breakdown};
    }
    table[WaitingCollection] = {collection, breakdown};

    return Machine::reporting(initialState, std::move(table), entered, left);
}

}  // namespace taffyton
