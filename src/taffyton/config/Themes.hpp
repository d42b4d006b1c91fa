#pragma once

#include <array>
#include <string_view>

namespace taffyton {

/// A decoration theme: a product of the shop, and the skin that every building wears while it is in use.
struct Theme {
    std::string_view product;
    std::string_view credit;     ///< not 0 once it is owned
    std::string_view costField;  ///< of the tuning table "DecorationHCCost"
    std::string_view title;
    std::string_view description;
    std::string_view skeletonSkin;
    std::string_view icon;  ///< a frame of the shop's decorations sheet
};

/// The skin of no theme.
inline constexpr std::string_view kEmptySkin = "empty";

/// In the shop's order.
inline constexpr std::array<Theme, 4> kThemes{{
    {"Decoration Chocolate Fudge", "kCreditDecorationChocolate", "chocolate", "Chocolate Fudge",
     "Extra chocolate to your buildings!", "choco", "icon_decochoco"},
    {"Decoration Sugar Frosting", "kCreditDecorationSugar", "sugar", "Sugar Frosting",
     "Not enough sugar? Let's add more!", "sugar", "icon_decosugar"},
    {"Decoration Gummy Fiesta", "kCreditDecorationGummy", "gummy", "Gummy Fiesta",
     "Let's fill this park with colors!", "gummy", "icon_decogummy"},
    {"Decoration Berry Syrup", "kCreditDecorationBerry", "berry", "Berry Syrup", "The most moist topping!",
     "berry", "icon_decoberry"},
}};

/// `skin` itself when a theme has it, and otherwise the empty skin.
[[nodiscard]] constexpr std::string_view knownSkin(std::string_view skin) {
    for (const Theme& theme : kThemes) {
        if (theme.skeletonSkin == skin) return theme.skeletonSkin;
    }
    return kEmptySkin;
}

}  // namespace taffyton
