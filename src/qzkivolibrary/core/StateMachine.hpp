#pragma once

#include "engine/base/Event.hpp"
#include "engine/base/Object.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/Callback.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace qz {

/// A table-driven state machine. `Parameters` travel with an input to each action of its transition;
/// an action that has no use for them takes no arguments.
///
///     machine_({.initialState = State::Idle,
///               .states = {{State::Idle, {.onEnter = [this] { rest(); },
///                                         .transitionTable = {{Input::Start, State::Running}}}},
///                          {State::Running, {.transitionTable = {{Input::Stop, State::Idle, [this] { pay();
///                          }}}}}}},
///              this)
///
/// An action's exception reaches whoever fed the input; the inputs still waiting are dropped, and the
/// machine goes on accepting new ones.
template <class State, class Input, class Parameters = std::monostate>
class StateMachine {
public:
    using Action = Callback<const Parameters&>;
    using TransitionAction = Callback<const Parameters&, State /*from*/, State /*to*/>;

    struct Transition {
        Input input;
        State state;
        TransitionAction onTransition{};
    };

    struct StateRecord {
        Action onEnter{};
        Action onExit{};
        std::vector<Transition> transitionTable{};
    };

    struct Definition {
        State initialState{};
        Parameters initialParameters{};
        std::map<State, StateRecord> states{};
    };

    /// A definition of the states of `table`, each of which reports its entry and its exit through `entered`
    /// and `left`, which must outlive the machine.
    [[nodiscard]] static Definition reporting(State initialState,
                                              std::map<State, std::vector<Transition>> table,
                                              engine::Event<void(State)>& entered,
                                              engine::Event<void(State)>& left) {
        Definition definition{.initialState = std::move(initialState)};
        for (auto& [state, transitions] : table) {
            definition.states[state] = {.onEnter = [&entered, state] { entered.dispatch(state); },
                                        .onExit = [&left, state] { left.dispatch(state); },
                                        .transitionTable = std::move(transitions)};
        }
        return definition;
    }

    /// Starts in the initial state without entering it: call `enterState` for that. The `owner`, of which
    /// the machine is a member, is kept alive while actions run.
    explicit StateMachine(Definition definition, const engine::Object* owner = nullptr)
        : definition_(std::move(definition)), owner_(owner) {
        loadState(definition_.initialState);
    }
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    /// During `onExit` and `onTransition` this is still the old state.
    [[nodiscard]] const State& state() const { return current_->first; }
    [[nodiscard]] bool machineIsOnTransition() const { return onTransition_; }

    /// Ignored when the state does not list the input. Fed during a transition, it waits for its turn and
    /// is looked up in the state of that time.
    void transitionWithInput(Input input, Parameters parameters = {}) {
        queue_.emplace_back(std::move(input), std::move(parameters));
        if (onTransition_) return;

        const auto owner = holdOwner();
        onTransition_ = true;
        try {
            while (!queue_.empty()) runOldestInput();
        } catch (...) {
            queue_.clear();
            onTransition_ = false;
            throw;
        }
        onTransition_ = false;
    }

    /// Exit, transition action, entry: at once, past the queue, and also from a state to itself.
    void setState(State next, const TransitionAction& onTransition = {}, const Parameters& parameters = {}) {
        const auto owner = holdOwner();
        const State previous = state();
        exitState(parameters);
        onTransition(parameters, previous, next);
        loadState(next);
        enterState(parameters);
    }

    void resetState(const std::optional<Parameters>& parameters = std::nullopt) {
        setState(definition_.initialState, {}, parameters.value_or(definition_.initialParameters));
    }

    /// Makes the state current without running any action.
    void loadState(const State& next) {
        const auto found = definition_.states.find(next);
        check(found != definition_.states.end(),
              "ERROR : QZUtil :  loadMachineState - Attempt to transition to nil state.");
        current_ = &*found;
    }

    void enterState(const Parameters& parameters = {}) {
        const auto owner = holdOwner();
        current_->second.onEnter(parameters);
    }

    void exitState(const Parameters& parameters = {}) {
        const auto owner = holdOwner();
        current_->second.onExit(parameters);
    }

private:
    [[nodiscard]] auto holdOwner() const { return owner_ ? engine::sharedFrom(*owner_) : nullptr; }

    void runOldestInput() {
        const auto [input, parameters] = std::move(queue_.front());
        queue_.erase(queue_.begin());
        const auto& table = current_->second.transitionTable;
        const auto transition = std::ranges::find(table, input, &Transition::input);
        if (transition != table.end()) setState(transition->state, transition->onTransition, parameters);
    }

    const Definition definition_;
    const engine::Object* owner_;
    const std::pair<const State, StateRecord>* current_ = nullptr;
    std::vector<std::pair<Input, Parameters>> queue_;
    bool onTransition_ = false;
};

}  // namespace qz
