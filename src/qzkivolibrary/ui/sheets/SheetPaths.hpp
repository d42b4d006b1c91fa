#pragma once

#include <compare>
#include <string>
#include <string_view>

namespace qz {

/// The two paths that address a sprite sheet.
struct SheetPaths {
    /// The 1x image: "assets/ContentGame/Hud-sheet.png".
    std::string imageSheet;
    /// The descriptor's load path: "assets.ContentGame.Hud-sheet".
    std::string sheetInfo;

    /// Both paths from a folder and a sheet's name: `SheetPaths::in("assets/ContentGame/", "Hud")`.
    [[nodiscard]] static SheetPaths in(std::string_view folder, std::string_view name);

    [[nodiscard]] bool isSet() const { return !imageSheet.empty() && !sheetInfo.empty(); }

    friend auto operator<=>(const SheetPaths&, const SheetPaths&) = default;
};

}  // namespace qz
