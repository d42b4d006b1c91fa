/*
 * Names nine anchors and converts each to fractions of width and height.
 */
#pragma once

#include "engine/base/Geometry.hpp"

namespace qz {

/// The nine named anchors, row by row.
enum class ReferencePoint {
    // The order matters, because the conversion computes with the values: `BottomCenter` is 7, so
    // column 1 and row 2 give {0.5, 1}.
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Center,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};

[[nodiscard]] constexpr engine::Vec2 convertReferencePointConstantsToAnchor(ReferencePoint point) {
    const int column = static_cast<int>(point) % 3;
    const int row = static_cast<int>(point) / 3;
    return {column * 0.5, row * 0.5};
}

}  // namespace qz
