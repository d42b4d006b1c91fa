#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.hpp"

namespace engine {

/// Two fixtures touch when each one's mask has the other's category; a shared group overrides that
/// (always when positive, never when negative).
struct CollisionFilter {
    std::uint16_t categoryBits = 1;
    std::uint16_t maskBits = 0xFFFF;
    std::int16_t groupIndex = 0;
};

/// One piece of a body, in content units from its node's origin.
struct Fixture {
    std::string id{};
    double density = 1;
    double friction = 0;
    double bounce = 0;
    bool isSensor = false;
    CollisionFilter filter{};
    /// A convex polygon of 3 to 8 vertices; empty for a circle.
    std::vector<Vec2> shape{};
    /// Of a circle round the origin.
    double radius = 0;
};

}  // namespace engine
