#pragma once

#include "qzkivolibrary/ui/style/FrameStyles.hpp"

namespace taffyton {

/// The two framed boxes.
struct BaseStylesheet {
    qz::BoxStyle candyBox;  ///< of every popup
    qz::BoxStyle white;     ///< the tutorial's text box
};

[[nodiscard]] const BaseStylesheet& baseStyles();

}  // namespace taffyton
