/*
 * Evaluates easings at chosen points and compares them with values worked out from their
 * equations. Each row gives u, the fraction of the time that has passed, and the progress expected
 * there. Both tests scale these to a duration of 200, a start of 10 and a change of -4, so that
 * mixed-up arguments or a dropped offset would show.
 */
#include <gtest/gtest.h>

#include "qzkivolibrary/time/EasingCatalogue.hpp"
#include "qzkivolibrary/time/QZEasing.hpp"

namespace qz::test {
namespace {

TEST(EasingCatalogue, FollowsTheClassicEquations) {
    // For example, outQuad at 0.25 is 1 - 0.75 * 0.75 = 0.4375. The bare formula 2^(10(u - 1))
    // gives about 0.001 at 0, so the inExpo row at 0 demands an exact end. The misspelt outback is
    // expected to run linearly.
    const struct {
        const char* name;
        double u;
        double progress;
    } cases[] = {
        {"outQuad", 0.25, 0.4375},   {"inOutCubic", 0.75, 0.9375},
        {"inQuart", 0.5, 0.0625},    {"outQuint", 0.5, 0.96875},
        {"inExpo", 0.5, 0.03125},    {"inExpo", 0, 0},
        {"outExpo", 1, 1},           {"inOutSine", 1.0 / 3, 0.25},
        {"outCirc", 0.4, 0.8},       {"outElastic", 0.15, 1.3535534},
        {"inElastic", 0.7, 0.125},   {"inOutElastic", 0.725, 0.9779029},
        {"outBack", 0.8, 1.0464506}, {"inOutBack", 0.25, -0.0996818},
        {"inBounce", 0.5, 0.234375}, {"outBounce", 0.95, 0.9845313},
        {"outback", 0.3, 0.3},
    };
    for (const auto& [name, u, progress] : cases) {
        // NamedEasing takes time, start, change and duration, whereas the easings in the next test
        // take the duration second. At 0.4375 the value is 10 - 4 * 0.4375 = 8.25.
        EXPECT_NEAR(NamedEasing(name)(u * 200, 10, -4, 200), 10 - 4 * progress, 1e-6) << name;
    }
}

TEST(QZEasing, CombinatorsReshapeTimeAndKeepTheRange) {
    using namespace QZEasing;
    const engine::Easing square = engine::easing::inQuad;
    const engine::Easing line = bezier1D({0, 1});
    // Some rows worked out: phaseEasing by 50 of 200 moves 0.85 to 1.1, which wraps to 0.1 and
    // squares to 0.01. concatEasingsFrac gives line the first quarter, so 0.625 lies halfway
    // through square and yields 0.25.
    const struct {
        engine::Easing easing;
        double u;
        double progress;
    } cases[] = {
        {bezier1D({0, -2, 1}), 0.4, -0.8},
        {bezier1D({1, 0, 0, 1}), 0.5, 0.25},
        {continuousLoop, 0.75, 0.5},
        {loopEasing(square), 0.75, 0.25},
        {phaseEasing(square, 50), 0.85, 0.01},
        {phaseFracEasing(square, -0.5), 0, 0.25},
        {reverseEasing(square), 0.25, 0.5625},
        {mirrorEasing(square), 0.5, 0.75},
        {chopEasing(square, 0.5, 1), 0.5, (0.5625 - 0.25) / 0.75},
        {chopEasing(continuousLoop, 0.25, 0.75), 0.3, 0.5},
        {chopEasing1D(line, 0.5, 1, 200, 10, -4), 0.3, 0.3},
        {zigZagEasings(line, square), 0.75, 0.25},
        {concatEasingsFrac(line, square, 0.25), 0.25, 1},
        {concatEasingsFrac(line, square, 0.25), 0.625, 0.25},
    };
    for (const auto& c : cases) {
        // The pointer difference is the index of the row, as the easings have no name to print.
        EXPECT_NEAR(c.easing(c.u * 200, 200, 10, -4), 10 - 4 * c.progress, 1e-9) << "case " << &c - cases;
    }
}

}  // namespace
}  // namespace qz::test
