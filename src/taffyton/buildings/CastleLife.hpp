#pragma once

#include "engine/base/Event.hpp"
#include "qzkivolibrary/core/StateMachine.hpp"
#include "taffyton/config/BuildingKinds.hpp"

namespace taffyton {

/// The castle's round of upgrades: it waits, is upgraded by a builder, and waits for the player to claim the
/// new level. It keeps the state alone, and reports each step for the castle to act on, in the machine's
/// order: the old state is left, then the new one entered.
class CastleLife {
public:
    enum class Input { Upgrade, UpgradeComplete, UpgradeClaimed };

    /// Starts in `Idle` without entering it. The `owner`, of which the life is a member, is kept alive while
    /// a step is reported.
    explicit CastleLife(const engine::Object* owner = nullptr);
    CastleLife(const CastleLife&) = delete;
    CastleLife& operator=(const CastleLife&) = delete;

    [[nodiscard]] BuildingState state() const { return machine_.state(); }
    /// Enters the first state.
    void begin() { machine_.enterState(); }
    /// Ignored where the state does not take it. Fed while a step is reported, it waits for its turn.
    void feed(Input input) { machine_.transitionWithInput(input); }

    engine::Event<void(BuildingState)> entered;
    engine::Event<void(BuildingState)> left;

private:
    using Machine = qz::StateMachine<BuildingState, Input>;

    [[nodiscard]] Machine::Definition definition();

    Machine machine_;
};

}  // namespace taffyton
