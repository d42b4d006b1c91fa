/*
 * Builds the frame, header and button styles for dialogs drawn from tile sheets. Each border piece
 * starts in tile(), which names a frame and its scale; the pieces that run along a side also pass
 * through edge(), which makes them stretch. Nothing is kept between calls, so each call returns a
 * fresh style that the caller may change.
 */
#include "qzkivolibrary/services/contents/TiledDialogBox.hpp"

#include <string>

#include "engine/render/Fonts.hpp"

namespace qz {
namespace {

constexpr engine::Color kDialogFill{0.776, 0.914, 1};
constexpr double kTileInset = 34;

// A scale of -1 mirrors the frame on that axis, which is how one drawing serves several sides: the
// bottom right corner is the top left frame at (-1, -1).
BorderPiece tile(const SheetPaths& tiles, const char* frame, double xScale = 1, double yScale = 1) {
    return {.image = ImageStyle{frame, tiles}, .xScale = xScale, .yScale = yScale};
}

// Takes the piece by value and returns the altered copy. Corners skip this step and so keep the
// default fill and insets.
BorderPiece edge(BorderPiece piece) {
    piece.fill = Scaling{};
    piece.insetLeft = piece.insetTop = piece.insetRight = piece.insetBottom = kTileInset;
    return piece;
}

}  // namespace

BoxStyle tiledDialogBox(const SheetPaths& tiles) {
    const BorderStyle border{.topBorder = edge(tile(tiles, "box_quillmark_top")),
                             .bottomBorder = edge(tile(tiles, "box_quillmark_top", 1, -1)),
                             .leftBorder = edge(tile(tiles, "box_quillmark_left")),
                             .rightBorder = edge(tile(tiles, "box_quillmark_left", -1, 1)),
                             .topLeftCorner = tile(tiles, "box_quillmark_topleft"),
                             .topRightCorner = tile(tiles, "box_quillmark_topleft", -1, 1),
                             .bottomRightCorner = tile(tiles, "box_quillmark_topleft", -1, -1),
                             .bottomLeftCorner = tile(tiles, "box_quillmark_topleft", 1, -1)};
    return {.color = kDialogFill, .inset = {32, 32, 32, 32}, .border = border};
}

// Sets the top edge and its two corners only; the remaining pieces of the border stay at their
// defaults.
BorderStyle tiledDialogHeader(const SheetPaths& tiles) {
    return {.topBorder = edge(tile(tiles, "boxheaderbig_center")),
            .topLeftCorner = tile(tiles, "boxheaderbig_left"),
            .topRightCorner = tile(tiles, "boxheaderbig_left", -1, 1)};
}

ButtonOldStyle tiledDialogButton(const SheetPaths& sheet, const char* released, const char* pressed,
                                 double fontSize) {
    return {.defaultImage = released,
            .overImage = pressed,
            .sheet = sheet,
            .font = std::string(engine::Fonts::kDefault),
            .fontSize = fontSize,
            .labelColor = {engine::kBlack},
            .labelYOffset = -3};
}

}  // namespace qz
