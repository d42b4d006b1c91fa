/*
 * Steps a background of images that follow one another in a repeating cycle, and checks that it
 * keeps covering the screen without gaps beyond those asked for. block gives a factory instead of
 * a picture, as a rectangle is built afresh whenever an image comes into use; make creates the
 * background and puts it on the stage. Nothing here waits for a clock: one call of moveBackground
 * is one step of the velocity, after which the tests read the children's boxes.
 */
#include "qzkivolibrary/kits/QZMovingBackground.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "support/TestArtFixture.hpp"

namespace qz::test {
namespace {

class QZMovingBackgroundTest : public TestArtFixture {
protected:
    /// A plain rectangle of that size.
    MovingBackgroundImage block(double width, double height, BackgroundOffset offsetX = 0.0,
                                BackgroundOffset offsetY = 0.0) {
        return {.image =
                    [this, width, height] {
                        return engine::makeNode<engine::Rect>(display(), engine::Size{width, height});
                    },
                .offsetX = offsetX,
                .offsetY = offsetY};
    }
    std::shared_ptr<QZMovingBackground> make(MovingBackgroundParams params) {
        auto background =
            QZMovingBackground::create(display(), style(), engine().random, core().screen, std::move(params));
        display().stage().insert(*background);
        return background;
    }
    /// The live images' x, by position.
    static std::vector<double> xs(const QZMovingBackground& background) {
        // Positions count from 1. Those without a live image are skipped, so the list can be
        // shorter than the cycle.
        std::vector<double> result;
        for (std::size_t i = 1; i <= background.cycleLength(); ++i) {
            if (const auto image = background.imageAt(i)) result.push_back(image->x());
        }
        return result;
    }
};

TEST_F(QZMovingBackgroundTest, OneScreenWideImageFillsTheScreenAndCountsFourTimes) {
    const auto& screen = core().screen;
    // The sense is cut to unit length, (-3, 0) to (-1, 0). One image alone gives a cycle of four
    // positions, of which the fill has built 2 and 3.
    const auto background = make({.images = {block(screen.screenWidth, 100)}, .sense = {-3, 0}});
    EXPECT_EQ(background->sense(), (engine::Vec2{-1, 0}));
    EXPECT_EQ(background->sideSign(), -1);
    EXPECT_EQ(background->cycleLength(), 4U);
    ASSERT_TRUE(background->imageAt(2) && background->imageAt(3));
    EXPECT_EQ(background->imageAt(2)->x(), screen.centerX) << "the first copy fills the screen";
    EXPECT_EQ(background->imageAt(3)->x(), screen.screenLeft - screen.screenWidth / 2)
        << "the second touches the left edge from outside";
    EXPECT_EQ(background->imageAt(2)->y(), screen.centerY);
    EXPECT_EQ(background->numChildren(), 2U) << "only the appended positions are built while filling";
}

TEST_F(QZMovingBackgroundTest, ImagesFlowLeftAndEnterFromTheRightWithoutAGap) {
    const auto& screen = core().screen;
    // At 7 units a step, 400 steps make 2800 units, more than nine rounds of the two images' 300,
    // so both leave and enter many times.
    const auto background = make({.images = {block(200, 50), block(100, 50)}, .velocity = 7});
    for (int frame = 0; frame < 400; ++frame) {
        background->moveBackground();
        std::vector<engine::Box> boxes;
        for (const auto& child : background->children()) boxes.push_back(child->contentBounds());
        // The children's order need not be their order on the screen, and comparing neighbours
        // needs the latter.
        std::ranges::sort(boxes, {}, &engine::Box::xMin);
        ASSERT_FALSE(boxes.empty());
        EXPECT_LE(boxes.front().xMin, screen.screenLeft) << frame;
        EXPECT_GE(boxes.back().xMax, screen.screenRight) << frame;
        for (std::size_t i = 1; i < boxes.size(); ++i)
            ASSERT_NEAR(boxes[i].xMin, boxes[i - 1].xMax, 1e-9) << "edge to edge at frame " << frame;
        // An image that has passed the left edge is still there until the next step, at most one
        // step of 7 beyond it.
        for (const auto& box : boxes)
            ASSERT_GT(box.xMax, screen.screenLeft - 7 - 1e-9) << "what has left is dropped at the next step";
    }
}

TEST_F(QZMovingBackgroundTest, ANegativeVelocityTurnsTheFlowAndNewImagesEnterFromTheLeft) {
    const auto& screen = core().screen;
    const auto background = make({.images = {block(150, 50)}, .velocity = 5});
    background->setVelocity(-5);
    EXPECT_EQ(background->sideSign(), 1);
    // Going from 5 to -5 flipped the side; by way of 0 the sign is left as it was, so at -4 images
    // still enter from the left.
    background->setVelocity(0);
    background->setVelocity(-4);
    EXPECT_EQ(background->sideSign(), 1) << "a change to or from 0 flips nothing";
    double leftmost = 0;
    for (int frame = 0; frame < 200; ++frame) {
        background->moveBackground();
        // Starts at the right edge, so a background without children fails the check below instead
        // of passing it.
        leftmost = screen.screenRight;
        for (const auto& child : background->children())
            leftmost = std::min(leftmost, child->contentBounds().xMin);
        ASSERT_LE(leftmost, screen.screenLeft) << "the screen's left edge stays covered, frame " << frame;
    }
    EXPECT_GT(xs(*background).size(), 1U);
}

TEST_F(QZMovingBackgroundTest, AnOffsetRangeLeavesAFreshGapAndAShiftAcrossForEachImage) {
    const auto background =
        make({.images = {block(100, 50, OffsetRange{10, 20}, OffsetRange{-5, 5})}, .velocity = 3});
    std::set<double> gaps;
    bool offCentre = false;
    for (int frame = 0; frame < 300; ++frame) {
        background->moveBackground();
        std::vector<engine::Box> boxes;
        for (const auto& child : background->children()) {
            boxes.push_back(child->contentBounds());
            offCentre = offCentre || child->y() != core().screen.centerY;
        }
        std::ranges::sort(boxes, {}, &engine::Box::xMin);
        for (std::size_t i = 1; i < boxes.size(); ++i) {
            const double gap = boxes[i].xMin - boxes[i - 1].xMax;
            ASSERT_GE(gap, 10 - 1e-9);
            ASSERT_LT(gap, 20);
            // Counts in thousandths, so the same gap seen again with a tiny rounding difference is
            // not taken for a new one.
            gaps.insert(std::round(gap * 1000));
        }
    }
    EXPECT_GT(gaps.size(), 3U) << "drawn anew for every image";
    EXPECT_TRUE(offCentre) << "images built while moving sit off the centre line";
}

TEST_F(QZMovingBackgroundTest, AVerticalBackgroundFillsFromTheBottomUp) {
    const auto& screen = core().screen;
    const auto background = make({.images = {block(50, 100)}, .sense = {0, 2}});
    EXPECT_EQ(background->sideSign(), 1);
    ASSERT_TRUE(background->imageAt(2));
    // An image 100 high centred 50 above the bottom edge stands on it; the next, centred 150
    // above, stands on the first.
    EXPECT_EQ(background->imageAt(2)->y(), screen.screenBottom - 50);
    EXPECT_EQ(background->imageAt(2)->x(), screen.centerX);
    EXPECT_EQ(background->imageAt(3)->y(), screen.screenBottom - 150);
}

TEST_F(QZMovingBackgroundTest, AnImageWaitingBelowTheEdgeIsBuiltOnceAndKept) {
    const auto& screen = core().screen;
    int built = 0;
    const MovingBackgroundImage counted{.image = [this, &built] {
        ++built;
        return engine::makeNode<engine::Rect>(display(), engine::Size{50, 100});
    }};
    const auto background = make({.images = {counted}, .sense = {0, -1}, .velocity = 10});
    // Leaves out the images of the first fill, so only those built during the travel are counted.
    // A waiting image built again at each step would push the count far past 11.
    const int atStart = built;
    for (int frame = 0; frame < 100; ++frame) background->moveBackground();
    // 1000 units of travel bring ten images of 100 across the bottom edge, and the next waits below it.
    EXPECT_EQ(built - atStart, 11) << "the screen is " << screen.screenHeight << " high";
}

TEST_F(QZMovingBackgroundTest, BadParametersAreRefused) {
    struct Case {
        MovingBackgroundParams params;
        std::string message;
    };
    const std::vector<Case> cases{
        {{.images = {}}, "list of images is empty"},
        {{.images = {block(10, 10)}, .sense = {1, 1}}, "Sense must be either vertical or horizontal"},
        {{.images = {block(10, 10)}, .sense = {0, 0}}, "Sense must be either vertical or horizontal"},
        {{.images = {MovingBackgroundImage{}}},
         "ERROR: QZMovingBackground - Images info not provided correctly"},
    };
    for (const Case& c : cases) {
        try {
            (void)make(c.params);
            // Reached only when make has not thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << c.message;
        } catch (const std::exception& error) {
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace qz::test
