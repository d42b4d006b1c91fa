// The style builders that frame content: borders, boxes, headers and holders.

#include <algorithm>
#include <cmath>
#include <exception>

#include "qzkivolibrary/core/CoreContext.hpp"
#include "qzkivolibrary/ui/style/StyleBuilders.hpp"

namespace qz {
namespace {

using engine::NodePtr;
using engine::Size;
using engine::Vec2;

/// Where a piece of a border lies on each axis: at the start (-1), all along it (0) or at the end (1).
struct Place {
    // A pointer to a member, so that one constant table serves every style: `style.*place.piece`
    // picks the piece out of the style at hand.
    BorderPiece BorderStyle::*piece;
    int x;
    int y;
};

/// Back to front.
constexpr Place kPlaces[] = {
    {&BorderStyle::topBorder, 0, -1},        {&BorderStyle::bottomBorder, 0, 1},
    {&BorderStyle::leftBorder, -1, 0},       {&BorderStyle::rightBorder, 1, 0},
    {&BorderStyle::topLeftCorner, -1, -1},   {&BorderStyle::topRightCorner, 1, -1},
    {&BorderStyle::bottomRightCorner, 1, 1}, {&BorderStyle::bottomLeftCorner, -1, 1},
};

/// One axis of a border, less a piece's insets on it.
struct Span {
    // Positions are measured from the border's centre, so the axis runs from -length / 2 to length
    // / 2.
    double length = 0;
    double startInset = 0;
    double endInset = 0;

    // Can be zero or negative when the insets take up the whole length: 100 less 60 and 50 leaves
    // -10.
    [[nodiscard]] double room() const { return length - startInset - endInset; }

    /// The centre of a piece `extent` long that lies against one end.
    [[nodiscard]] double against(int side, double extent) const {
        // With a length of 100, an extent of 20 and a start inset of 5, side -1 gives -(40 - 5) =
        // -35: the piece covers -45 to -25 and so begins 5 in from the end at -50.
        return side * ((length - extent) / 2 - (side < 0 ? startInset : endInset));
    }

    /// The centre of an edge: it keeps its first inset, if it has any.
    [[nodiscard]] double along(double extent) const {
        // An edge that fills its room keeps both insets this way. With a length of 100 and insets
        // of 10 and 20 the extent is 70 and the centre -5, so it covers -40 to 30. Without insets
        // the centre is 0.
        if (startInset != 0) return against(-1, extent);
        return endInset != 0 ? against(1, extent) : 0;
    }
};

/// What `build` makes; or else a failure that says `what` is missing, and why.
template <class Build>
NodePtr required(std::string_view what, const Build& build) {
    // The null check sits inside the `try`, so a null node and a thrown error come out as the same
    // kind of failure, with the cause on its second line.
    try {
        NodePtr node = build();
        check(node, "the image gave nothing");
        return node;
    } catch (const std::exception& cause) {
        fail("ERROR : QZStyle : {}\n{}", what, cause.what());
    }
}

void stretch(engine::Node& image, const BorderPiece& piece, bool alongRotation) {
    // Rounds to the nearest quarter turn and asks whether it is odd: 90 and -90 count as turned, 0
    // and 180 do not. The test is against 0 and not 1 because the remainder of a negative odd
    // number is -1.
    const bool turned = alongRotation && std::lround(image.rotation() / 90) % 2 != 0;
    // The factor is the wanted size over the present one: 200 wanted from an image 50 wide gives
    // 4. A measure that is not given leaves its axis alone.
    const double across = piece.width ? *piece.width / image.contentWidth() : 1;
    const double down = piece.height ? *piece.height / image.contentHeight() : 1;
    // After a quarter turn the image's own x axis runs down the border, so the two factors change
    // places.
    image.scaleBy(turned ? Vec2{down, across} : Vec2{across, down});
}

NodePtr makePiece(const StyleBuilders& with, const BorderPiece& piece) {
    if (const auto* tiling = std::get_if<Tiling>(&piece.fill)) {
        return builders::newTiledImage(
            with, {piece.image, piece.width.value_or(0), piece.height.value_or(0), *tiling});
    }
    const auto* texturing = std::get_if<Texturing>(&piece.fill);
    // Without the later features a textured piece falls through to a plain image, which is not
    // stretched either, as its fill is not `Scaling`.
    if (texturing && with.dialect.laterFeatures) {
        // A source that holds a function has no style to read, and the next step dereferences the
        // style.
        check(piece.image.style(), "a textured piece needs a frame or a file");
        return builders::newTiledTexturedImage(with,
                                               {*piece.image.style(), piece.width, piece.height, *texturing});
    }
    NodePtr image = builders::newImage(with, piece.image);
    // A null image is passed back untouched, for `required` to report.
    if (image && std::holds_alternative<Scaling>(piece.fill))
        stretch(*image, piece, with.dialect.stretchAlongRotation);
    return image;
}

/// Null for an edge that has no room.
NodePtr placedPiece(const StyleBuilders& with, BorderPiece piece, const Place& place, Size border) {
    // An edge ignores the insets across it.
    const Span across =
        place.y == 0 ? Span{border.width} : Span{border.width, piece.insetLeft, piece.insetRight};
    // So a top edge with an `insetTop` still touches the border's rim, while a corner keeps its
    // insets on both axes.
    const Span down =
        place.x == 0 ? Span{border.height} : Span{border.height, piece.insetTop, piece.insetBottom};
    // `piece` is the function's own copy, so its missing length can be filled in here without
    // changing the style. After this an edge has a length along its axis, which the steps below
    // read; a corner may still have none.
    if (place.x == 0) piece.width = piece.width.value_or(across.room());
    if (place.y == 0) piece.height = piece.height.value_or(down.room());
    const bool noRoom = (place.x == 0 && *piece.width <= 0) || (place.y == 0 && *piece.height <= 0);
    if (noRoom && with.dialect.skipEdgesWithoutRoom) return nullptr;

    // Comes after the test for room, so an edge that is skipped never loads its image and cannot
    // fail for want of one.
    NodePtr node = required("newBorder - cant find border image", [&] { return makePiece(with, piece); });
    // Scaled before it is placed, since the content size read below must include the scale.
    if (with.dialect.laterFeatures) node->scaleBy({piece.xScale, piece.yScale});
    // A corner is placed by its measured size, an edge by its set length along the border and its
    // measured size across it. In a 200 by 100 border, a top edge 10 high with side insets of 20
    // is 160 long and centred at (0, -45).
    node->setPosition(
        {place.x == 0 ? across.along(*piece.width) : across.against(place.x, node->contentWidth()),
         place.y == 0 ? down.along(*piece.height) : down.against(place.y, node->contentHeight())});
    return node;
}

template <class Style>
Size sizeOf(const FrameParams<Style>& params, const ScreenDimensions& screen) {
    // Each measure falls back to the screen's by itself.
    return {params.width.value_or(screen.screenWidth), params.height.value_or(screen.screenHeight)};
}

template <class Params>
Vec2 positionOf(const Params& params, Vec2 otherwise) {
    return {params.x.value_or(otherwise.x), params.y.value_or(otherwise.y)};
}

TextParams captionParams(const std::string& label, const CaptionStyle& caption, bool boxed = true) {
    // Without `boxed` the width and height are 0, which leaves the text without a box.
    return {.label = label,
            .style = caption.text,
            .x = caption.xOffset,
            .y = caption.yOffset,
            .width = boxed ? caption.textWidth : 0,
            .height = boxed ? caption.textHeight : 0,
            .align = caption.align,
            .anchorX = caption.anchorX,
            .anchorY = caption.anchorY,
            .referencePoint = caption.referencePoint,
            .shadowStyle = caption.shadowText,
            .shadowOffset = caption.shadowOffset};
}

}  // namespace

namespace builders {

engine::GroupPtr newBorder(const StyleBuilders& with, const BorderParams& params) {
    const BorderStyle style = with.styles.getStyle(params.style, params.styleSheet, "newBorder");
    const Size size = sizeOf(params, with.core.screen);

    auto border = std::make_shared<engine::Group>(with.display);
    border->add<engine::Rect>(size)->setVisible(false);  // gives the border its size, whatever pieces it has
    // Pieces are inserted in table order, edges first, so the corners lie over the edges' ends.
    for (const Place& place : kPlaces) {
        const BorderPiece& piece = style.*place.piece;
        if (!piece.image) continue;
        // Null means an edge without room, which is left out; an image that cannot be made throws
        // instead and ends the whole border.
        if (const NodePtr node = placedPiece(with, piece, place, size)) border->insert(node);
    }
    border->setPosition(positionOf(params, with.core.screen.center()));
    return border;
}

std::shared_ptr<Box> newBox(const StyleBuilders& with, const BoxParams& params) {
    const BoxStyle style = with.styles.getStyle(params.style, params.styleSheet, "newBox");
    const auto [left, top, right, bottom] = style.inset;
    // A box is never smaller than its insets: one line of text in a box whose corners are taller than it
    // would fold the top corners under the bottom ones.
    const Size asked = sizeOf(params, with.core.screen);
    // Keeps the background's size from going negative: a height of 30 asked with insets of 20 and
    // 20 becomes 40, which leaves the background 0 high.
    const double width = std::max(asked.width, left + right);
    const double height = std::max(asked.height, top + bottom);

    // A style without a background of its own gets one made from its colour; with no colour
    // either, this is null.
    const auto background = newBackground(
        with, {.style = style.background ? style.background : BackgroundStyle{.color = style.color},
               .width = width - left - right,
               .height = height - top - bottom});
    // Uneven insets move the centre: at a width of 200 with 10 on the left and 30 on the right,
    // the background is 160 wide and centred at -10. This also replaces the position that the
    // dialect gave a coloured rectangle.
    if (background) background->setPosition({(left - right) / 2, (top - bottom) / 2});
    // The border takes the full size, not the inset one. Its position is given as 0, 0 because
    // `newBorder` would otherwise put it at the screen's centre, inside a box that has a position
    // of its own.
    const auto border =
        style.border
            ? newBorder(with, {.style = style.border, .x = 0, .y = 0, .width = width, .height = height})
            : nullptr;

    auto box = std::make_shared<Box>(with.display, background, border);
    box->setPosition(positionOf(params, with.core.screen.center()));
    return box;
}

std::shared_ptr<Header> newHeader(const StyleBuilders& with, const HeaderParams& params) {
    const HeaderStyle style = with.styles.getStyle(params.style, params.styleSheet, "newHeader");
    // The return type is spelled out because the two branches give different pointer types.
    const auto background = required("newHeader - Cant find header background image", [&]() -> NodePtr {
        if (!style.tiled) return newImage(with, style.image);
        return newTiledImage(with, {style.image, params.width.value_or(style.width),
                                    params.height.value_or(style.height), *style.tiled});
    });
    auto header = std::make_shared<Header>(
        with.display, background,
        newText(with, captionParams(params.label, style.title, with.dialect.laterFrames)));
    // Without a position the header goes to the middle of the screen's top edge.
    header->setPosition(positionOf(params, {with.core.screen.centerX, with.core.screen.screenTop}));
    return header;
}

std::shared_ptr<Holder> newHolder(const StyleBuilders& with, const HolderParams& params) {
    const HolderStyle style = with.styles.getStyle(params.style, params.styleSheet, "newHolder");
    const auto background =
        required("newHolder - Cant find holder background", [&] { return newImage(with, style.image); });
    // A caller's function may have placed the node elsewhere, so it is brought back to the origin.
    background->setPosition({0, 0});
    auto holder = std::make_shared<Holder>(with.display, background,
                                           newText(with, captionParams(params.label, style.label)));
    if (!with.dialect.laterFrames) holder->setAnchorChildren(false);  // its origin is the background's centre
    // Without a position the holder goes to the screen's top right corner.
    holder->setPosition(positionOf(params, {with.core.screen.screenRight, with.core.screen.screenTop}));
    return holder;
}

}  // namespace builders
}  // namespace qz
