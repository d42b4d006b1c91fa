#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/physics/Fixture.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/park/Builder.hpp"

namespace taffyton {

class PickablePage;
class TapTargets;

/// What the player can tap in the park: a building or an event figure. It occupies its tiles, always has its
/// pages, and runs while it is on the grid.
class Pickable : public Builder, public qz::GameObject {
public:
    /// The player has tapped it, or its balloon.
    virtual void selectDeselect() = 0;

    /// Glides the camera to it, if it is on the grid.
    void focusOnBuilding();
    /// Its page of `Layer::BuildingUI`, which holds its balloons and buttons, if that is built.
    [[nodiscard]] std::shared_ptr<engine::Group> uiGroup() const {
        return uiGroup_.in(*this, Layer::BuildingUI);
    }

protected:
    /// Its pages become tappable in `targets`.
    Pickable(const qz::CoreContext& core, TapTargets& targets, Tile position, Shape shape);

    /// Adds its page of `Layer::BuildingUI`, an empty group.
    void addUiPage();

private:
    friend class PickablePage;

    TapTargets& targets_;
    KeptPage<engine::Group> uiGroup_;
};

/// The main page of something that can be tapped. Whatever runs in it may rely on the builder: the page keeps
/// that alive.
class PickablePage : public engine::Group, public qz::GameObject {
public:
    explicit PickablePage(Pickable& builder);

    [[nodiscard]] Pickable& builder() const { return *builder_; }

    /// Lets taps pick the page by an outline of the park's hit shapes, moved by `offset`. Not for the
    /// constructor: a `shared_ptr` must own the page already.
    void setHitShape(std::string_view body, engine::Vec2 offset = {});
    /// Whether a point of the world lies within that outline.
    [[nodiscard]] bool isHitAt(engine::Vec2 point) const;
    [[nodiscard]] const std::vector<engine::Fixture>& buildingShapes() const { return buildingShapes_; }

private:
    std::shared_ptr<Pickable> builder_;
    std::vector<engine::Fixture> buildingShapes_;
};

}  // namespace taffyton
