/*
 * Tests the frame rate display, its colours and text, and the keys that switch the draw modes. The
 * fixture keeps two clocks apart: step() moves the engine by its fixed step, while realMs is the
 * time the display measures. The debug object is made on first use, so a test can change the
 * configuration before that. Tests of the display run some frames first, since the numbers come
 * from saved frame times.
 */
#include "qzkivolibrary/core/QZDebug.hpp"

#include <gmock/gmock.h>

#include "engine/physics/Physics.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::DrawMode;

class QZDebugTest : public TouchFixture {
protected:
    QZDebugTest() {
        config.configQZ.debug = true;
        // Replaces the real clock, so the measured frame times depend on frames() and not on the
        // speed of the machine.
        elapsedClock = [this] { return realMs; };
    }

    /// Runs frames that each take that much real time.
    void frames(int count, double milliseconds) {
        for (int frame = 0; frame < count; ++frame) {
            // Time moves on before the step, so the frame being run sees the whole interval since
            // the last one.
            realMs += milliseconds;
            step();
        }
    }

    // Builds the object late: a test that turns debug off has to do so before its first call here.
    QZDebug& debug() {
        if (!debug_) debug_.emplace(core());
        return *debug_;
    }

    // Destroyed before the base class part that core() comes from, so the object never outlives
    // what it was built on.
    std::optional<QZDebug> debug_;
    double realMs = 0;
};

TEST(FrameRateTextTest, ShowsWholeFramesOrMilliseconds) {
    // The order is fastest, slowest, average. Fractions are cut, not rounded: 1000 / 16.7 is 59.9
    // and shows as 59. Values below ten are padded to two digits, as in "04".
    EXPECT_EQ(frameRateText(1000.0 / 60, 1000.0 / 30, 16.7, true), "60/30/59 fps");
    EXPECT_EQ(frameRateText(16.7, 33.4, 20.1, false), "16/33/20 ms");
    EXPECT_EQ(frameRateText(0, 0.5, 250, true), "1000/1000/04 fps") << "a frame below 1 ms counts as 1 ms";
}

TEST_F(QZDebugTest, ShowsTheFrameRateAndHidesOnThreeQuickTaps) {
    debug().showFPS();
    debug().showFPS();
    frames(12, 1000.0 / 60);
    ASSERT_NE(debug().currentDisplayLine(), nullptr);
    EXPECT_EQ(debug().frameRateLabel()->text(), "60/60/60 fps");
    engine::Group& line = *debug().currentDisplayLine();
    EXPECT_EQ(line.position(), (engine::Vec2{core().screen.screenLeft, core().screen.screenTop}));

    // Worked out once while the line is visible; the same point is tapped later to bring the
    // hidden line back.
    const engine::Vec2 onLine = line.localToContent({4, 4});
    for (int taps = 0; taps < 3; ++taps) tap(onLine);
    EXPECT_FALSE(line.isVisible());
    for (int taps = 0; taps < 3; ++taps) tap(onLine);
    EXPECT_TRUE(line.isVisible()) << "the hidden line still takes taps";
    tap(onLine);
    tap(onLine);
    // More than a second passes after two taps, so the next tap counts as the first of a new
    // series and the line stays visible.
    advance(1100);
    tap(onLine);
    EXPECT_TRUE(line.isVisible()) << "the count starts again after a second";

    debug().setEnabled(false);
    EXPECT_FALSE(line.isVisible());
    EXPECT_FALSE(debug().isEnabled());
}

TEST_F(QZDebugTest, TheLabelsStandSideBySideOnABackdropThatSpansThem) {
    debug().showFPS();
    frames(2, 1000.0 / 60);
    const auto& children = debug().currentDisplayLine()->children();
    ASSERT_GE(children.size(), 3U);
    const engine::Node& backdrop = *children.front();
    EXPECT_EQ(backdrop.x(), 0);
    EXPECT_EQ(children[1]->x(), 0) << "the first label starts at the line's edge, not after the backdrop";
    // Starts at 2 because child 0 is the backdrop and child 1 the first label. Each label follows
    // the one before with a gap of 5.
    for (std::size_t i = 2; i < children.size(); ++i)
        EXPECT_EQ(children[i]->x(), children[i - 1]->x() + children[i - 1]->contentWidth() + 5) << i;
    const engine::Node& last = *children.back();
    // The backdrop ends 3 units past the last label, so it has to grow when a label gets wider.
    EXPECT_EQ(backdrop.contentWidth(), last.x() + last.contentWidth() + 3);
}

TEST_F(QZDebugTest, KeysSwitchTheDrawModes) {
    EXPECT_FALSE(pressKey("v")) << "not enabled yet";
    debug().addDebugToggles();
    EXPECT_TRUE(pressKey("v"));
    EXPECT_EQ(display().drawMode(), DrawMode::Wireframe);
    EXPECT_TRUE(pressKey("v"));
    EXPECT_EQ(display().drawMode(), DrawMode::Normal);
    // Switching to Hybrid works straight from Wireframe, without going back to Normal first.
    pressKey("v");
    pressKey("n");
    EXPECT_EQ(display().drawMode(), DrawMode::Hybrid);
    EXPECT_FALSE(pressKey("x"));
}

TEST_F(QZDebugTest, AReleaseBuildMakesNothing) {
    config.configQZ.debug = false;
    debug().showFPS();
    debug().addDebugToggles();
    EXPECT_EQ(debug().currentDisplayLine(), nullptr);
    EXPECT_FALSE(debug().isEnabled());
    EXPECT_FALSE(pressKey("v"));
    EXPECT_EQ(display().drawMode(), DrawMode::Normal);
}

TEST_F(QZDebugTest, TheDrawModesOutlineTrianglesAndPhysicsShapes) {
    const auto box = display().create<engine::Rect>(engine::Size{40, 40});
    box->setPosition({100, 100});
    const engine::Fixture square{.shape = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}}};
    engine().physics.addBody(*box, engine::BodyType::Static, std::span(&square, 1));
    engine::DrawList list;
    display().draw(list);
    const std::size_t triangles = list.indices().size() / 3;
    display().setDrawMode(DrawMode::Wireframe);
    display().draw(list);
    // An edge is drawn as a thin quad of two triangles, so a rectangle of 2 triangles becomes 2 *
    // 3 * 2 = 12. The list is reused, so this count holds because draw() starts it afresh.
    EXPECT_EQ(list.indices().size() / 3, triangles * 3 * 2) << "three edges of two triangles each";
    display().setDrawMode(DrawMode::Hybrid);
    display().draw(list);
    EXPECT_EQ(list.indices().size() / 3, triangles + 4 * 2) << "the scene, and the square's four edges";
}

TEST_F(QZDebugTest, ShowsTheRealTimeOfTheFramesNotTheStepClock) {
    debug().showFPS({.maxSavedTimes = 10});
    frames(11, 50);
    EXPECT_EQ(debug().frameRateLabel()->text(), "20/20/20 fps")
        << "frames of 50 ms, though the steps are 60 Hz";

    // One frame of 250 ms among frames of 25 ms: the slowest shows it, the average takes a tenth of it.
    frames(5, 25);
    frames(1, 250);
    frames(4, 25);
    EXPECT_EQ(debug().frameRateLabel()->text(), "40/04/21 fps");

    debug().setDisplayConfig({.showFrameTimeAsFPS = false});
    frames(10, 40);
    EXPECT_EQ(debug().frameRateLabel()->text(), "40/40/40 ms");
}

TEST(FrameRateColorTest, RunsFromGreenAtFullSpeedThroughYellowToRed) {
    struct Case {
        double framesPerSecond;
        engine::Color color;
    };
    // Red rises from 0.09 at 60 to 0.9 at 30, then green falls from 0.9 towards 0.09 at 0. At 45,
    // halfway, red is 0.495; at 1, green is 0.09 + 0.81 / 30 = 0.117.
    for (const auto& [rate, color] : std::vector<Case>{{60, {0.09, 0.9, 0.09, 1}},
                                                       {45, {0.495, 0.9, 0.09, 1}},
                                                       {30, {0.9, 0.9, 0.09, 1}},
                                                       {15, {0.9, 0.495, 0.09, 1}},
                                                       {1, {0.9, 0.117, 0.09, 1}}}) {
        const engine::Color shown = frameRateColor(1000 / rate);
        EXPECT_NEAR(shown.r, color.r, 1e-9) << rate;
        EXPECT_NEAR(shown.g, color.g, 1e-9) << rate;
        EXPECT_NEAR(shown.b, color.b, 1e-9) << rate;
        EXPECT_EQ(shown.a, 1) << rate;
    }
}

}  // namespace
}  // namespace qz::test
