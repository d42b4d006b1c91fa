#pragma once

#include "engine/base/Event.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/buildings/Earnings.hpp"
#include "taffyton/buildings/ProducerLife.hpp"

namespace taffyton {

/// What rides and stands share: they are built by a worker, earn coins in timed runs and break down. Their
/// states and the moves between them are a `ProducerLife`; the building does what each step asks.
///
/// The saved state and the clock are in two files. Each step writes them in an order that leaves a playable
/// building wherever it is cut short, and every state copes with having no clock.
class Producer : public Building {
public:
    [[nodiscard]] BuildingState state() const final { return life_.state(); }

    /// Deselects it and breaks it down. One that is not open for business only loses its selection.
    void setBroken();
    void setFixed();
    /// A ride that is filling with visitors is ready to start at once, unless its clock is paused.
    virtual void finishFilling() {}

    // What it reports as it goes for its look to show: it plays the sounds.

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
    using Input = ProducerLife::Input;

    Producer(const BuildingEnv& env, int uniqueId, const SavedBuilding& record, ProducerLife::Kind kind);

    /// Ends the kind's constructor: enters the first state.
    void begin();
    /// What the kind does as it enters or leaves one of its own states; `Build` and `Broken` are the same
    /// for all.
    virtual void enter(BuildingState state) = 0;
    virtual void leave(BuildingState /*state*/) {}
    void feed(Input input);
    void feedNextFrame(Input input);

    // The steps that the kinds' states are made of.

    /// `onComplete` runs once the construction's clock has ended, with the wall-clock time of that end.
    void startConstruction(HudUpdate bar, std::function<void(double endTime)> onComplete);
    /// The caller then starts the clock.
    void startProduction(HudUpdate bar);
    void awaitCollection(std::string_view message);

    /// What is alike in the kinds' looks.
    [[nodiscard]] BuildingLook look() const override;

private:
    /// The state that a saved one is resumed in.
    [[nodiscard]] BuildingState resumedState(BuildingState saved) const;
    void onStart() final;
    void entered(BuildingState state);
    void left(BuildingState state);
    void offerForSale();
    void keep();
    void onBought();
    void offerCollection();
    /// The pending action while the run can be collected.
    void collect();
    void enterBroken();
    void exitBroken();
    void setGameEventBalloon(bool shown);
    void show(Happening happening) const;

    ProducerLife life_;
    Payments payments_;
    bool gameEventBalloon_ = false;
    engine::Handle showHappenings_;
    engine::Handle entries_;
    engine::Handle exits_;
};

}  // namespace taffyton
