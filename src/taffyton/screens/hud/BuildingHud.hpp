#pragma once

#include <functional>
#include <memory>

#include "engine/display/Group.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "qzkivolibrary/ui/buttons/ButtonBasic.hpp"

namespace qz {
class QZCredits;
class QZProducts;
class QZShop;
struct SkeletalContext;
}  // namespace qz

namespace taffyton {

class Building;
class Navigator;
struct Sounds;
class TutorialHooks;

/// What the panels are built with. Each panel keeps its own copy; the references are to services that
/// outlive the park.
struct BuildingHudEnv {
    const qz::SkeletalContext& rigs;
    const Sounds& sounds;
    TutorialHooks& tutorial;

    // What a hurry is paid with, and where it sends a player who is short of gems or opens the paint
    // workshop.
    qz::QZCredits& credits;
    qz::QZProducts& products;
    qz::QZShop& shop;
    Navigator& navigator;
};

/// Where the panels at the bottom of the park come to rest.
[[nodiscard]] inline engine::Vec2 panelPosition(const qz::ScreenDimensions& screen) {
    return {screen.centerX, screen.screenBottom - 25};
}

/// The panel that slides up at the bottom of the screen for the selected building.
class BuildingHud : public engine::Group, public qz::GameObject {
public:
    /// Slides the panel out and removes it. Does nothing unless it is active.
    void finish();

    /// Null for a panel without one.
    [[nodiscard]] qz::ButtonBasic* actionButton() const { return actionButton_.get(); }

protected:
    struct Slide {
        double startY = 60;
        double restY = 0;
        bool locksTouchesOnEntry = true;
        engine::Easing exit = engine::easing::inBack;
    };

    BuildingHud(const BuildingHudEnv& env, Building& building, Slide slide);

    /// Runs when the panel has started, and is about to slide in.
    virtual void onActivated() {}
    virtual void onEntered() {}
    /// Runs once, as the panel begins to slide out or stops.
    virtual void onDeactivated() {}

    [[nodiscard]] const BuildingHudEnv& env() const { return env_; }
    /// Null once the building has gone, which a panel that is sliding out can outlive.
    [[nodiscard]] std::shared_ptr<Building> building() const { return building_.lock(); }
    /// What slides: everything visible goes in here.
    [[nodiscard]] engine::Group& content() const { return *content_; }

    void addHolder();
    /// Adds nothing for a building that takes no paint.
    void addPaintButton(const Building& building);
    /// Makes the button that runs `action`, with its click and its report to the tutorial.
    std::shared_ptr<qz::ButtonBasic> makeActionButton(qz::ButtonBasicConfig config,
                                                      std::function<void()> action);

private:
    void onStart() final;
    void onStop() final { deactivate(); }
    void deactivate();

    BuildingHudEnv env_;
    std::weak_ptr<Building> building_;
    Slide slide_;
    engine::GroupPtr content_;
    std::shared_ptr<qz::ButtonBasic> actionButton_;
    bool active_ = false;
};

}  // namespace taffyton
