#pragma once

namespace taffyton {

/// The game's two bitmap fonts.
inline constexpr const char* kOutlinedFont = "TaffyOutline";
inline constexpr const char* kPlainFont = "TaffyPlain";

}  // namespace taffyton
