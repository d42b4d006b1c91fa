#pragma once

#include <array>
#include <string_view>

namespace taffyton {

/// A kind of scenery. The path tile is a picture of its own; the others are frames named like their ids.
struct DecorationConfig {
    std::string_view id;
    int rows = 1;
    int cols = 1;
    int reach = 0;               ///< how many of its rows and columns lie before the anchor
    bool occupiesTiles = false;  ///< whether it keeps buildings off them
};

inline constexpr DecorationConfig kStoneFloor{"stonefloor"};
inline constexpr std::array kDecorationConfigs{
    kStoneFloor,
    DecorationConfig{"lake01", 3, 3, 1, true},
    DecorationConfig{"lake02", 4, 3, 1, true},
    DecorationConfig{"rock01", 2, 2, 0, true},
    DecorationConfig{"tree01", 2, 2, 0, true},
};

/// Null for an unknown id.
[[nodiscard]] constexpr const DecorationConfig* findDecoration(std::string_view id) {
    for (const DecorationConfig& config : kDecorationConfigs) {
        if (config.id == id) return &config;
    }
    return nullptr;
}

}  // namespace taffyton
