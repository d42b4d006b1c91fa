/*
 * Drives the engine's frames by hand and checks the readings that come from a faked sensor, an
 * optional motion that the tests set or empty. Once someone listens, readings travel from the
 * source through the frames into a list that is compared with the asked rate. The filter and the
 * axis conversions behind them are tested apart, on plain numbers and without an engine.
 */
#include "engine/native/Accelerometer.hpp"

#include <gmock/gmock.h>

#include <vector>

#include "engine/desktop/MotionSensor.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

struct AccelerometerTest : support::EngineFixture {
    void SetUp() override {
        // Read again as the frames go by, so a test can change or empty the motion while it runs.
        accelerometer.setSource([this]() -> std::optional<Motion> { return motion; });
    }
    Handle listen() {
        return accelerometer.onReading.listen(
            [this](const AccelerometerReading& reading) { readings.push_back(reading); });
    }

    Accelerometer& accelerometer = engine.accelerometer;
    std::optional<Motion> motion = Motion{.gravity = {0.25, -0.5, -0.8}};
    std::vector<AccelerometerReading> readings;
};

TEST_F(AccelerometerTest, ReadingsComeThroughTheFramesAtTheRequestedRateWhileAnyoneListens) {
    engine.stepFor(1000);
    const Handle listening = listen();
    EXPECT_EQ(accelerometer.frequency(), 10);
    engine.stepFor(1000);
    ASSERT_EQ(readings.size(), 10U);
    EXPECT_EQ(readings.front().gravity, (Acceleration{0.25, -0.5, -0.8}));
    EXPECT_DOUBLE_EQ(readings.back().deltaTime, 0.1);
    EXPECT_FALSE(readings.back().isShake);

    struct Case {
        double asked;
        double frequency;
        std::size_t perSecond;
    };
    // At most one a frame; a rate between frames keeps its average.
    for (const Case& c :
         {Case{30, 30, 30}, Case{25, 25, 25}, Case{100, 100, 60}, Case{1, 10, 10}, Case{500, 100, 60}}) {
        // The rate is held between 10 and 100: 1 becomes 10, and 500 becomes 100, of which 60
        // arrive, one for each of the 60 frames in a second.
        accelerometer.setFrequency(c.asked);
        EXPECT_EQ(accelerometer.frequency(), c.frequency);
        // This second is thrown away, so that time left over from the previous rate does not
        // count; the next may still be off by one.
        engine.stepFor(1000);
        readings.clear();
        engine.stepFor(1000);
        EXPECT_NEAR(static_cast<double>(readings.size()), static_cast<double>(c.perSecond), 1) << c.asked;
    }

    readings.clear();
    motion.reset();  // the sensor has nothing to say
    engine.stepFor(500);
    EXPECT_THAT(readings, testing::IsEmpty());
    // The length of this jolt is the root of 0.81 + 1.69, about 1.58.
    motion = Motion{.instant = {0.9, 1.3, 0}};
    engine.stepFor(10);
    ASSERT_EQ(readings.size(), 1U);
    EXPECT_TRUE(readings.back().isShake) << "a jolt of 1.5 g";
    // 500 ms of silence and one frame of a sixtieth of a second make about 0.517.
    EXPECT_NEAR(readings.back().deltaTime, 0.52, 0.02) << "since the reading before";
}

TEST_F(AccelerometerTest, ASuspendedApplicationOrOneWithoutASensorHasNoReadings) {
    const Handle listening = listen();
    engine.notify(ApplicationEvent::Suspend);
    engine.stepFor(500);
    EXPECT_THAT(readings, testing::IsEmpty());
    engine.notify(ApplicationEvent::Resume);
    // Resumed first, so that the second silence comes from the missing source.
    accelerometer.setSource({});
    engine.stepFor(500);
    EXPECT_THAT(readings, testing::IsEmpty());
}

TEST_F(AccelerometerTest, TheOrientationIsToldWhenItChanges) {
    EXPECT_EQ(accelerometer.orientation(), DeviceOrientation::Portrait);
    std::vector<DeviceOrientation> told;
    const Handle listening =
        accelerometer.onOrientation.listen([&](DeviceOrientation o) { told.push_back(o); });
    accelerometer.setOrientation(DeviceOrientation::Portrait);
    accelerometer.setOrientation(DeviceOrientation::LandscapeLeft);
    EXPECT_THAT(told, testing::ElementsAre(DeviceOrientation::LandscapeLeft));
    EXPECT_EQ(orientationName(DeviceOrientation::PortraitUpsideDown), "portraitUpsideDown");
    EXPECT_EQ(orientationNamed("faceUp"), DeviceOrientation::FaceUp);
    EXPECT_EQ(orientationNamed("sideways"), std::nullopt);
}

TEST(MotionFilterTest, ASteadyTiltIsAllGravityAndAJoltIsMostlyInstant) {
    MotionFilter filter;
    const Acceleration tilt{0.3, -0.2, -0.93};
    for (int reading = 0; reading < 5; ++reading) {
        const Motion motion = filter.take(tilt, 0.1);
        EXPECT_EQ(motion.gravity, tilt);
        EXPECT_EQ(motion.instant, (Acceleration{}));
    }
    // The expected values fit a pull of 1 - exp(-time / 0.1) towards the new sample: 0.095 after
    // 0.01 s, so 0.3 + 2 * 0.095 = 0.49 is gravity and the remaining 1.81 is instant.
    const Motion jolt = filter.take({2.3, -0.2, -0.93}, 0.01);
    EXPECT_NEAR(jolt.gravity.x, 0.49, 0.01);
    EXPECT_NEAR(jolt.instant.x, 1.81, 0.01);
    // Held, the new tilt becomes gravity at the same pace however often the filter is fed.
    MotionFilter often;
    MotionFilter seldom;
    (void)often.take({}, 0);
    (void)seldom.take({}, 0);
    Motion fed;
    // Ten steps of 0.01 s leave exp(-0.1) to the tenth power, the same exp(-1) as one step of 0.1
    // s, hence 1 - 0.37 = 0.63.
    for (int reading = 0; reading < 10; ++reading) fed = often.take({1, 0, 0}, 0.01);
    EXPECT_NEAR(fed.gravity.x, seldom.take({1, 0, 0}, 0.1).gravity.x, 1e-9);
    EXPECT_NEAR(fed.gravity.x, 0.63, 0.01);
}

TEST(MotionSensorTest, SdlAxesBecomeThoseOfAPhoneThatReportsGravity) {
    // SDL gives metres per second squared and, at rest, an upward push; the results are in g and
    // point where gravity pulls, so the sign turns.
    constexpr float kG = 9.80665F;
    // A laptop upright, like a phone held in portrait; a controller at rest in the hands, buttons up.
    EXPECT_EQ(fromMachineSensor({0, kG, 0}), (Acceleration{0, -1, 0}));
    EXPECT_EQ(fromControllerSensor({0, kG, 0}), (Acceleration{0, 0, -1}));
    // The controller tipped to its right and then with its far side down: gravity pulls right, then up.
    EXPECT_GT(fromControllerSensor({-kG / 2, kG / 2, 0}).x, 0);
    EXPECT_GT(fromControllerSensor({0, kG / 2, kG / 2}).y, 0);
}

}  // namespace
}  // namespace engine
