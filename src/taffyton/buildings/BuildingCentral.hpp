#pragma once

#include "qzkivolibrary/core/StateMachine.hpp"
#include "taffyton/buildings/Building.hpp"

namespace taffyton {

struct CastleUpgrade;

/// The castle, whose level sets the size of the park. It has no saved record: its level is a credit, and an
/// upgrade that has been paid for is known by its clock alone.
class BuildingCentral final : public Building {
public:
    explicit BuildingCentral(const GameContext& game);

    [[nodiscard]] BuildingState state() const override { return machine_.state(); }
    [[nodiscard]] std::string prettyName() const override;
    [[nodiscard]] std::optional<SelectedAction> selectedAction() const override;
    void runSelectedAction() override;
    [[nodiscard]] BuildingLook look() const override;

private:
    enum class Input { Upgrade, UpgradeComplete, UpgradeClaimed };
    using Machine = qz::StateMachine<BuildingState, Input>;

    [[nodiscard]] Machine::Definition definition();
    void onStart() override;
    /// The way to the next level; nothing at the highest.
    [[nodiscard]] const std::optional<CastleUpgrade>& upgrade() const;
    void enterIdle();
    void enterUpgrading();
    void enterWaitingUpgradeClaim();
    void claim();
    void celebrate();

    int world_;
    int level_;
    Machine machine_;
};

}  // namespace taffyton
