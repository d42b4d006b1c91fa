#pragma once

#include "engine/base/Event.hpp"
#include "qzkivolibrary/core/StateMachine.hpp"
#include "taffyton/config/BuildingKinds.hpp"

namespace taffyton {

/// The life of a ride or a stand: its states, and the inputs that move it from one to the next. It keeps the
/// state alone, and reports each step for the building to act on, in the machine's order: the old state is
/// left, a collection is made, the new state is entered.
class ProducerLife {
public:
    enum class Kind {
        Ride,   ///< opened by the player once built; fills with visitors and is started for each run
        Stand,  ///< open as soon as it is built, and runs again as soon as it is collected
    };
    enum class Input {
        PlacedOnMap,
        BuildingComplete,
        ClaimedOpen,
        FillingComplete,
        StartedRide,
        ProductionComplete,
        ProductionCollected,
        BuildingBroke,
        BuildingFixed,
    };

    /// Starts in `initialState` without entering it. The `owner`, of which the life is a member, is kept
    /// alive while a step is reported.
    ProducerLife(Kind kind, BuildingState initialState, const engine::Object* owner = nullptr);
    ProducerLife(const ProducerLife&) = delete;
    ProducerLife& operator=(const ProducerLife&) = delete;

    [[nodiscard]] BuildingState state() const { return machine_.state(); }
    /// Enters the first state.
    void begin() { machine_.enterState(); }
    /// Ignored where the state does not take it. Fed while a step is reported, it waits for its turn.
    void feed(Input input) { machine_.transitionWithInput(input); }

    engine::Event<void(BuildingState)> entered;
    engine::Event<void(BuildingState)> left;
    /// The run has been collected: between leaving the state and entering `Idle`.
    engine::Event<void()> collected;

private:
    using Machine = qz::StateMachine<BuildingState, Input>;

    [[nodiscard]] Machine::Definition definition(Kind kind, BuildingState initialState);

    Machine machine_;
};

}  // namespace taffyton
