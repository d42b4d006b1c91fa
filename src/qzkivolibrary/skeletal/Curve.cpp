/*
 * Shapes a change by walking a polyline that is worked out once, when the curve is made.
 */
#include "qzkivolibrary/skeletal/Curve.hpp"

namespace qz {

using engine::Vec2;

Curve Curve::stepped() {
    Curve curve;
    // A flat line to (1, 0) gives 0 even at fraction 1.
    curve.segmentEnds_ = {{1, 0}};
    return curve;
}

Curve Curve::bezier(Vec2 control1, Vec2 control2) {
    constexpr int kSegments = 10;
    Curve curve;
    curve.segmentEnds_.reserve(kSegments);
    for (int i = 1; i <= kSegments; ++i) {
        const double t = static_cast<double>(i) / kSegments;
        const double u = 1 - t;
        curve.segmentEnds_.push_back(control1 * (3 * u * u * t) + control2 * (3 * u * t * t) +
                                     Vec2{1, 1} * (t * t * t));
    }
    return curve;
}

double Curve::valueAt(double fraction) const {
    if (segmentEnds_.empty()) return fraction;
    Vec2 from;
    for (const Vec2 to : segmentEnds_) {
        // For a fraction from 0 up, a vertical segment fails this test, so the divisor is not
        // zero. A fraction at or past the last end gets that end's y.
        if (fraction < to.x) return from.y + (to.y - from.y) * (fraction - from.x) / (to.x - from.x);
        from = to;
    }
    return from.y;
}

}  // namespace qz
