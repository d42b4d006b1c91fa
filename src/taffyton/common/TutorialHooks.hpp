#pragma once

namespace engine {
class Node;
class Object;
}  // namespace engine

namespace taffyton {

/// What the park and the screens tell the tutorial, and ask of it. They report after doing their own work,
/// whether or not a tutorial is running; its next steps may run inside the report.
class TutorialHooks {
public:
    virtual ~TutorialHooks() = default;

    /// Puts the overlay on top of the stage and goes on from the saved progress, unless that is finished.
    virtual void start() = 0;

    /// The player has used the button that has this touch area.
    virtual void interactedWith(const engine::Node& touchArea) = 0;
    /// The building has been selected, or has run its pending action.
    virtual void interactedWithBuilding(const engine::Object& building) = 0;

    /// Whether the tutorial is waiting for the button that has this touch area.
    [[nodiscard]] virtual bool isFocusedTarget(const engine::Node& touchArea) const = 0;
    /// False while the tutorial is waiting for some other building.
    [[nodiscard]] virtual bool allowsTapOn(const engine::Object& building) const = 0;
};

}  // namespace taffyton
