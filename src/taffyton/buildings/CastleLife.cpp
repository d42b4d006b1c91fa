/*
 * Sets up a loop of three states, each taking one input, so no upgrade is claimed before it is
 * complete.
 */
#include "taffyton/buildings/CastleLife.hpp"

#include <map>
#include <utility>
#include <vector>

namespace taffyton {

CastleLife::CastleLife(const engine::Object* owner) : machine_(definition(), owner) {}

CastleLife::Machine::Definition CastleLife::definition() {
    using enum BuildingState;
    std::map<BuildingState, std::vector<Machine::Transition>> table{
        {Idle, {{Input::Upgrade, Upgrading}}},
        {Upgrading, {{Input::UpgradeComplete, WaitingUpgradeClaim}}},
        {WaitingUpgradeClaim, {{Input::UpgradeClaimed, Idle}}},
    };
    // Both events are used while `machine_` is initialised, so they must stay declared above it.
    return Machine::reporting(Idle, std::move(table), entered, left);
}

}  // namespace taffyton
