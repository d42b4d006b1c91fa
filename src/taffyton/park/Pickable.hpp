#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/display/Group.hpp"
#include "engine/physics/Fixture.hpp"
#include "qzkivolibrary/core/GameObject.hpp"
#include "taffyton/park/Builder.hpp"

namespace engine {
class Physics;
}

namespace qz {
class BuildingShapes;
}

namespace taffyton {

class PickablePage;

/// What the player can tap in the park: a building or an event figure. It occupies its tiles, always has its
/// pages, and runs while it is on the grid.
class Pickable : public Builder, public qz::GameObject {
public:
    /// The player has tapped it, or its balloon.
    virtual void selectDeselect() = 0;

    /// Glides the camera to it, if it is on the grid.
    void focusOnBuilding();
    /// Its page of `BuildingMain` or `BuildingDrag`, if that is built.
    [[nodiscard]] std::shared_ptr<PickablePage> mainPage() const;

protected:
    /// `shapes` holds the outlines that its pages are tapped by.
    Pickable(const qz::CoreContext& core, const qz::BuildingShapes& shapes, Tile position, Shape shape);

private:
    friend class PickablePage;

    const qz::BuildingShapes& shapes_;
};

/// The main page of something that can be tapped. Whatever runs in it may rely on the builder: the page keeps
/// that alive.
class PickablePage : public engine::Group, public qz::GameObject {
public:
    explicit PickablePage(Pickable& builder);

    [[nodiscard]] Pickable& builder() const { return *builder_; }

    /// Lets taps find the page by an outline of the park's hit shapes, moved by `offset`. Not for the
    /// constructor: a `shared_ptr` must own the page already.
    void setHitShape(std::string_view body, engine::Vec2 offset = {});
    /// Whether a point of the world lies within that outline.
    [[nodiscard]] bool isHitAt(engine::Vec2 point) const;
    [[nodiscard]] const std::vector<engine::Fixture>& buildingShapes() const { return buildingShapes_; }

private:
    std::shared_ptr<Pickable> builder_;
    std::vector<engine::Fixture> buildingShapes_;
};

/// What a tap at a point of the world hits: the front-most and, among equals, the one that stands
/// horizontally nearest. Null for nothing.
[[nodiscard]] std::shared_ptr<Pickable> pickAt(engine::Physics& physics, engine::Vec2 point);

}  // namespace taffyton
