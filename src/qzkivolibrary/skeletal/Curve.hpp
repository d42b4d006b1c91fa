#pragma once

#include <vector>

#include "engine/base/Geometry.hpp"

namespace qz {

/// Shapes the change from one key to the next. Linear by default.
class Curve {
public:
    /// Holds the key's value until the next key.
    [[nodiscard]] static Curve stepped();
    /// The cubic Bézier curve from (0, 0) to (1, 1), approximated by ten straight segments.
    [[nodiscard]] static Curve bezier(engine::Vec2 control1, engine::Vec2 control2);

    /// How much of the change is made once `fraction` (0 to 1) of its time has passed. May overshoot.
    [[nodiscard]] double valueAt(double fraction) const;

private:
    std::vector<engine::Vec2> segmentEnds_;  // a polyline from the origin; empty when linear
};

}  // namespace qz
