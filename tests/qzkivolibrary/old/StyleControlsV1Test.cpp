/*
 * Checks the first style module's factories one control at a time, then draws its builders beside
 * the current ones and compares the pixels. Static assertions pin which fields the two generations
 * of parameter and style types have. The fixture makes the module once and gives it a sheet of
 * styles, which the tests look up by number or name; a call that names no style gets the one under
 * 1. Controls that need it are put on the stage and driven by touches and frame steps.
 */
#include "qzkivolibrary/old/StyleControlsV1.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/QZRequire.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/kits/QZParallax.hpp"
#include "qzkivolibrary/old/QZStyleV1.hpp"
#include "qzkivolibrary/services/contents/TiledDialogBox.hpp"
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetButton.hpp"
#include "qzkivolibrary/ui/style/StyledScrollView.hpp"
#include "qzkivolibrary/widgets/QZScrollList.hpp"
#include "qzkivolibrary/widgets/StyledTableView.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using old::v1::ButtonStyle;
using old::v1::PageMarkerStyle;
using old::v1::TableViewStyle;
using testing::ElementsAre;

// The first table view takes its scroll limits from the style alone, and its style has no focus switch.
template <class Params>
concept GivesBorders = requires(Params params) {
    // A missing member makes the concept false instead of stopping the build, which is what lets
    // the assertions below state an absence.
    params.leftBorder;
};
template <class Style>
concept SwitchesFocus = requires(Style style) {
    style.disableFocus;
};
template <class Style>
concept OffsetsHeaders = requires(Style style) {
    // Both fields are needed, so a style with just one of them would count as having neither.
    style.headerPreviousOffSet;
    style.headerNextOffSet;
};
static_assert(!GivesBorders<old::v1::TableViewParams> && !SwitchesFocus<TableViewStyle> &&
              !OffsetsHeaders<TableViewStyle>);
// The same concepts must hold for the current types. Without this half, a renamed field would make
// the negations above true for the wrong reason.
static_assert(GivesBorders<ScrollListParams> && SwitchesFocus<qz::TableViewStyle> &&
              OffsetsHeaders<qz::TableViewStyle>);
// Its buttons have two frames, never nine slices.
template <class Style>
concept SlicesNine = requires(Style style) {
    style.sliceImages;
};
static_assert(SlicesNine<qz::ButtonStyle> && !SlicesNine<ButtonStyle>);
// Its button options carry the first button's names.
static_assert(requires(old::v1::ButtonOptions options) {
    // Outside a template a missing name is a compile error in itself, so the build stops here
    // either way.
    options.defaultIndex;
    options.overIndex;
    options.labelReferencePoint;
});

// A style type that the library cannot know, as it lives in this file's unnamed namespace. It
// shows that a sheet takes and returns foreign types.
struct Cell {
    static constexpr std::string_view kKind = "cell";
    double rowHeight = 0;
};

struct StyleControlsV1Test : TouchFixture {
    old::v1::QZStyle& first() {
        if (!first_) {
            first_ = library().modules.require<old::v1::QZStyle>("qzkivolibrary.QZStyle-v1");
            // Styles of different types share the number 1 without clashing, since a lookup also
            // goes by type. Two values here must have no effect: the button's width of 500, which
            // gives way to its frame's, and the scroll view's vertical lock. "plain" and "centred"
            // differ just in the label's reference point, and "diagonal" is an orientation that
            // the factory must turn down.
            StyleSheet controls("Controls");
            controls.add(1, textStyle)
                .add(1,
                     ButtonStyle{
                         .sheet = this->sheet, .defaultImage = "tile", .overImage = "corner", .width = 500})
                .add("missing",
                     ButtonStyle{.sheet = this->sheet, .defaultImage = "tile", .overImage = "none"})
                .add("plain", ButtonStyle{.defaultColor = kRed,
                                          .width = 60,
                                          .height = 30,
                                          .labelReferencePoint = ReferencePoint::CenterLeft})
                .add("centred", ButtonStyle{.defaultColor = kRed, .width = 60, .height = 30})
                .add(1, TableViewStyle{.orientation = "horizontal", .xOffset = 4})
                .add("diagonal", TableViewStyle{.orientation = "diagonal"})
                .add(1, PageMarkerStyle{.defaultImage = frame("corner"), .overImage = frame("trimmed")})
                .add(1, Cell{.rowHeight = 44})
                .add(1, ScrollViewStyle{{.hideBackground = true, .verticalScrollDisabled = true}})
                .add(1,
                     ParallaxParams{.layers = {{.grid = {.images = {{GridCellImage{.image = frame("tile")}}},
                                                         .width = 100,
                                                         .height = 100}}},
                                    .velocity = 3});
            first_->configureDefaultStyleSheet(std::move(controls));
        }
        return *first_;
    }

    // Filled by the first call of first(), and let go before the members of TouchFixture are
    // destroyed.
    std::shared_ptr<old::v1::QZStyle> first_;
};

TEST_F(StyleControlsV1Test, AScrollViewTakesThreeOptionsFromItsStyleAndTheRestFromItsParameters) {
    const ScreenDimensions& screen = core().screen;
    // The scroll height comes from the parameters, the hidden background from the style under 1.
    // No place is given, so the view starts at the top left of the visible screen.
    auto view = display().stage().insert(first().newScrollView({.options = {.scrollHeight = 900}}));
    EXPECT_EQ(view->position(), Vec2(screen.screenLeft, screen.screenTop)) << "the visible screen";
    EXPECT_FALSE(view->children().at(0)->isVisible()) << "the style hides the background";
    // The finger goes from y 200 to 150 and the content follows by 150 - 200 = -50. A view that
    // obeyed the style's verticalScrollDisabled would stay at 0.
    press({200, 200});
    step();
    moveTo({200, 150});
    lift({200, 150});
    EXPECT_EQ(view->getContentPosition().y, -50) << "the style's lock is not one of its three";
}

TEST_F(StyleControlsV1Test, AParallaxIsMadeFromItsStyle) {
    const auto parallax = display().stage().insert(first().newParallax());
    ASSERT_EQ(parallax->layers().size(), 1U);
    parallax->start();
    // The layer moves left by the velocity on each frame: two frames at 3 give -6.
    step(2);
    EXPECT_EQ(parallax->layers()[0].group->position(), Vec2(-6, 0)) << "at its style's velocity";
}

TEST_F(StyleControlsV1Test, AButtonTakesItsDefaultFrameSizeAndStandsAtTheScreenCentre) {
    // The "tile" frame measures 30 by 20, and that wins over the width of 500 in the style.
    const old::v1::ButtonOptions options = first().getButtonParamsForStyle(1);
    EXPECT_EQ(options.width, 30);
    EXPECT_EQ(options.height, 20);
    ASSERT_TRUE(options.defaultIndex && options.overIndex);

    // Neither style nor place is given, so both defaults are at work: the style under 1 and the
    // middle of the screen.
    const auto button = display().stage().insert(first().newButton({.label = "A"}));
    EXPECT_EQ(button->contentBounds().center(), (Vec2{240, 160}));
    EXPECT_EQ(button->contentBounds().size(), (engine::Size{30, 20}));
}

TEST_F(StyleControlsV1Test, AFrameThatTheSheetLacksIsNoError) {
    // A frame name that the sheet does not have gives an empty index and no exception, and a
    // button can still be built from such a style.
    const old::v1::ButtonOptions options = first().getButtonParamsForStyle("missing");
    EXPECT_TRUE(options.defaultIndex.has_value());
    EXPECT_FALSE(options.overIndex.has_value());
    EXPECT_NE(first().newButton({.style = "missing", .label = "A"}), nullptr);
}

TEST_F(StyleControlsV1Test, AReleaseAwayFromTheButtonIsHeardAsSuch) {
    const auto button =
        display().stage().insert(first().newButton({.style = "plain",
                                                    .callbacks = {.onPress = note("press"),
                                                                  .onRelease = note("release"),
                                                                  .onReleaseOutside = note("outside")},
                                                    .x = 100,
                                                    .y = 100}));
    // The first touch ends on the button, the second far outside its 60 by 30 units. ElementsAre
    // wants the exact list, so a release outside must not be reported as a plain release as well.
    press({100, 100});
    lift({100, 100});
    press({100, 100});
    moveTo({300, 300});
    lift({300, 300});
    EXPECT_THAT(takeLog(), ElementsAre("press", "release", "press", "outside"));
}

TEST_F(StyleControlsV1Test, TheLabelKeepsItsPlaceUnderItsReferencePoint) {
    const auto button = first().newButton({.style = "plain", .label = "AA", .x = 100, .y = 100});
    Text* label = button->label();
    ASSERT_NE(label, nullptr);
    // Mind the names: `plain` holds the button of the style "centred", while `button` has the
    // style "plain".
    const auto plain = first().newButton({.style = "centred", .label = "AA", .x = 100, .y = 100});
    // Both labels have the same position, but it marks the left edge of one and the middle of the
    // other. If the text is 20 units wide, the centred label begins 10 units left of that point
    // and the other begins on it, hence the difference of half a width.
    EXPECT_EQ(label->position(), plain->label()->position());
    EXPECT_NEAR(label->contentBounds().xMin, plain->label()->contentBounds().xMin + label->contentWidth() / 2,
                1e-9);
}

TEST_F(StyleControlsV1Test, AStateButtonHasAButtonForEachState) {
    // The states are booleans used as names. The initial state is found by its name and not by its
    // place: false is the second entry.
    const auto button = first().newStateButton(
        {.states = {{.button = {.label = "on"}, .state = true}, {.button = {.label = "off"}, .state = false}},
         .initialState = false,
         .x = 50,
         .y = 60});
    ASSERT_EQ(button->buttons().size(), 2U);
    EXPECT_EQ(button->currentState(), QZStateButton::StateName(false));
    EXPECT_EQ(button->position(), (Vec2{50, 60}));
    // Both buttons exist from the start; a change of state changes which of them is current.
    button->setState(true);
    EXPECT_EQ(button->currentStateButton()->getLabel(), "on");
}

TEST_F(StyleControlsV1Test, ATableViewIsAScrollListOfTheStylesOrientation) {
    // The style under 1 says "horizontal", which the factory understands. For "diagonal" it
    // answers with a null pointer, so a caller who takes orientations from elsewhere has to check.
    const auto list = first().newTableView(
        {.numItems = 3, .itemCallback = [this](int, int) -> engine::NodePtr { return newRect(20, 20); }});
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(first().newTableView({.style = "diagonal", .numItems = 3}), nullptr);
}

TEST_F(StyleControlsV1Test, TheFirstTableViewLeavesFocusToItsParameters) {
    // The shared builder, as the first factory speaks it, given a current style that asks to scroll freely.
    StyleBuilders with = style().builders();
    // The dialect makes the shared builder pass over the style's disableFocus. The parameters
    // below do not mention focus, so the list keeps it.
    with.dialect = kFirstStyleDialect;
    const auto list = display().stage().insert(qz::builders::newTableView(
        with, {.orientation = QZScrollList::Orientation::Horizontal, .disableFocus = true},
        {.numItems = 20,
         .itemCallback = [this](int, int) -> engine::NodePtr { return newRect(50, 40); },
         .centerX = 240,
         .centerY = 100,
         .disableLazy = true}));
    // A steady drag of 20 units per frame to the left, from 300 to 300 - 20 * 6 = 180, where the
    // finger lifts. It is still moving on the last frame, so a list without focus would have speed
    // left to glide on.
    press({300, 100});
    for (int frame = 1; frame <= 6; ++frame) {
        step();
        moveTo({300.0 - 20 * frame, 100});
    }
    lift({180, 100});
    EXPECT_FALSE(list->isGliding()) << "it snaps to an item, as a focus list does";
    EXPECT_NE(list->getFocusedItem(), nullptr);
}

TEST_F(StyleControlsV1Test, PageMarkersLieInARowUnderTheCurrentPagesMarker) {
    // Three pages give three markers, 10 units apart from x 0 on, and a separate marker for the
    // current page, which starts on the first.
    const auto marker = first().newPageMarker({.pageNumber = 3, .x = 0, .y = 0});
    std::vector<double> xs;
    for (const auto& page : marker->markers()) xs.push_back(page->x());
    EXPECT_THAT(xs, ElementsAre(0, 10, 20));
    EXPECT_EQ(marker->currentMarker().position(), (Vec2{0, 0}));
    // Pages count from 1, so page 3 lies at (3 - 1) * 10 = 20. There is no page 4, and asking for
    // it leaves the marker where it was.
    marker->setIndex(3);
    EXPECT_EQ(marker->currentMarker().x(), 20);
    marker->setIndex(4);
    EXPECT_EQ(marker->currentMarker().x(), 20);

    // Without a page number there are no markers. Setting an index must cope with the empty list
    // and leave the current marker at the origin.
    const auto empty = first().newPageMarker({});
    empty->setIndex(1);
    EXPECT_TRUE(empty->markers().empty());
    EXPECT_EQ(empty->currentMarker().position(), (Vec2{0, 0}));
}

TEST_F(StyleControlsV1Test, ACellStyleIsHandedBackAsItIs) {
    EXPECT_EQ(first().getCellStyle<Cell>(1).rowHeight, 44);
}

/// The parental gate's box, header and number buttons, built by either factory around `x`.
template <class Factory, class MakeButton>
void dialogPanel(engine::Display& display, Factory& factory, const MakeButton& button, const BoxStyle& box,
                 const BorderStyle& header, const std::string& title, double x) {
    // Both panels come from this one function, so apart from their place they differ just by the
    // factory, button maker and styles passed in.
    const TextStyle titleStyle{std::string(engine::Fonts::kDefault), 15, kTiledDialogTitle};
    auto& stage = display.stage();
    stage.insert(factory.newBox({.style = box, .x = x, .y = 170, .width = 210, .height = 220}));
    stage.insert(factory.newBorder({.style = header, .x = x, .y = 170, .width = 210, .height = 220}));
    stage.insert(factory.newText({.label = title, .style = titleStyle, .x = x, .y = 74}));
    // The digits stand 55 units apart around the middle: with `x` at 120 they are at 65, 120 and
    // 175.
    for (int digit = 1; digit <= 3; ++digit) {
        stage.insert(button(std::to_string(digit), x + (digit - 2) * 55.0, 160.0));
    }
}

TEST_F(StyleControlsV1Test, PictureOfTheFirstBuildersBesideTheCurrentOnes) {
    const std::string assets = ui().configQZ.libAssetsFolder;
    const auto buttons = SheetPaths::in(assets + "QZContentParentalGate/", "QZContentParentalGate");
    const auto tiles = SheetPaths::in(assets + "QZContentParentalGate/", "QZContentParentalGateTiles");
    // The current builders mirror one corner into four; the first mirror nothing, so each side has its own.
    const auto own = [&](BorderPiece& piece, const char* frame) {
        piece.image = ImageStyle{frame, tiles};
        // A scale of 1 undoes the mirroring set for the current builders; the frame put in above
        // is already drawn for its own side.
        piece.xScale = piece.yScale = 1;
    };
    BoxStyle firstBox = tiledDialogBox(tiles);
    // getStyle resolves the box's border into a separate BorderStyle. The edits below reach the
    // box only when that is assigned back to it.
    BorderStyle firstFrame = style().getStyle(firstBox.border, nullptr, "newBox");
    own(firstFrame.bottomBorder, "box_quillmark_bottom");
    own(firstFrame.rightBorder, "box_quillmark_right");
    own(firstFrame.topRightCorner, "box_quillmark_topright");
    own(firstFrame.bottomRightCorner, "box_quillmark_bottomright");
    own(firstFrame.bottomLeftCorner, "box_quillmark_bottomleft");
    firstBox.border = firstFrame;
    BorderStyle firstHeader = tiledDialogHeader(tiles);
    own(firstHeader.topRightCorner, "boxheaderbig_right");

    // Font, size, colour and offset have to agree with the ButtonStyle below, or the digits would
    // differ in the pixel comparison.
    const qz::WidgetLabelStyle label{.font = std::string(engine::Fonts::kDefault),
                                     .fontSize = 20,
                                     .labelColor = ButtonPair<engine::Color>{engine::kBlack},
                                     .labelYOffset = -3};
    StyleSheet everything("Everything");
    everything.add(1, textStyle).add(1, BoxStyle{}).add(1, BorderStyle{}).add(1, BackgroundStyle{});
    everything.add(1, ButtonStyle{.sheet = buttons,
                                  .defaultImage = "bt_number_notpressed",
                                  .overImage = "bt_number_pressed",
                                  .font = std::string(engine::Fonts::kDefault),
                                  .fontSize = 20,
                                  .labelColor = ButtonPair<engine::Color>{engine::kBlack},
                                  .yOffset = -3});
    // From here on newButton without a style takes the number button from this sheet, no longer
    // the one from the fixture's.
    first().configureDefaultStyleSheet(std::move(everything));

    dialogPanel(
        display(), style(),
        [&](const std::string& digit, double x, double y) {
            return qz::newButton(ui(), {.style = qz::ButtonStyle{.defaultImage = "bt_number_notpressed",
                                                                 .overImage = "bt_number_pressed",
                                                                 .sheet = buttons,
                                                                 .labelStyle = label},
                                        .label = digit,
                                        .x = x,
                                        .y = y});
        },
        tiledDialogBox(tiles), tiledDialogHeader(tiles), "Current builders", 120);
    dialogPanel(
        display(), first(),
        [&](const std::string& digit, double x, double y) {
            return first().newButton({.label = digit, .x = x, .y = y});
        },
        firstBox, firstHeader, "First builders", 360);
    const auto shown = test::picture(display(), "style-first-beside-current");
    // Between their titles and their bottom corners, which the first builders draw from pieces of their own,
    // the two panels, 240 units apart, are the same pixels.
    const int apart = shown.width() / 2;
    int differing = 0;
    // On a screen 320 units high the rows run from 320 * 3 / 8 = 120 to 320 * 25 / 32 = 250. That
    // takes in the buttons at 160 and leaves out the titles at 74 and the foot of the boxes, which
    // end at 170 + 220 / 2 = 280.
    for (int y = shown.height() * 3 / 8; y < shown.height() * 25 / 32; ++y) {
        for (int x = 0; x < apart; ++x) differing += shown.at(x, y) == shown.at(x + apart, y) ? 0 : 1;
    }
    EXPECT_EQ(differing, 0);
    // Two blank halves would be equal as well, so a point in the left box, below its buttons, must
    // show the box's colour. The factor turns units into pixels.
    EXPECT_TRUE(test::showsColor(shown, {120, 220}, shown.height() / 320.0, {0.79, 0.91, 1, 1}, 8))
        << "the box's light blue";
}

}  // namespace
}  // namespace qz::test
