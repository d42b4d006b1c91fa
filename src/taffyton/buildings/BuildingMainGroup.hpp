#pragma once

#include <memory>
#include <string_view>

#include "qzkivolibrary/ui/style/StateImage.hpp"
#include "taffyton/buildings/BuildingLook.hpp"
#include "taffyton/park/Pickable.hpp"

namespace qz {
class QZSkeleton;
}

namespace taffyton {

class Balloon;
class BuildButtons;
class Building;
class BuildingDrag;
struct BuildingEnv;

/// A building's main page: its picture and its effects. It also runs what the building's other pages show:
/// the selection floor, the balloons and the build buttons.
class BuildingMainGroup final : public PickablePage {
public:
    BuildingMainGroup(Building& building, const BuildingEnv& env);
    ~BuildingMainGroup() override;

    /// Follows the building's `look()` and placement.
    void refresh();
    void showSelected();
    void showDeselected();
    void showSkin();
    void showPaint();
    /// After a collection: a rig that turns once takes a turn.
    void showCollected();

    // Each is null when there is none.
    [[nodiscard]] qz::QZSkeleton* skeleton() const { return skeleton_.get(); }
    [[nodiscard]] Balloon* balloon() const { return balloon_.get(); }
    [[nodiscard]] Balloon* gameEventBalloon() const { return gameEventBalloon_.get(); }
    [[nodiscard]] BuildButtons* buildButtons() const { return buildButtons_.get(); }

private:
    void onStart() override;
    void onStop() override { running_ = false; }

    void addRig();
    void addDragArrows();
    [[nodiscard]] engine::NodePtr selectionFloor() const;

    void showPlacement();
    void showBalloon(std::string_view iconName);
    void showGameEventBalloon(bool shown);
    void showConstructionSite(bool shown);
    void showCastle(int level);
    void showSmoke();
    void showBrokenAnimation();
    void stopBrokenAnimation();
    void setAnimationIfNotPlaying(std::string_view name);
    [[nodiscard]] double balloonHeight() const;

    Building& building_;
    const BuildingEnv& env_;
    BuildingLook shown_;
    bool running_ = false;

    engine::GroupPtr content_;  // what rises with the selection
    std::shared_ptr<qz::QZSkeleton> skeleton_;
    std::shared_ptr<qz::StateImage<bool>> dragArrows_;
    engine::NodePtr wipAsset_;
    engine::NodePtr emitterBroken_;
    std::shared_ptr<Balloon> balloon_;
    std::shared_ptr<Balloon> gameEventBalloon_;
    std::shared_ptr<BuildButtons> buildButtons_;
    std::unique_ptr<BuildingDrag> drag_;
};

}  // namespace taffyton
