/*
 * Fills a length, a width or a whole block with copies of one image. `lineUp` does the placing for
 * both axes: a block is a column whose items are themselves rows, so its tiles are made row by
 * row. Each tile is also kept in `images_`, through which colour and, for sprites, playback reach
 * the tiles without walking the nested groups.
 */
#include "qzkivolibrary/ui/style/TiledImage.hpp"

#include <exception>

#include "qzkivolibrary/core/Assert.hpp"

namespace qz {
namespace {

using engine::NodePtr;

/// A line of tiles, or of rows, along one axis.
struct Run {
    bool horizontal = false;
    double length = 0;
    int count = 0;
    // Added to each item's own size to give the distance to the next one; a negative offset makes
    // items overlap.
    double offset = 0;
    bool mirror = false;
    // Whether the finished line is set to exactly `length`, rather than left at the size its items
    // come to.
    bool fit = false;

    [[nodiscard]] bool isAskedFor() const { return length > 0 || count > 0; }
};

// Places items until the length is covered and the count is reached, whichever takes more. With a
// length of 100, no count and tiles of 30, they go at 0, 30, 60 and 90 and cover 120; a count of 6
// would add two more.
engine::GroupPtr lineUp(engine::Display& display, const Run& run, const ImageSource::Builder& makeItem,
                        std::string_view noRoomMessage) {
    auto line = std::make_shared<engine::Group>(display);
    double covered = 0;
    for (int placed = 0; covered < run.length || placed < run.count; ++placed) {
        const NodePtr item = line->insert(makeItem());
        item->setPosition(run.horizontal ? engine::Vec2{covered, 0} : engine::Vec2{0, covered});
        if (run.mirror && placed % 2 == 1)
            item->scaleBy(run.horizontal ? engine::Vec2{-1, 1} : engine::Vec2{1, -1});

        const double step = (run.horizontal ? item->contentWidth() : item->contentHeight()) + run.offset;
        // A step of 0 or less would never bring `covered` up to the length, and the loop would not
        // end.
        check(step > 0, "ERROR: Style : {}", noRoomMessage);
        covered += step;
    }
    // A line asked for by count alone has no length to fit and keeps its natural size.
    if (run.fit && run.length > 0) {
        line->setSize(run.horizontal ? engine::Size{run.length, line->height()}
                                     : engine::Size{line->width(), run.length});
    }
    return line;
}

NodePtr checkedTile(const ImageSource::Builder& makeTile, std::string_view operation) {
    try {
        auto tile = makeTile();
        // Checked inside the `try`, so that a null tile is reported with the operation's name, as
        // an exception from the builder is.
        check(tile, "the image gave nothing");
        return tile;
    } catch (const std::exception& cause) {
        fail("ERROR : Style : {} - invalid tile image\n{}", operation, cause.what());
    }
}

}  // namespace

TiledImage::TiledImage(engine::Display& display, const ImageSource::Builder& makeTile, engine::Size size,
                       const Tiling& tiling)
    : SelfTintingGroup(display) {
    const bool fit = !tiling.constrainScale;
    const Run across{true, size.width, tiling.horizontalTiles, tiling.tileOffsetX, tiling.mirrorHorizontally,
                     fit};
    const Run down{false, size.height, tiling.verticalTiles, tiling.tileOffsetY, tiling.mirrorVertically,
                   fit};

    const auto nextTile = [&] {
        return images_.emplace_back(
            checkedTile(makeTile, across.isAskedFor() ? "addNewHorizontalLine" : "addNewVerticalLine"));
    };
    const auto nextRow = [&] {
        return lineUp(display, across, nextTile,
                      "addNewHorizontalLine - tileOffsetX + tile width is negative");
    };

    // With neither axis asked for, the group stays empty and no tile is made.
    if (across.isAskedFor() && down.isAskedFor()) {
        insert(lineUp(display, down, nextRow, "addNewBlock - tileOffsetY + line height is negative"));
    } else if (across.isAskedFor()) {
        insert(nextRow());
    } else if (down.isAskedFor()) {
        insert(lineUp(display, down, nextTile, "addNewVerticalLine - tileOffsetY + tile height is negative"));
    }
    setAnchorChildren(true);
}

void TiledImage::applyFillColor(const engine::Color& color) {
    for (const auto& tile : images_) tile->setFillColor(color);
}

TiledSprite::TiledSprite(engine::Display& display, const engine::ImageSheetPtr& sheet,
                         const TiledSpriteParams& params)
    : TiledImage(display,
                 [&] {
                     // Capturing by reference is enough, as the base constructor makes all the
                     // tiles before it returns and does not keep the builder.
                     auto sprite = std::make_shared<engine::Sprite>(display, sheet, params.sequenceData);
                     if (!params.sequenceName.empty()) sprite->setSequence(params.sequenceName);
                     return sprite;
                 },
                 {params.width, params.height},
                 {.tileOffsetX = params.tileOffsetX, .tileOffsetY = params.tileOffsetY}) {}

void TiledSprite::play() {
    forEachSprite(&engine::Sprite::play);
}

void TiledSprite::pause() {
    forEachSprite(&engine::Sprite::pause);
}

void TiledSprite::setSequence(std::string_view name) {
    forEachSprite([name](engine::Sprite& sprite) { sprite.setSequence(name); });
}

void TiledSprite::forEachSprite(const std::function<void(engine::Sprite&)>& action) {
    // The cast holds because `images_` is filled by the base constructor alone, from the builder
    // above, which makes nothing but sprites.
    for (const auto& tile : images()) action(static_cast<engine::Sprite&>(*tile));
}

}  // namespace qz
