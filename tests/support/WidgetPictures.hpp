#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/display/Offscreen.hpp"

namespace qz::test {

/// Draws the display. When TAFFYTON_WIDGET_PICTURES names a folder, the picture is also saved there as
/// `name`.png, to be looked at.
inline engine::Bitmap picture(engine::Display& display, std::string_view name) {
    auto bitmap = engine::Offscreen(display).capture();
    if (const char* folder = std::getenv("TAFFYTON_WIDGET_PICTURES")) {
        std::filesystem::create_directories(folder);
        bitmap.save(std::filesystem::path(folder) / (std::string(name) + ".png"));
    }
    return bitmap;
}

/// Whether the picture, drawn `scale` pixels a unit, shows `color` at a point of content: each byte within
/// `tolerance`.
inline testing::AssertionResult showsColor(const engine::Bitmap& picture, engine::Vec2 at, double scale,
                                           engine::Color color, int tolerance = 2) {
    const engine::Pixel shown = picture.at(static_cast<int>(at.x * scale), static_cast<int>(at.y * scale));
    const auto near = [tolerance](int byte, double channel) {
        return std::abs(byte - static_cast<int>(std::lround(channel * 255))) <= tolerance;
    };
    if (near(shown.r, color.r) && near(shown.g, color.g) && near(shown.b, color.b))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << fmt::format("({}, {}) shows {} {} {}", at.x, at.y, shown.r, shown.g, shown.b);
}

}  // namespace qz::test
