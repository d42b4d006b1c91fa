#pragma once

#include "engine/base/Geometry.hpp"

#include <string_view>

namespace qz {

/// The visible screen in content units. Its origin is negative where it shows more than the content area.
struct ScreenDimensions {
    double centerX = 0;
    double centerY = 0;
    double screenX = 0;
    double screenY = 0;
    double screenWidth = 0;
    double screenHeight = 0;
    double screenLeft = 0;
    double screenTop = 0;
    double screenRight = 0;
    double screenBottom = 0;
    /// The top-left corner of a centred 480 by 320 reference area (320 by 480 on an upright screen).
    double screenFixedXZero = 0;
    double screenFixedYZero = 0;

    [[nodiscard]] static ScreenDimensions of(engine::Size content, engine::Vec2 screenOrigin,
                                             std::string_view deviceModel);

    [[nodiscard]] engine::Vec2 center() const { return {centerX, centerY}; }
    [[nodiscard]] engine::Size size() const { return {screenWidth, screenHeight}; }
    [[nodiscard]] engine::Box bounds() const { return {screenLeft, screenTop, screenRight, screenBottom}; }
};

}  // namespace qz
