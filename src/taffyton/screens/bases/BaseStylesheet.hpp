#pragma once

#include "qzkivolibrary/ui/style/FrameStyles.hpp"

namespace taffyton {

/// The two framed boxes.
struct BaseStylesheet {
    qz::BoxStyle candyBox;  ///< of every popup
    qz::BoxStyle
        glazedBox;       ///< the candy box with the popups' glaze for its header, for the library's dialogs
    qz::BoxStyle white;  ///< the tutorial's text box
};

[[nodiscard]] const BaseStylesheet& baseStyles();

}  // namespace taffyton
