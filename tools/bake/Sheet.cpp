/*
 * Draws each SVG frame at the master scale, cuts it down to whole atlas cells and packs the
 * results into one sheet. Work on the images is in pixels, and what the caller gets back is in
 * units. Boxes and pictures are gathered in source order, so that one index serves both.
 */
#include "Sheet.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "Atlas.hpp"
#include "Drawing.hpp"

namespace bake {
namespace {

struct CutFrame {
    Bitmap pixels;
    Rect source;
};

// Integer division, exact only for measures that are multiples of kMasterScale.
Rect toUnits(const Rect& pixels) {
    return {pixels.x / kMasterScale, pixels.y / kMasterScale, pixels.width / kMasterScale,
            pixels.height / kMasterScale};
}

Rect fittedBox(const Drawing& drawing) {
    const Rect room = drawing.box();
    const Rect ink = drawing.render(room, 1).inkBounds();
    if (ink.width == 0) throw std::runtime_error("it is empty, and has no size of its own");
    // Ink that touches the edge may have been cut off by it, so its true extent is unknown.
    if (ink.x == 0 || ink.y == 0 || ink.right() == room.width || ink.bottom() == room.height) {
        throw std::runtime_error("it reaches too far from its origin, and needs a size");
    }
    const int x = room.width / 2;
    const int y = room.height / 2;
    // The farther side sets the half width, which keeps the centre in place. In a room 100 wide,
    // ink from 40 to 70 gives 20 + 1 = 21, and so a box from 29 to 71.
    const int across = std::max(x - ink.x, ink.right() - x) + 1;
    const int down = std::max(y - ink.y, ink.bottom() - y) + 1;
    return {x - across, y - down, 2 * across, 2 * down};
}

// The whole cells that hold the ink and a clear margin, which keeps the edges of a turned frame smooth.
Rect trimmedArea(const Bitmap& picture) {
    const Rect ink = picture.inkBounds();
    const auto start = [](int edge) {
        return std::max(edge - kMasterScale / 2, 0) / Atlas::kCell * Atlas::kCell;
    };
    // The limit applies before the rounding, so the area may end past the picture; cropping fills
    // that part with clear pixels.
    const auto end = [](int edge, int limit) {
        return roundUp(std::min(edge + kMasterScale / 2, limit), Atlas::kCell);
    };
    const int left = start(ink.x);
    const int top = start(ink.y);
    return {left, top, end(ink.right(), picture.width()) - left, end(ink.bottom(), picture.height()) - top};
}

CutFrame cut(const FrameSource& source) {
    const Drawing drawing(source.svg);
    const Rect box = source.fit ? fittedBox(drawing) : drawing.box();
    const Bitmap picture = drawing.render(box, kMasterScale);
    const Rect kept = source.trim ? trimmedArea(picture)
                                  : Rect{0, 0, roundUp(picture.width(), Atlas::kCell),
                                         roundUp(picture.height(), Atlas::kCell)};
    return {picture.cropped(kept), {kept.x / kMasterScale, kept.y / kMasterScale, box.width, box.height}};
}

}  // namespace

PackedSheet bakeSheet(const std::vector<FrameSource>& sources, const std::string& stem) {
    std::vector<Bitmap> pictures;
    std::vector<Rect> boxes;
    for (const FrameSource& source : sources) {
        try {
            auto [pixels, box] = cut(source);
            pictures.push_back(std::move(pixels));
            boxes.push_back(box);
        } catch (const std::runtime_error& error) {
            // The messages from fittedBox begin with "it", and read on from the frame's name here.
            throw std::runtime_error(fmt::format("frame \"{}\": {}", source.name, error.what()));
        }
    }
    const Atlas atlas(std::move(pictures));
    atlas.save(stem);

    PackedSheet sheet{atlas.width() / kMasterScale, atlas.height() / kMasterScale};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Rect place = toUnits(atlas.placeOf(i));
        const bool whole = boxes[i] == Rect{0, 0, place.width, place.height};
        sheet.frames.push_back({place, whole ? std::nullopt : std::optional(boxes[i])});
    }
    return sheet;
}

}  // namespace bake
