#pragma once

#include "engine/base/Event.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/CastleLife.hpp"
#include "taffyton/buildings/CastleUpgrades.hpp"

namespace taffyton {

/// The castle, whose level sets the size of the park. It has no saved record: its level is a credit, and an
/// upgrade that has been paid for is known by its clock alone.
class BuildingCentral final : public Building {
public:
    explicit BuildingCentral(const BuildingEnv& env);

    [[nodiscard]] BuildingState state() const override { return life_.state(); }
    [[nodiscard]] std::string prettyName() const override;
    [[nodiscard]] std::optional<SelectedAction> selectedAction() const override;
    void runSelectedAction() override;
    [[nodiscard]] BuildingLook look() const override;

    /// The turns of its life that its look marks with a sound.
    enum class Happening {
        Selected,  ///< the player has selected it
        Upgraded,  ///< the player has claimed an upgrade: the castle is a level higher
    };
    engine::Event<void(Happening)> happened;

private:
    using Input = CastleLife::Input;

    void onStart() override;
    void onSelected() override { happened.dispatch(Happening::Selected); }
    void entered(BuildingState state);
    void enterIdle();
    void enterUpgrading();
    void enterWaitingUpgradeClaim();
    void claim();
    void show(Happening happening) const;

    CastleUpgrades upgrades_;
    CastleLife life_;
    engine::Handle showHappenings_;
    engine::Handle entries_;
    engine::Handle exits_;
    engine::Handle showUpgrades_;
};

}  // namespace taffyton
