#pragma once

#include <map>
#include <string>

namespace qz {

/// What is added between letters, and how wide a space is. The "2x" pair is for dense screens, in half units.
struct BitmapLabelSpacing {
    double charSpacing = 0;
    double spaceWidth = 0;
    double charSpacing2x = 0;
    double spaceWidth2x = 0;
};

/// By font name. A font without an entry keeps its own spacing.
using BitmapLabelFonts = std::map<std::string, BitmapLabelSpacing>;

}  // namespace qz
