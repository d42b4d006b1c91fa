/*
 * Makes each kind of widget that QZStyle offers from the fixture's test art and checks sizes,
 * places, colours and error messages. A style can be given directly, by a function, or as an ID
 * looked up in a style sheet, and the early tests settle those rules before the others rely on
 * them. Expected bounds follow from frames of known size, "tile" at 30 by 20, "corner" at 20 by 10
 * and "trimmed" at 11 by 14, on a screen of 480 by 320. Failures that throw are read through
 * failureOf, and mere warnings through printedBy.
 */
#include "qzkivolibrary/ui/style/QZStyle.hpp"

#include <gmock/gmock.h>

#include "engine/display/Offscreen.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

using engine::Size;
using engine::Vec2;
using testing::ElementsAre;
using testing::HasSubstr;
using Bounds = engine::Box;
using QZStyleTest = TestArtFixture;

// Keeps the order of the nodes, so a comparison also checks which child lies above which.
std::vector<Bounds> boundsOf(const std::vector<engine::NodePtr>& nodes) {
    std::vector<Bounds> all;
    for (const auto& node : nodes) all.push_back(node->contentBounds());
    return all;
}

TEST_F(QZStyleTest, AStyleIsItselfMadeAnewOrLookedUp) {
    StyleSheet list;
    list.add(1, TextStyle{"Test", 11, kRed}).add(2, TextStyle{"Test", 11, kBlue});
    // No style is named, so ID 1 of the sheet is used.
    EXPECT_EQ(style().newText({.styleSheet = &list})->fillColor(), kRed);
    EXPECT_EQ(style().newText({.style = 2, .styleSheet = &list})->fillColor(), kBlue);

    double size = 1;
    // The function runs for each text and is not remembered: the size is 11 the first time and 21
    // the second, so the same "A" comes out 8 and then 16 wide.
    const TextParams growing{"A", [&] { return TextStyle{"Test", size += 10}; }};
    EXPECT_EQ(style().newText(growing)->width(), 8);
    EXPECT_EQ(style().newText(growing)->width(), 16);

    core().modules.define<const StyleSheet>("Named", [] {
        return std::make_shared<const StyleSheet>(StyleSheet().add("Title", TextStyle{"Test", 11, kBlue}));
    });
    style().configureDefaultStyleSheet("Named");
    // The failed call leaves the earlier default in place, as the lookup of "Title" on the next
    // line shows.
    EXPECT_THROW(style().configureDefaultStyleSheet("Missing"), AssertionError);
    EXPECT_EQ(style().newText({.style = "Title"})->fillColor(), kBlue);
}

TEST_F(QZStyleTest, ExplainsAStyleThatCannotBeResolved) {
    const StyleSheet texts = StyleSheet("Texts").add(1, textStyle);
    // An explicit empty style differs from leaving the style out: the first is an error about the
    // ID, the second falls back on the default ID and then lacks a sheet to find it in.
    EXPECT_EQ(failureOf([&] { return style().newText({.style = {}}); }),
              "ERROR : QZStyle : newText - Trying to apply a style with ID nil");
    EXPECT_THAT(failureOf([&] { return style().newText({}); }), HasSubstr("needs a style sheet"));
    EXPECT_EQ(failureOf([&] { return style().newText({.style = "Big", .styleSheet = &texts}); }),
              "ERROR : QZStyle : newText - Style ID \"Big\" gave rise to non-table style nil");
    // The box style is given in full, yet the sheet passed along is still asked for its "box"
    // field.
    EXPECT_EQ(failureOf([&] { return style().newBox({.style = BoxStyle{}, .styleSheet = &texts}); }),
              "ERROR : QZStyle : getStyleSheet - style sheet \"Texts\" has no field \"box\"");
    // A shadow style that cannot be found costs a warning, and the call goes on; a main style that
    // cannot be found throws.
    EXPECT_EQ(printedBy([&] { (void)style().newText({.shadowStyle = 7, .styleSheet = &texts}); }),
              "WARNING : QZStyle : newText (shadow) - Style Id 7 gave rise to non-table style nil\n");
}

TEST_F(QZStyleTest, TextsArePlacedLocalisedAndShadowed) {
    // The shadow style sets just a colour; the last pair is its offset, 1 to the right and 2 down.
    const TextStyle shadowed{"Test", 11, kRed, TextStyle{.color = kBlue}, {{1, 2}}};
    const auto text =
        std::dynamic_pointer_cast<ShadowText>(style().newText({.label = "%{count}",
                                                               .style = shadowed,
                                                               .x = 50,
                                                               .y = 40,
                                                               .anchorX = 0,
                                                               .referencePoint = ReferencePoint::BottomRight,
                                                               .localize = true,
                                                               .labelOptions = {.count = 12}}));

    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(), "12");
    // The text "12" is 18 by 12, and the shadow widens it to 19 by 14. The reference point puts
    // the bottom right corner of that at (50, 40), in spite of anchorX.
    EXPECT_EQ(text->contentBounds(), (Bounds{31, 26, 50, 40}));
    EXPECT_EQ(text->main().fillColor(), kRed);
    EXPECT_EQ(text->textShadows().at(0)->fillColor(), kBlue);
    // Without a label there is nothing to look up, and the text is empty.
    EXPECT_EQ(style().newText({.style = textStyle, .localize = true})->text(), "");
}

TEST_F(QZStyleTest, ACounterKeepsItsPlaceAsItGrows) {
    const auto counter =
        style().newUpdatableText({.style = TextStyle{"Test", 11, kRed}, .x = 50, .anchorX = 1, .anchorY = 0});
    EXPECT_EQ(counter->text(), "0");
    counter->setValue(100);
    // The right edge stays at 50, so three digits, 28 wide, spread to the left.
    EXPECT_EQ(counter->contentBounds(), (Bounds{22, 0, 50, 12}));
    EXPECT_EQ(counter->fillColor(), kRed);
}

TEST_F(QZStyleTest, LineSpacedTextDropsEmptyLinesAndHidesSpareOnes) {
    // The carriage return goes with the line break, and the empty line between leaves no gap: "V"
    // is the second line, at y 20.
    const auto text = style().newLineSpacedText({"A\r\n\nV", textStyle});
    ASSERT_EQ(text->lines().size(), 2U);
    EXPECT_EQ(text->lines()[1]->y(), 20);
    EXPECT_EQ(text->lines()[1]->text(), "V");

    // There are two lines, so number 4 is past the end; one line is appended and the numbers
    // between are not filled in.
    text->setLineText(4, "AA");
    EXPECT_EQ(text->lines().size(), 3U);
    // Lines beyond the new text are kept for reuse, hidden and emptied, so the count stays at 3.
    text->setText("1");
    EXPECT_FALSE(text->lines()[1]->isVisible());
    EXPECT_EQ(text->lines()[2]->text(), "");
}

TEST_F(QZStyleTest, ImagesComeFromFramesOrSizedFiles) {
    const auto image = style().newImage({.name = "trimmed", .sheet = sheet, .color = kRed, .rotation = 90});
    // A quarter turn swaps the sides of the 11 by 14 frame.
    EXPECT_NEAR(image->contentWidth(), 14, 1e-9);
    EXPECT_EQ(image->fillColor(), kRed);
    EXPECT_EQ(style().newImage({.name = "dot.png", .width = 4, .height = 6})->size(), (Size{4, 6}));
    EXPECT_EQ(style().getImageSize(frame("trimmed")), (Size{11, 14}));

    EXPECT_EQ(failureOf([&] {
                  return style().newImage({"none", sheet});
              }),
              "ERROR : QZStyle : newImage - cant find image none");
    // With a size given, a missing file is an error; without a size, as in the next check, even an
    // existing file gives null and a warning.
    EXPECT_EQ(failureOf([&] { return style().newImage({.name = "none.png", .width = 1, .height = 1}); }),
              "ERROR : QZStyle : newImage - cant find image none.png");
    EXPECT_EQ(printedBy([&] { EXPECT_EQ(style().newImage({.name = "dot.png"}), nullptr); }),
              "WARNING : QZStyle : newImage - could not create image \"dot.png\"\n");
}

TEST_F(QZStyleTest, AStateImageShowsTheFrameOfItsState) {
    // The last value is the state to begin with: false shows "corner", 20 wide, and true shows
    // "tile", 30 wide.
    const auto image = style().newStateImage<bool>({{{true, "tile"}, {false, "corner"}}, sheet, false});
    EXPECT_EQ(image->width(), 20);
    image->setImageState(true);
    EXPECT_EQ(image->width(), 30);
    EXPECT_TRUE(image->imageState());
    // The missing frame is found out when the widget is made, before that state is asked for.
    EXPECT_THAT(failureOf([&] {
                    return style().newStateImage<int>({{{1, "none"}}, sheet});
                }),
                HasSubstr("cant find image none"));
}

TEST_F(QZStyleTest, TilesAreFittedOnlyToASizeThatWasGiven) {
    struct Case {
        double width, height;
        Tiling tiling;
        std::size_t tiles;
        Size size;
    };
    // 100 units take 100 / 30, rounded up to 4 tiles, 120 wide, which are squeezed to 100 unless
    // constrainScale is set. A height of 50 takes 3 rows, squeezed from 60. An axis without a size
    // keeps its natural length: three tiles overlapping by 10 make 30 + 20 + 20 = 70. With neither
    // size nor count there are no tiles.
    const Case cases[] = {
        {100, 0, {.verticalTiles = 1, .constrainScale = true}, 4, {120, 20}},
        {100, 0, {.verticalTiles = 2}, 8, {100, 40}},
        {0, 30, {.horizontalTiles = 2}, 4, {60, 30}},
        {0, 0, {.horizontalTiles = 3, .tileOffsetX = -10}, 3, {70, 20}},
        {0, 0, {.verticalTiles = 3}, 3, {30, 60}},
        {0, 50, {}, 3, {30, 50}},
        {0, 0, {}, 0, {0, 0}},
    };
    for (const auto& [width, height, tiling, tiles, size] : cases) {
        const auto image = style().newTiledImage({frame("tile"), width, height, tiling});
        EXPECT_EQ(image->images().size(), tiles);
        // The tiles are centred on the origin, so the left edge is at minus half the width.
        EXPECT_NEAR(image->contentBounds().xMin, -size.width / 2, 1e-9);
        EXPECT_NEAR(image->contentBounds().yMax, size.height / 2, 1e-9);
        EXPECT_NEAR(image->width(), size.width, 1e-9);
    }
}

TEST_F(QZStyleTest, EverySecondTileAndRowIsMirrored) {
    const auto image =
        style().newTiledImage({.image = frame("tile"), .tiling = {3, 2, true, 0, 0, true, true}});
    std::vector<Vec2> scales;
    for (const auto& tile : image->images())
        scales.push_back({tile->worldTransform().a, tile->worldTransform().d});
    // Row by row: the middle tile of three is flipped in x, and the second row is flipped in y, so
    // its middle tile is flipped both ways.
    EXPECT_THAT(scales,
                ElementsAre(Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, 1}, Vec2{1, -1}, Vec2{-1, -1}, Vec2{1, -1}));
}

TEST_F(QZStyleTest, TilesThatTakeNoRoomOrCannotBeMadeAreRefused) {
    const auto tiled = [&](const char* name, Tiling tiling) {
        return failureOf([&] { return style().newTiledImage({frame(name), 50, 50, tiling}); });
    };
    // 30 - 30 leaves a step of 0. That is refused as well as a negative one, since such tiles
    // would not get any further along the width.
    EXPECT_EQ(tiled("tile", {.tileOffsetX = -30}),
              "ERROR: Style : addNewHorizontalLine - tileOffsetX + tile width is negative");
    EXPECT_EQ(tiled("tile", {.tileOffsetY = -20}),
              "ERROR: Style : addNewBlock - tileOffsetY + line height is negative");
    // The message of the widget comes first and the cause from newImage follows on its own line.
    EXPECT_EQ(tiled("none", {}),
              "ERROR : Style : addNewHorizontalLine - invalid tile image\nERROR : QZStyle : newImage - cant "
              "find image none");
}

TEST_F(QZStyleTest, TiledSpritesPlayTogether) {
    // The tile size comes from the named sequence: "run" begins with "tile", 30 wide, so 60 units
    // take 2 sprites. The first sequence, "still", begins with "corner", 20 wide, which would make
    // 3.
    const auto tiles = style().newTiledSprite({.sheet = sheet,
                                               .sequenceData = {{"still", {0}}, {"run", {1, 2}, 200}},
                                               .sequenceName = "run",
                                               .width = 60});
    tiles->play();
    // Two frames share 200 ms, so at 150 both sprites are on the second one, "trimmed", 11 wide.
    advance(150);
    ASSERT_EQ(tiles->images().size(), 2U);
    for (const auto& tile : tiles->images()) EXPECT_EQ(tile->width(), 11);
}

TEST_F(QZStyleTest, ATexturedImageRepeatsTheNamedFrame) {
    const auto image = display().stage().insert(style().newTiledTexturedImage({frame("tile"), 300, 100}));
    // Puts the top left corner at the origin, so that the pixels read below fall on the image.
    image->setAnchor({0, 0});
    // One tile as a share of the area: 30 / 300 and 20 / 100.
    EXPECT_EQ(image->textureFill()->scale, (Vec2{0.1, 0.2}));

    const auto picture = engine::Offscreen(display()).capture();
    // With two pixels to a unit a tile is 60 pixels wide; these columns fall at 3, 40, 33 and 50
    // within their tiles, the last one near the right end of the image.
    for (const int x : {3, 100, 333, 590})
        EXPECT_EQ(picture.at(x, 150), (engine::Pixel{0, 255, 0, 255})) << x;
    // A plain file has no frame to tell its size, so the tile size would have to be given.
    EXPECT_THAT(failureOf([&] {
                    return style().newTiledTexturedImage({{"dot.png"}, 9, 9});
                }),
                HasSubstr("missing tileWidth"));
}

TEST_F(QZStyleTest, ABackgroundIsTilesAnImageOrAColour) {
    const auto sizeOf = [&](const BackgroundStyle& background) {
        return style().newBackground({.style = background, .width = 90})->contentBounds().size();
    };
    // The width of the call, 90, goes before the 5 of the style, while the height comes from the
    // style.
    EXPECT_EQ(sizeOf({.image = frame("tile"), .tiled = Tiling{}, .width = 5, .height = 40}), (Size{90, 40}));
    // An image that is not tiled fills the screen and takes no notice of the 90; constrainScale
    // leaves it at its own size.
    EXPECT_EQ(sizeOf({.image = frame("tile")}), (Size{480, 320}));
    EXPECT_EQ(sizeOf({.image = frame("tile"), .constrainScale = true}), (Size{30, 20}));
    EXPECT_EQ(sizeOf({.color = kRed, .height = 7}), (Size{90, 7}));
    // A colour without a width and height has no area to fill, so nothing is made.
    EXPECT_EQ(style().newBackground({.style = BackgroundStyle{.color = kRed}}), nullptr);
    EXPECT_EQ(style().newGradient()->size(), (Size{480, 320}));
}

TEST_F(QZStyleTest, BorderPiecesLieFlushInsideTheirInsets) {
    const BorderStyle border{
        .topBorder =
            {.image = frame("tile"), .fill = Tiling{}, .insetLeft = 10, .insetTop = 9, .insetRight = 70},
        .bottomBorder = {.image = frame("tile"), .fill = Texturing{}, .insetRight = 40, .width = 50},
        .leftBorder = {.image = frame("corner"), .fill = Scaling{}, .insetLeft = 9, .insetTop = 20},
        .rightBorder = {.image = frame("corner"), .insetTop = 50, .insetBottom = 50},
        .topLeftCorner = {.image = frame("corner"), .insetLeft = 1, .insetTop = 2},
        .bottomRightCorner = {.image = frame("corner"), .insetRight = 3, .xScale = -1, .yScale = -1}};
    // Centred at (100, 50), so the border runs from (0, 0) to (200, 100) and the insets can be
    // read straight from the bounds.
    const auto group = style().newBorder({border, 100, 50, 200, 100});

    // The first child covers the whole area. An edge lies flush on its side, so insetTop on the
    // top edge and insetLeft on the left one change nothing. The top edge is 200 - 10 - 70 = 120
    // long, and the bottom one ends at 200 - 40 = 160. The right edge is absent, because its
    // insets use up the full height of 100. Corners do follow their insets, even when mirrored.
    EXPECT_THAT(boundsOf(group->children()),
                ElementsAre(Bounds{0, 0, 200, 100}, Bounds{10, 0, 130, 20}, Bounds{110, 80, 160, 100},
                            Bounds{0, 20, 20, 100}, Bounds{1, 2, 21, 12}, Bounds{177, 90, 197, 100}));
}

TEST_F(QZStyleTest, ATurnedEdgeIsStretchedAlongItsOwnAxis) {
    const BorderStyle border{
        .topBorder = {.image = ImageStyle{.name = "corner", .sheet = sheet, .rotation = -90},
                      .fill = Scaling{}}};
    const auto edge = style().newBorder({.style = border, .width = 200})->children().back();
    EXPECT_EQ(edge->xScale(), 1);
    // Turned by 90 degrees, the 20 by 10 frame lies 10 wide, and its own y axis runs along the
    // edge: 200 / 10 = 20.
    EXPECT_NEAR(edge->yScale(), 20, 1e-9);
}

TEST_F(QZStyleTest, ABoxKeepsItsBackgroundInsideTheInset) {
    const auto box =
        style().newBox({.style = BoxStyle{.color = kRed, .inset = {10, 0, 0, 20}, .border = BorderStyle{}},
                        .width = 300,
                        .height = 200});
    // The box is centred on the screen, from (90, 60) to (390, 260). The background, listed first
    // and so beneath the border, gives up 10 on the left and 20 at the bottom.
    EXPECT_THAT(boundsOf(box->children()), ElementsAre(Bounds{100, 60, 390, 240}, Bounds{90, 60, 390, 260}));
    EXPECT_EQ(box->background()->fillColor(), kRed);
    // Without a colour or an image there is no background, even though the box has a border.
    EXPECT_EQ(style().newBox({BoxStyle{.border = BorderStyle{}}})->background(), nullptr);
}

TEST_F(QZStyleTest, ABoxShorterThanItsInsetsGrowsSoThatItsCornersMeet) {
    const BorderPiece corner{.image = frame("corner")};  // 20 by 10
    const BorderStyle corners{.topLeftCorner = corner,
                              .topRightCorner = corner,
                              .bottomRightCorner = corner,
                              .bottomLeftCorner = corner};
    // The insets need 20 + 20 = 40 by 10 + 10 = 20, more than the 30 by 12 asked for, so the box
    // becomes 40 by 20 about the same centre.
    const auto box =
        style().newBox({.style = BoxStyle{.color = kRed, .inset = {20, 10, 20, 10}, .border = corners},
                        .width = 30,
                        .height = 12});
    // Left and right corners side by side, the top ones above the bottom ones, and no background left over.
    EXPECT_EQ(box->contentBounds(), (Bounds{220, 150, 260, 170}));
    EXPECT_THAT(
        boundsOf(box->border()->children()),
        ElementsAre(Bounds{220, 150, 260, 170}, Bounds{220, 150, 240, 160}, Bounds{240, 150, 260, 160},
                    Bounds{240, 160, 260, 170}, Bounds{220, 160, 240, 170}));
}

TEST_F(QZStyleTest, HeadersAndHoldersPutALabelOnAnImage) {
    const auto header = style().newHeader(
        {.label = "A",
         .style = HeaderStyle{.image = frame("tile"), .tiled = Tiling{}, .width = 30, .title = {textStyle}},
         .width = 120});
    // The call's width of 120 replaces the style's 30, and the header is centred on the middle of
    // the top edge, half of it above the screen.
    EXPECT_EQ(header->contentBounds(), (Bounds{180, -10, 300, 10}));

    const HolderStyle holderStyle{
        frame("tile"), {.text = textStyle, .xOffset = 12, .referencePoint = ReferencePoint::CenterRight}};
    const auto holder = style().newHolder({"1", holderStyle, 100, 50});
    // The value grows after the label was placed, so the reference point has to be applied again.
    holder->setValue("12");
    // The label's right edge stays at 100 + 12 = 112, and "12", 18 wide, reaches back to 94.
    EXPECT_EQ(holder->label().contentBounds(), (Bounds{94, 44, 112, 56}));
}

TEST_F(QZStyleTest, FramesSayWhichImageIsMissing) {
    EXPECT_EQ(failureOf([&] { return style().newBorder({BorderStyle{.leftBorder = {frame("none")}}}); }),
              "ERROR : QZStyle : newBorder - cant find border image\nERROR : QZStyle : newImage - cant find "
              "image none");
    EXPECT_THAT(failureOf([&] { return style().newHeader({}); }),
                HasSubstr("newHeader - Cant find header background image\n"));
    EXPECT_THAT(failureOf([&] { return style().newHolder({.style = HolderStyle{}}); }),
                HasSubstr("newHolder - Cant find holder background\n"));
}

}  // namespace
}  // namespace qz::test
