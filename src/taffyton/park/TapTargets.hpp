#pragma once

#include <memory>
#include <set>

#include "engine/base/Geometry.hpp"

namespace engine {
class Physics;
}

namespace qz {
class BuildingShapes;
}

namespace taffyton {

class Pickable;
class PickablePage;

/// What a tap on the park can pick: the pages that have been given a hit shape, out of all the bodies of the
/// physics world (some of which belong to anything but the park). It keeps them from when they get their
/// body, so it never has to ask a body what it is.
class TapTargets {
public:
    /// `shapes` holds the outlines that pages are given, in units.
    TapTargets(engine::Physics& physics, const qz::BuildingShapes& shapes)
        : physics_(physics), shapes_(shapes) {}
    TapTargets(const TapTargets&) = delete;
    TapTargets& operator=(const TapTargets&) = delete;

    [[nodiscard]] const qz::BuildingShapes& shapes() const { return shapes_; }
    /// Gives the page a static body of its hit shape, replacing any it had, and lets taps pick it while it
    /// lives. A `shared_ptr` must own the page already.
    void add(PickablePage& page);

    /// What a tap at a point of the world hits: the front-most and, among equals, the one that stands
    /// horizontally nearest. Null for nothing.
    [[nodiscard]] std::shared_ptr<Pickable> pickAt(engine::Vec2 point) const;

private:
    engine::Physics& physics_;
    const qz::BuildingShapes& shapes_;
    // By owner, as the physics world hands its nodes back: a node that comes to lie where a page once lay is
    // never taken for it.
    std::set<std::weak_ptr<PickablePage>, std::owner_less<>> pages_;
};

}  // namespace taffyton
