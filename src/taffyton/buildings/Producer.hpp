#pragma once

#include <map>

#include "engine/base/Event.hpp"
#include "qzkivolibrary/core/StateMachine.hpp"
#include "taffyton/buildings/Building.hpp"

namespace taffyton {

class Earnings;

/// What rides and stands share: they are built by a worker, earn coins in timed runs and break down.
///
/// The saved state and the clock are in two files. Each step writes them in an order that leaves a playable
/// building wherever it is cut short, and every state copes with having no clock.
class Producer : public Building {
public:
    [[nodiscard]] BuildingState state() const final { return machine_->state(); }

    /// Deselects it and breaks it down. One that is not open for business only loses its selection.
    void setBroken();
    void setFixed();
    /// A ride that is filling with visitors is ready to start at once, unless its clock is paused.
    virtual void finishFilling() {}

    // What it reports as it goes, besides `rewarded`, for its look to show: it plays the sounds.

    /// The turns of its life that its look marks with a sound.
    enum class Happening {
        Built,     ///< a new stand is open for business
        Opened,    ///< the player has opened the new ride
        Started,   ///< a run begins, also one that is restored
        Repaired,  ///< the player has repaired it; it is still broken
    };
    engine::Event<void(Happening)> happened;

    /// Being built, or waiting to open.
    [[nodiscard]] bool isUnderConstruction() const;
    [[nodiscard]] bool isOpen() const { return state() != BuildingState::Build && !isUnderConstruction(); }

protected:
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
    using Machine = qz::StateMachine<BuildingState, Input>;
    using States = std::map<BuildingState, Machine::StateRecord>;

    Producer(const GameContext& game, int uniqueId, const SavedBuilding& record);

    /// Ends the kind's constructor: adds `Build` and `Broken` to its states, and enters the first.
    void begin(BuildingState initialState, States states);
    void feed(Input input);
    void feedNextFrame(Input input);

    // The steps that the kinds' states are made of.

    /// `onComplete` runs once the construction's clock has ended, with the wall-clock time of that end.
    void startConstruction(HudUpdate bar, std::function<void(double endTime)> onComplete);
    /// The caller then starts the clock.
    void startProduction(HudUpdate bar);
    void awaitCollection(std::string_view message);
    [[nodiscard]] Machine::Transition collection();
    [[nodiscard]] static Machine::Transition breakdown() {
        return {Input::BuildingBroke, BuildingState::Broken};
    }

    /// What is alike in the kinds' looks.
    [[nodiscard]] BuildingLook look() const override;

private:
    void onStart() final;
    void offerForSale();
    void keep();
    void onBought();
    void offerCollection();
    void collectProduction();
    void enterBroken();
    void exitBroken();
    [[nodiscard]] Earnings earnings() const;
    void pay(Amount amount);
    void setGameEventBalloon(bool shown);
    void show(Happening happening) const;

    std::optional<Machine> machine_;
    bool gameEventBalloon_ = false;
    engine::Handle showHappenings_;
};

}  // namespace taffyton
