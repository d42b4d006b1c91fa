#pragma once

#include <cstdlib>
#include <filesystem>
#include <string_view>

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

}  // namespace qz::test
