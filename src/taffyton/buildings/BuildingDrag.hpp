#pragma once

#include <optional>

#include "engine/display/Group.hpp"
#include "taffyton/config/ParkGeometry.hpp"

namespace taffyton {

class Building;
class CurrentCastle;

/// Moves a selected building under the finger, by whole tiles and within the park. A mere tap goes on to the
/// park, which ends the selection.
class BuildingDrag {
public:
    /// Lays a touch area of that size over the building's main page. The castle's level bounds the park.
    BuildingDrag(Building& building, const CurrentCastle& castle, engine::Group& page, engine::Size size);

    /// Lets go of the touch, if one is held.
    void release();

private:
    struct Touch {
        engine::TouchId id;
        Tile start;
        bool movedFar = false;
    };

    bool onTouch(const engine::TouchEvent& event);
    void follow(engine::Vec2 offset);

    Building& building_;
    const CurrentCastle& castle_;
    engine::NodePtr touchArea_;
    engine::Handle listener_;
    std::optional<Touch> touch_;
};

}  // namespace taffyton
