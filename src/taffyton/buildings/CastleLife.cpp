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
    Machine::Definition life{.initialState = Idle};
    for (auto& [state, transitions] : table) {
        life.states[state] = {.onEnter = [this, state] { entered.dispatch(state); },
                              .onExit = [this, state] { left.dispatch(state); },
                              .transitionTable = std::move(transitions)};
    }
    return life;
}

}  // namespace taffyton
