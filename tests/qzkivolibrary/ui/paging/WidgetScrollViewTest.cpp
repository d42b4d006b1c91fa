/*
 * Scrolls a strip of coloured squares inside a small window and checks dragging, flinging,
 * clipping and styling. show builds the view and puts it on the stage; the tests then move the
 * finger, let frames pass and read the content position, or sample pixels from a rendered picture.
 * The window covers x 40 to 240 and y 60 to 160, and content offsets are zero or negative as the
 * strip moves left.
 */
#include "qzkivolibrary/ui/paging/WidgetScrollView.hpp"

#include <gmock/gmock.h>

#include <memory>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"
#include "engine/display/Shapes.hpp"
#include "engine/render/Bitmap.hpp"
#include "qzkivolibrary/core/QZScreenDimensions.hpp"
#include "qzkivolibrary/ui/buttons/widget/WidgetLibrary.hpp"
#include "qzkivolibrary/ui/style/StyledScrollView.hpp"
#include "support/TouchFixture.hpp"
#include "support/WidgetPictures.hpp"

namespace qz::test {
namespace {

using engine::Vec2;

class WidgetScrollViewTest : public TouchFixture {
protected:
    /// A window of 200 by 100 at (40, 60) onto a strip of five coloured squares, 500 wide.
    WidgetScrollView& show(ScrollViewOptions options = {}) {
        // The window's place, size, background and direction are set after the caller's options,
        // so a test can choose other options, such as scrollWidth, but not these.
        options.left = 40;
        options.top = 60;
        options.width = 200;
        options.height = 100;
        options.bgColor = {0.8, 0.93, 1, 1};
        options.verticalScrollDisabled = true;
        auto view = ui().widget.newScrollView(std::move(options));
        const engine::Color colours[]{
            {1, 0.45, 0.6, 1}, {1, 0.8, 0.3, 1}, {0.5, 0.8, 0.4, 1}, {0.6, 0.5, 0.9, 1}, {1, 0.6, 0.3, 1}};
        for (int square = 0; square < 5; ++square) {
            // Each square is 80 wide with 10 free on either side, so the background shows between
            // them and the last one ends at 490, not 500.
            auto piece = std::make_shared<engine::Rect>(
                display(), engine::Box{square * 100.0 + 10, 10, square * 100.0 + 90, 90});
            piece->setFillColor(colours[square]);
            view->insert(piece);
        }
        return *display().stage().insert(view);
    }
};

TEST_F(WidgetScrollViewTest, AFingerDragsTheContentWithinItsEdges) {
    WidgetScrollView& view = show();
    press({200, 100});
    step();
    moveTo({120, 130});
    EXPECT_EQ(view.getContentPosition(), Vec2(-80, 0)) << "across only";
    step();
    // The finger asks for -600. The content ends at 490 and the window is 200 wide, so the reach
    // stops at -290.
    moveTo({-400, 130});
    EXPECT_EQ(view.getContentPosition(), Vec2(-290, 0)) << "the last square's right edge meets the window's";
    step(10);
    lift({-400, 130});
    step(30);
    EXPECT_EQ(view.getContentPosition(), Vec2(-290, 0));

    // At this offset the third square covers x -40 to 40 on the screen, so the finger is on it but
    // left of the window's edge at 40.
    press({30, 100});  // beside the window
    moveTo({200, 100});
    lift({200, 100});
    EXPECT_EQ(view.getContentPosition(), Vec2(-290, 0)) << "a hidden square takes no touch";
    // A position past the start is clamped to 0 across, and the vertical part is dropped because
    // that direction is disabled.
    view.scrollToPosition({50, -20});
    EXPECT_EQ(view.getContentPosition(), Vec2(0, 0));
}

TEST_F(WidgetScrollViewTest, AQuickDragFlingsAndSlowsToAStop) {
    WidgetScrollView& view = show({.scrollWidth = 2000});
    press({200, 100});
    step();
    moveTo({180, 100});
    step();
    moveTo({160, 100});
    // Lifting straight after a move leaves the drag some speed, which starts the fling. Twenty
    // frames at rest before lifting, as below, use that speed up.
    lift({160, 100});
    EXPECT_TRUE(view.isFlinging());
    step(10);
    const double early = view.getContentPosition().x;
    EXPECT_LT(early, -60) << "it went on after the finger let go";
    step(600);
    EXPECT_FALSE(view.isFlinging());
    const double stopped = view.getContentPosition().x;
    EXPECT_LT(stopped, early);
    EXPECT_GE(stopped, -1800) << "within the reach";

    press({200, 100});
    step();
    moveTo({150, 100});
    step(20);  // rests before letting go
    lift({150, 100});
    EXPECT_FALSE(view.isFlinging());
}

TEST_F(WidgetScrollViewTest, TheWindowClipsTheContentAndShowsItsBackground) {
    show().scrollToPosition({-50, 0});
    const engine::Bitmap shown = picture(display(), "scroll-view");
    // The picture is in pixels and starts at the screen's left and top edges, so a point is
    // shifted by those edges and then scaled.
    const double density = shown.size().width / core().screen.screenWidth;
    const auto at = [&](double x, double y) {
        return shown.at(static_cast<int>((x - core().screen.screenLeft) * density),
                        static_cast<int>((y - core().screen.screenTop) * density));
    };
    // With the content at -50, screen x = 140 is content x = 140 - 40 + 50 = 150, inside the
    // second square (110 to 190). Screen x = 90 is content 100, in the gap between two squares.
    // Screen x = 260 is content 270, on the third square, so it would be coloured if the window
    // did not clip it.
    EXPECT_GT(at(140, 110).g, 190) << "the second square, moved into the window";
    EXPECT_GT(at(90, 110).b, 240) << "the background between the pieces";
    EXPECT_LT(at(260, 110).r + at(260, 110).g, 40) << "nothing beyond the window's right edge";
}

TEST_F(WidgetScrollViewTest, TheStyleGivesTheOptionsAndTheParametersTheWindow) {
    const auto made =
        newScrollView(ui(), {.style = ScrollViewStyle{{.hideBackground = true, .friction = 0.5}}});
    const ScreenDimensions& screen = core().screen;
    // No left or top was given, so the view goes to the screen's corner; the call further down
    // gives both and is placed by them.
    EXPECT_EQ(made->position(), Vec2(screen.screenLeft, screen.screenTop));
    EXPECT_FALSE(made->children().at(0)->isVisible()) << "the style's own option";
    const auto window = newScrollView(ui(), {.style = ScrollViewStyle{}, .top = 5, .left = 7, .width = 30});
    EXPECT_EQ(window->position(), Vec2(7, 5));
    EXPECT_THAT([&] { (void)newScrollView(ui(), {.style = ScrollViewStyle{{.maskFile = "no/such.png"}}}); },
                throwsMessage("ScrollView : cant find the mask no/such.png"));
}

}  // namespace
}  // namespace qz::test
