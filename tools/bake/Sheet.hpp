#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Bitmap.hpp"

namespace bake {

struct FrameSource {
    std::string name;
    std::string svg;
    /// The document is only room to draw in: the frame's box is the smallest one round its centre that holds
    /// the ink.
    bool fit = false;
    bool trim = true;
};

/// Measures are units, as a descriptor gives them.
struct PackedFrame {
    Rect place;
    /// The place's offset within the untrimmed box, and that box's size. Absent when they are the same.
    std::optional<Rect> source;
};

struct PackedSheet {
    int width = 0;
    int height = 0;
    std::vector<PackedFrame> frames;
};

/// Draws the frames and writes the sheet's three images. The packed frames keep the order of their sources.
PackedSheet bakeSheet(const std::vector<FrameSource>& sources, const std::string& stem);

}  // namespace bake
