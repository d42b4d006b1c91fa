/*
 * Drives widget buttons with simulated touches and checks what they report and how they look. All
 * tests but the last put their button on the stage through show, which centres it on kInside, so a
 * touch there hits it and one at kOutside misses. Handlers append words to a shared log, and
 * takeLog hands the log over and empties it, so each stage of a test starts afresh. The last test
 * goes through newButton and a ButtonStyle instead of raw widget options.
 */
#include "qzkivolibrary/ui/buttons/StyledButtons.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::Box;
using engine::Size;
using engine::Vec2;

constexpr Vec2 kInside{100, 100};
// The plain button is 100 wide around x = 100 and ends at 150. Even the widest look expected here,
// 150, ends at 175, so x = 300 misses it.
constexpr Vec2 kOutside{300, 100};

class WidgetButtonTest : public TouchFixture {
protected:
    // The returned reference holds no ownership. It stays good only while the stage keeps the
    // button, so a test whose handler removes the button must not use it afterwards.
    WidgetButton& show(WidgetButtonOptions options) {
        // Any position in the options is overwritten, because the touches and expected bounds rely
        // on the button being centred here.
        options.x = kInside.x;
        options.y = kInside.y;
        return *display().stage().insert(ui().widget.newButton(std::move(options)));
    }

    /// A rectangle of 100 by 40.
    WidgetButton& showPlain(WidgetButtonCallbacks callbacks) {
        return show({.width = 100,
                     .height = 40,
                     .label = "A",
                     .shapeStyle = {"rect"},
                     .callbacks = std::move(callbacks)});
    }

    engine::ImageSheetPtr imageSheet() { return ui().sheets.newImageSheet(sheet).imageSheet; }

    /// Corners of 20 by 10 that turn green.
    WidgetButtonOptions nineSlice(std::optional<double> width, std::optional<double> height) {
        // Either size may be left empty, which the refusal test uses to provoke the missing width
        // and missing height messages.
        WidgetButtonOptions options{.width = width, .height = height, .sheet = imageSheet()};
        options.slices.fill({0, 1});
        return options;
    }

    // Reaches a button's image by child index. A wrong index or a child that is not an image
    // throws instead of returning something unusable, so a change in child order fails loudly.
    static engine::Image& picture(const WidgetButton& button, std::size_t index = 0) {
        return dynamic_cast<engine::Image&>(*button.children().at(index));
    }

    const WidgetLabelStyle testLabel{.font = "Test", .fontSize = 11};
};

TEST_F(WidgetButtonTest, InPressModeItReportsPressDragAndRelease) {
    auto& button = showPlain(
        {.onPress = note("press"),
         .onRelease =
             [&](const WidgetButtonEvent& event) {
                 // Still in its pressed look, which it leaves afterwards.
                 log.emplace_back(event.button.isOver() ? "release" : "release unpressed");
             },
         .onDrag =
             [&](const WidgetButtonEvent& event) { log.emplace_back(event.withinBounds ? "in" : "out"); }});
    press(kInside);
    // The label colour shows the pressed look: white while pressed, black as soon as the touch
    // leaves the bounds, although the touch is still held.
    EXPECT_EQ(button.label()->fillColor(), engine::kWhite);
    moveTo(kOutside);
    EXPECT_EQ(button.label()->fillColor(), engine::kBlack);
    moveTo(kInside);
    EXPECT_TRUE(button.isOver());
    lift(kInside);
    EXPECT_FALSE(button.isOver());
    EXPECT_EQ(takeLog(), (Log{"press", "out", "in", "release"}));

    // A lift outside without a move in between reports neither a drag nor a release, and a touch
    // that begins outside never becomes a press, even if it ends on the button. Of both gestures
    // only the first press is logged.
    press(kInside);
    lift(kOutside);
    drag(kOutside, kInside);
    EXPECT_EQ(takeLog(), Log{"press"});

    press(kInside);
    // Losing focus ends the press silently: the pressed look goes at once and the later lift
    // counts for nothing.
    button.loseFocus();
    EXPECT_FALSE(button.isOver());
    lift(kInside);
    EXPECT_EQ(takeLog(), Log{"press"});

    addBackdrop();
    button.setEnabled(false);
    tap(kInside);
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(WidgetButtonTest, InEventModeAReleaseOutsideIsACancellation) {
    std::vector<engine::TouchPhase> phases;
    // onDrag is set beside onEvent on purpose: it does not switch the button out of event mode,
    // and moves arrive as the Moved phase instead.
    auto& button = showPlain({.onDrag = note("drag"), .onEvent = [&](const WidgetButtonEvent& event) {
                                  phases.push_back(event.phase);
                              }});
    tap(kInside);
    press(kInside);
    moveTo(kOutside);
    lift(kOutside);
    // The callbacks are consulted at touch time, so this assignment affects the next tap. With
    // onEvent and onRelease both set that tap reaches neither: phases keeps its five entries and
    // the log stays empty.
    button.callbacks.onRelease = note("release");
    tap(kInside);

    using enum engine::TouchPhase;
    EXPECT_THAT(phases, testing::ElementsAre(Began, Ended, Began, Moved, Cancelled));
    EXPECT_EQ(log, Log{});
}

TEST_F(WidgetButtonTest, APressMayRemoveTheButton) {
    // The handler destroys the button's place on the stage while its own touch is being handled.
    // The focus must be given up with it, or the lift below would still be sent to a removed
    // button.
    showPlain({.onPress = [](const WidgetButtonEvent& event) { event.button.removeSelf(); },
               .onRelease = note("release")});
    press(kInside);
    EXPECT_EQ(engine().input.focusOf(0), nullptr);
    step();
    lift(kInside);
    EXPECT_EQ(log, Log{});
}

TEST_F(WidgetButtonTest, RefusesOptionsThatContradictEachOther) {
    // It keeps its slices and loses only the sheet, so the message asks for a frame definition and
    // not for a size.
    auto sheetless = nineSlice(50, 50);
    sheetless.sheet = nullptr;
    // Each row pairs contradictory options with the words expected in the message. With both sizes
    // missing the width is named first; the height is named only once a width is there.
    const std::pair<WidgetButtonOptions, std::string> cases[] = {
        {nineSlice({}, {}), "width"},
        {nineSlice(50, {}), "height"},
        {sheetless, "9 piece frame or default/over frame definition"},
        {{.frames = {0}}, "sheet definition"},
        {{.sheet = imageSheet(), .frames = {.over = 1}}, "defaultFrame definition"},
        {{.overFile = "dot.png"}, "defaultFile definition"}};
    for (const auto& [options, missing] : cases) {
        EXPECT_THAT([&] { show(options); },
                    throwsMessage("ERROR: widget.newButton: " + missing + " expected, got nil"));
    }
    // A label with no shape, file or sheet is not an error. It yields a button without children.
    EXPECT_EQ(show({.label = "A"}).numChildren(), 0U);
}

TEST_F(WidgetButtonTest, EachLookHasItsSize) {
    // The rows show which sizes count. A rounded rectangle of width 80 takes the default height of
    // 50, the unknown shape "blob" ignores the 80 and comes out as 150 by 50, and a sheet frame
    // keeps its own 30 by 20 whatever is asked. A file image and nine slices do take the requested
    // size.
    const std::pair<WidgetButtonOptions, Size> cases[] = {
        {{.shapeStyle = {"Circle"}}, {100, 100}},
        {{.width = 80, .shapeStyle = {"roundedRect"}}, {80, 50}},
        {{.width = 80, .shapeStyle = {"blob"}}, {150, 50}},
        {{.shapeStyle = {"polygon"}}, {40, 50}},
        {{.width = 60, .height = 30, .defaultFile = "dot.png"}, {60, 30}},
        {{.width = 60, .height = 30, .sheet = imageSheet(), .frames = {1}}, {30, 20}},
        {nineSlice(90, 50), {90, 50}}};
    for (const auto& [options, size] : cases)
        EXPECT_EQ(show(options).contentBounds(), Box::around(kInside, size));
}

TEST_F(WidgetButtonTest, ALargerPressedFrameKeepsItsCornerAndLeavesTheLabel) {
    // These two rectangles are extra content, one for each state, and are shown in turn with the
    // frames.
    const auto up = newRect(2, 2);
    const auto down = newRect(2, 2);
    auto& button = show({.sheet = imageSheet(), .frames = {0, 1}, .extraContent = {{up}, {down}}});
    EXPECT_TRUE(up->isShowing() && !down->isShowing());
    press(kInside);
    // Positions are centres. Frame 1 is 30 by 20, so a centre of 15, 10 leaves its top left corner
    // at 0, 0. The label stays at 10, 5, the centre of the 20 by 10 default frame.
    EXPECT_EQ(picture(button).position(), (Vec2{15, 10}));
    EXPECT_EQ(button.label()->position(), (Vec2{10, 5}));
    EXPECT_TRUE(!up->isShowing() && down->isShowing());
}

TEST_F(WidgetButtonTest, NineSlicesStayStretchedWhenPressedAndNeverShrinkPastTheCorners) {
    auto& wide = show(nineSlice(90, 50));
    press(kInside);
    EXPECT_EQ(picture(wide, 7).sheetFrame(), 1U);
    // Child 7 is the middle piece. Corners of 20 by 10 leave 90 - 40 = 50 by 50 - 20 = 30 for it,
    // and changing to frame 1, whose own size is 30 by 20, must not undo that stretch.
    EXPECT_EQ(picture(wide, 7).contentBounds(), Box::around(kInside, {50, 30}));

    // A width of 30 is less than two corners of 20, so the button grows to 40. The height of 20
    // just fits two corners of 10. Nothing is left for the other five pieces, which are hidden.
    auto& tiny = show(nineSlice(30, 20));
    std::vector<Vec2> shown;
    for (std::size_t piece = 0; piece < 9; ++piece) {
        if (picture(tiny, piece).isVisible()) shown.push_back(picture(tiny, piece).position());
    }
    EXPECT_THAT(shown, testing::UnorderedElementsAre(Vec2{10, 5}, Vec2{30, 5}, Vec2{10, 15}, Vec2{30, 15}));
    EXPECT_EQ(tiny.label()->y(), 15);
}

TEST_F(WidgetButtonTest, AnAlignedLabelKeepsItsEdgeWhenItChanges) {
    WidgetButtonOptions left{.width = 100, .height = 40, .labelStyle = testLabel, .defaultFile = "dot.png"};
    left.labelStyle.labelAlign = TextAlign::Left;
    WidgetButtonOptions right = nineSlice(100, 40);
    right.labelStyle = {.font = "Test", .fontSize = 11, .labelAlign = TextAlign::Right, .labelXOffset = 5};
    auto& leftButton = show(left);
    auto& rightButton = show(right);
    for (const auto* text : {"A", "1234"}) {
        leftButton.setLabel(text);
        rightButton.setLabel(text);
        // The button spans 50 to 150 and the label is inset by 10. The left edge is therefore 60,
        // and the right edge 150 - 10 + 5 = 145 with the offset. Texts of different lengths prove
        // that the edge holds, not the centre.
        EXPECT_DOUBLE_EQ(leftButton.label()->contentBounds().xMin, 60);
        EXPECT_DOUBLE_EQ(rightButton.label()->contentBounds().xMax, 145);
    }
}

TEST_F(WidgetButtonTest, AFlatThemeSuppliesFramesAndFadesTheLabel) {
    ButtonTheme theme{.flat = true, .width = 90, .height = 50, .labelColor = {{kRed}}, .sheet = sheet};
    // A theme names its frames where raw options number them.
    theme.slices.fill({"corner", "tile"});
    ui().widget.setTheme(theme);
    auto& button = show({.label = "A"});
    EXPECT_EQ(button.size(), (Size{90, 50}));
    press(kInside);
    advance(100);
    // In a flat theme the label is faded to half instead of changing colour, so it is still red
    // while pressed. The fade takes time, hence the advance before each check.
    EXPECT_EQ(button.label()->alpha(), 0.5);
    EXPECT_EQ(button.label()->fillColor(), kRed);
    lift(kInside);
    advance(100);
    EXPECT_EQ(button.label()->alpha(), 1);
}

TEST_F(WidgetButtonTest, AStyleNamesItsFramesAndTheParametersWinOverIt) {
    ButtonStyle sliced{.sheet = sheet, .width = 90, .height = 50, .labelStyle = {.labelWidth = 30}};
    sliced.sliceImages.fill({"corner", "tile"});
    const auto button =
        newButton(ui(), {.style = sliced, .label = "A", .x = 7, .y = 9, .width = 120, .labelWidth = 80});
    // Width and label width come from the parameters, 120 over 90 and 80 over 30. The height of
    // 50, which the parameters leave out, comes from the style.
    EXPECT_EQ(button->contentBounds(), Box::around({7, 9}, {120, 50}));
    EXPECT_EQ(button->label()->width(), 80);

    const auto twoFrames = getButtonParamsForStyle(ui(), ButtonStyle{"trimmed", "tile", sheet, {}, 300});
    // With two plain frames the width is 11 and not the 300 given in the style. The name "tile" is
    // resolved to frame number 1.
    EXPECT_EQ(twoFrames.width, 11);
    EXPECT_EQ(twoFrames.frames.over, 1U);

    EXPECT_THAT(
        [&] {
            return newButton(ui(), {.style = ButtonStyle{"tile", "bt_gone", sheet}});
        },
        throwsMessage("ERROR : QZStyle : Cant find button image frame\nbt_gone"));
    // One slice without its pressed image is enough for the whole style to be refused.
    sliced.sliceImages[4].over.reset();
    EXPECT_THROW((void)newButton(ui(), {.style = sliced}), AssertionError);
}

}  // namespace
}  // namespace qz::test
