/*
 * Builds the looks of the framed boxes from border images, each with four edges and four corners.
 * Small helpers make a single piece and fit it as an edge, the border functions assemble eight of
 * them, and baseStyles puts the borders together with colours and insets into one shared
 * stylesheet.
 */
#include "taffyton/screens/bases/BaseStylesheet.hpp"

#include "taffyton/config/Colors.hpp"

namespace taffyton {
namespace {

using qz::BorderPiece;

// A scale of -1 mirrors the image along that axis, which lets one image serve on several sides.
BorderPiece tile(const char* frame, double xScale = 1, double yScale = 1) {
    return {.image = qz::ImageStyle{frame, qz::SheetPaths::in("assets/Bases/", "Tiles")},
            .xScale = xScale,
            .yScale = yScale};
}

/// `piece` drawn along a side, `inset` clear of both corners.
BorderPiece edge(BorderPiece piece, const decltype(BorderPiece::fill)& fill, double inset) {
    // The fill decides how the image covers the side's length: the candy border passes a Tiling,
    // the white one a Scaling.
    piece.fill = fill;
    piece.insetLeft = piece.insetTop = piece.insetRight = piece.insetBottom = inset;
    return piece;
}

qz::BorderStyle candyBorder() {
    const qz::Tiling tiled;
    return {.topBorder = edge(tile("box_border_top"), tiled, 66),
            .bottomBorder = edge(tile("box_border_bottom"), tiled, 66),
            .leftBorder = edge(tile("box_border_left"), tiled, 60),
            .rightBorder = edge(tile("box_border_right"), tiled, 60),
            .topLeftCorner = tile("box_corner_topleft"),
            .topRightCorner = tile("box_corner_topright"),
            .bottomRightCorner = tile("box_corner_botright"),
            .bottomLeftCorner = tile("box_corner_botleft")};
}

qz::BorderStyle glazedBorder() {
    qz::BorderStyle border = candyBorder();
    // Only the image is exchanged, so the fill and the inset of 66 set by candyBorder stay. The
    // corners have neither and are replaced whole. The sides and the bottom remain those of the
    // candy box.
    border.topBorder.image = tile("box_glazed_top").image;
    border.topLeftCorner = tile("box_glazed_topleft");
    border.topRightCorner = tile("box_glazed_topright");
    return border;
}

// Three images make all eight pieces. The bottom right corner, for example, is the top left one
// mirrored both ways, with scales of -1 and -1.
qz::BorderStyle whiteBorder() {
    const qz::Scaling stretched;
    return {.topBorder = edge(tile("boxtutorial_corner_top"), stretched, 34),
            .bottomBorder = edge(tile("boxtutorial_corner_top", 1, -1), stretched, 34),
            .leftBorder = edge(tile("boxtutorial_corner_left"), stretched, 34),
            .rightBorder = edge(tile("boxtutorial_corner_left", -1, 1), stretched, 34),
            .topLeftCorner = tile("boxtutorial_corner_topleft"),
            .topRightCorner = tile("boxtutorial_corner_topleft", -1, 1),
            .bottomRightCorner = tile("boxtutorial_corner_topleft", -1, -1),
            .bottomLeftCorner = tile("boxtutorial_corner_topleft", 1, -1)};
}

}  // namespace

// Built at the first call and shared from then on, so the reference stays good for callers to
// keep.
const BaseStylesheet& baseStyles() {
    static const BaseStylesheet kStylesheet{
        .candyBox = {.color = colors::kCream, .inset = {66, 60, 66, 60}, .border = candyBorder()},
        .glazedBox = {.color = colors::kCream, .inset = {66, 60, 66, 60}, .border = glazedBorder()},
        .white = {
            .color = engine::Color{0.902, 0.9804, 1}, .inset = {34, 34, 34, 34}, .border = whiteBorder()}};
    return kStylesheet;
}

}  // namespace taffyton
