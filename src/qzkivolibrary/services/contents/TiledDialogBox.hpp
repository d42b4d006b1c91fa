#pragma once

#include "qzkivolibrary/ui/buttons/ButtonOld.hpp"
#include "qzkivolibrary/ui/sheets/SheetPaths.hpp"
#include "qzkivolibrary/ui/style/FrameStyles.hpp"

namespace qz {

/// The title colour of the dialogs that are framed by tiles.
inline constexpr engine::Color kTiledDialogTitle{0.8, 0.1, 0.15};

/// The light blue box of the parental gate and the year picker. The tiles give one corner and two edges
/// ("box_quillmark_topleft", "box_quillmark_top", "box_quillmark_left"); the other sides mirror them.
[[nodiscard]] BoxStyle tiledDialogBox(const SheetPaths& tiles);
/// The header drawn over that box's top: "boxheaderbig_center" stretched, "boxheaderbig_left" at both
/// corners.
[[nodiscard]] BorderStyle tiledDialogHeader(const SheetPaths& tiles);

/// A button of two frames of `sheet` with a black label in the default font.
[[nodiscard]] ButtonOldStyle tiledDialogButton(const SheetPaths& sheet, const char* released,
                                               const char* pressed, double fontSize = 20);

}  // namespace qz
