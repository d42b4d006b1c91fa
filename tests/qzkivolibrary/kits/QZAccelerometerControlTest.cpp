/*
 * Checks how device motion becomes a position within a rectangle. The engine takes readings from a
 * pose that the test sets, the control turns them by the device's orientation, applies offsets,
 * gain and bounds, and sends the result over the bus, where the fixture collects it. The usual
 * rectangle is 400 by 200, so level is (200, 100) and a tilt moves the position by its share of
 * the full width or height. Readings arrive only while the control is active and time is advanced.
 */
#include "qzkivolibrary/kits/QZAccelerometerControl.hpp"

#include <gmock/gmock.h>

#include <vector>

#include "support/LibraryFixture.hpp"
#include "support/TouchFixture.hpp"

namespace qz::test {
namespace {

using engine::DeviceOrientation;

/// A device held in a scripted pose, read by the engine at 10 readings a second.
class QZAccelerometerControlTest : public LibraryFixture {
protected:
    void SetUp() override {
        // The source reads the member each time it is asked, so changing `motion` is enough to
        // alter the next reading.
        accelerometer().setSource([this] { return motion; });
        listening = bus().registerListener(
            kAccelerometerControlEvent,
            [this](const AccelerometerControlEvent& event) { events.push_back(event); });
    }
    engine::Accelerometer& accelerometer() { return engine().accelerometer; }
    std::unique_ptr<QZAccelerometerControl> make(AccelerometerControlParams params = {}) {
        // Only bounds left unset are filled in, so a test can still pass its own. Fixed bounds
        // keep the expected numbers independent of the screen's size.
        if (!params.xMin) params.xMin = 0;
        if (!params.xMax) params.xMax = 400;
        if (!params.yMin) params.yMin = 0;
        if (!params.yMax) params.yMax = 200;
        auto control =
            std::make_unique<QZAccelerometerControl>(accelerometer(), bus(), core().screen, params);
        control->activate();
        return control;
    }
    /// Holds the device so for one reading, and answers what the control sent.
    AccelerometerControlEvent hold(engine::Acceleration gravity, engine::Acceleration instant = {}) {
        motion = engine::Motion{.gravity = gravity, .instant = instant};
        events.clear();
        // At 10 readings a second, 100 ms is exactly one reading. A higher frequency or a second
        // active control would send more events and fail the check below.
        advance(100);
        EXPECT_EQ(events.size(), 1U);
        // A failed EXPECT does not stop the function, and back() on an empty vector is undefined,
        // so an empty event is returned in that case.
        return events.empty() ? AccelerometerControlEvent{} : events.back();
    }

    engine::Motion motion;
    std::vector<AccelerometerControlEvent> events;
    Subscription listening;
};

TEST_F(QZAccelerometerControlTest, TiltMovesThePositionFromTheCentreToTheEdgesAndShakesPassThrough) {
    const auto control = make();
    EXPECT_EQ(accelerometer().frequency(), 10);
    EXPECT_EQ(control->x(), 200);
    EXPECT_EQ(control->y(), 100);

    auto event = hold({0, 0, -1});
    EXPECT_EQ(event.x, 200);
    EXPECT_EQ(event.y, 100);
    event = hold({0.25, 0, -1});
    EXPECT_EQ(event.x, 300) << "a quarter of the width right of the centre";
    // Gravity is limited to 0.5 on either side, which is exactly half the width: 200 + 0.5 * 400 =
    // 400.
    event = hold({0.7, 0, -1});
    EXPECT_EQ(event.x, 400);
    EXPECT_EQ(event.xGravity, 0.5) << "clamped";
    // Screen y grows downwards: the top tipped down rolls the position up.
    event = hold({0, 0.3, -1});
    EXPECT_DOUBLE_EQ(event.yGravity, -0.3);
    EXPECT_DOUBLE_EQ(event.y, 100 - 0.3 * 200);
    EXPECT_EQ(control->y(), event.y);

    // The pose sets only the numbers, so the shake mark must have been worked out from them on the
    // way.
    event = hold({0, 0, -1}, {0.9, 1.4, 0.2});
    EXPECT_TRUE(event.reading.isShake);
    EXPECT_EQ(event.reading.instant.z, 0.2) << "the reading itself passes through";
    EXPECT_EQ(event.xInstant, 0.9) << "the instant values are not clamped";
    EXPECT_EQ(event.yInstant, -1.4);
    event = hold({0, 0, -1}, {0.1, 0.1, 0});
    // These totals add up the instant values, whatever their name suggests: 0.9 + 0.1 = 1.0 across
    // and -1.4 - 0.1 = -1.5 down. The tilts held earlier do not enter into them.
    EXPECT_DOUBLE_EQ(event.xGravityTotal, 1.0);
    EXPECT_DOUBLE_EQ(event.yGravityTotal, -1.5);

    control->deactivate();
    events.clear();
    advance(500);
    EXPECT_THAT(events, testing::IsEmpty());
}

TEST_F(QZAccelerometerControlTest, CalibrationMakesThePresentTiltLevelAndKeepsTheTotals) {
    const auto control = make();
    (void)hold({0.2, -0.1, -0.97}, {0.5, 0, 0});
    // Calibration takes the latest reading with its sign reversed as the offset, so a reading has
    // to arrive first.
    control->calibrate();
    EXPECT_EQ(control->offsets().xGravity, -0.2);
    EXPECT_EQ(control->offsets().xInstant, -0.5);
    auto event = hold({0.2, -0.1, -0.97}, {0.5, 0, 0});
    EXPECT_EQ(event.x, 200);
    EXPECT_EQ(event.y, 100);
    EXPECT_EQ(event.xGravityTotal, 0.5) << "from before the calibration, and nothing since";
    // After the offsets, a gravity of 0.45 counts as 0.25, which gives 200 + 0.25 * 400 = 300. The
    // instant value 1.5 counts as 1.0 and brings the total from 0.5 to 1.5.
    event = hold({0.45, -0.1, -0.97}, {1.5, 0, 0});
    EXPECT_DOUBLE_EQ(event.x, 300);
    EXPECT_DOUBLE_EQ(event.xGravityTotal, 1.5);
    control->initialize();
    EXPECT_EQ(control->x(), 200);
}

TEST_F(QZAccelerometerControlTest, TheAxesFollowTheSupportedOrientationsOnly) {
    struct Case {
        DeviceOrientation orientation;
        double x;  // for a device with gravity (0.25, 0.1)
        double y;
    };
    const AccelerometerControlParams all{
        .suportedOrientations = {DeviceOrientation::Portrait, DeviceOrientation::PortraitUpsideDown,
                                 DeviceOrientation::LandscapeLeft, DeviceOrientation::LandscapeRight,
                                 DeviceOrientation::FaceUp}};
    const auto control = make(all);
    for (const Case& c :
         {Case{DeviceOrientation::Portrait, 300, 80}, Case{DeviceOrientation::PortraitUpsideDown, 100, 120},
          Case{DeviceOrientation::LandscapeLeft, 240, 50}, Case{DeviceOrientation::FaceUp, 240, 50},
          Case{DeviceOrientation::LandscapeRight, 160, 150}}) {
        accelerometer().setOrientation(c.orientation);
        const auto event = hold({0.25, 0.1, -0.96});
        EXPECT_DOUBLE_EQ(event.x, c.x) << orientationName(c.orientation);
        EXPECT_DOUBLE_EQ(event.y, c.y) << orientationName(c.orientation);
    }
    // The state left by LandscapeRight, the last case: axes swapped and both directions reversed,
    // so the order of the cases matters here.
    EXPECT_EQ(control->horizontalAxis(), Axis::Y);
    EXPECT_EQ(control->verticalAxis(), Axis::X);
    EXPECT_EQ(control->xOrientation(), -1);
    EXPECT_EQ(control->yOrientation(), -1);

    // With the default list, landscape turns are ignored, also at construction.
    accelerometer().setOrientation(DeviceOrientation::LandscapeLeft);
    const auto upright = make();
    EXPECT_EQ(upright->horizontalAxis(), Axis::X);
    accelerometer().setOrientation(DeviceOrientation::PortraitUpsideDown);
    // This turn must change nothing, neither the axes nor the reversed directions set by the turn
    // before it.
    accelerometer().setOrientation(DeviceOrientation::LandscapeRight);
    EXPECT_EQ(upright->horizontalAxis(), Axis::X);
    EXPECT_EQ(upright->xOrientation(), -1) << "upside down, the last supported turn";
    EXPECT_EQ(upright->verticalAxis(), Axis::Y);
    EXPECT_EQ(upright->yOrientation(), -1);
}

TEST_F(QZAccelerometerControlTest, EachAxisHasItsOwnGainAndTheRectangleDefaultsToTheScreen) {
    const auto steep = make({.xAcceleration = 1, .yAcceleration = 2});
    const auto event = hold({0.1, -0.1, -0.99});
    EXPECT_DOUBLE_EQ(event.x - 200, 0.1 * 400);
    // The gain multiplies the distance from the centre: 2 * 0.1 * 200 = 40 below it. At a tilt of
    // 0.4 the same sum would be 160, so the position stops at the lower edge.
    EXPECT_DOUBLE_EQ(event.y - 100, 2 * 0.1 * 200) << "twice as far, in proportion";
    EXPECT_EQ(hold({0.1, -0.4, -0.9}).y, 200) << "up to the bounds";

    // Never activated, yet the shared frequency changes, so construction alone does that. It
    // stands last because hold() counts on 10 readings a second.
    const QZAccelerometerControl screenWide(accelerometer(), bus(), core().screen, {.frequency = 30});
    EXPECT_EQ(screenWide.xMin(), core().screen.screenLeft);
    EXPECT_EQ(screenWide.yMax(), core().screen.screenBottom);
    EXPECT_EQ(screenWide.x(), core().screen.center().x);
    EXPECT_EQ(accelerometer().frequency(), 30) << "for the whole application";
}

TEST_F(QZAccelerometerControlTest, OffsetsGivenAtConstructionSurviveItAndAnEmptyListStopsIt) {
    const auto offset = make({.xGravityOffset = -0.1});
    // The offset of -0.1 cancels the tilt of 0.1. Had construction or activation reset it, x would
    // be 240.
    EXPECT_EQ(hold({0.1, 0, -1}).x, 200);
    EXPECT_THAT(
        [&] { (void)make({.suportedOrientations = {}}); },
        throwsMessage("ERROR : GameControl : addAccelerometerControl - Suported orientations is empty!"));
}

}  // namespace
}  // namespace qz::test
