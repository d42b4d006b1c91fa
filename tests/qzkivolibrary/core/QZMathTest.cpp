/*
 * Checks the math, normalizer and geometry functions against values worked out by hand, with small
 * inputs that sit on an edge, a corner or the end of a range. Exact results are compared directly,
 * while sampled ones get a tolerance. The sampling test draws all its numbers from one seeded
 * generator, so adding or reordering draws changes what the later checks receive.
 */
#include "qzkivolibrary/core/QZMath.hpp"

#include <gmock/gmock.h>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/QZGeometryAndPhysics.hpp"
#include "qzkivolibrary/core/QZNormalizer.hpp"

namespace qz::test {
namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::Pair;

TEST(QZMath, EdgesBelongToATriangleButNotToACircle) {
    // The point (3, 4) lies on the slanted side, as 3 + 4 = 7, while (4, 4) below sums to 8 and
    // falls outside.
    for (const Vec2 p : {Vec2{0, 0}, {7, 0}, {0, 7}, {3, 4}, {1, 1}}) {
        EXPECT_TRUE(pPointInTriangle(p, {0, 0}, {7, 0}, {0, 7})) << p.x << ' ' << p.y;
    }
    EXPECT_FALSE(pPointInTriangle({4, 4}, {0, 0}, {7, 0}, {0, 7}));
    // Three corners on one line enclose nothing, so even a corner is not inside.
    EXPECT_FALSE(pPointInTriangle({1, 1}, {0, 0}, {1, 1}, {2, 2}));
    EXPECT_TRUE(pPointInRect({1, 6}, {0, 0}, {7, 0}, {7, 7}, {0, 7}));
    EXPECT_FALSE(pPointInCircle({3, 4}, {0, 0}, 5));
}

TEST(QZMath, MeasuresToTheNearestSide) {
    const engine::Box rect{0, 0, 10, 20};
    EXPECT_EQ(distanceToRect({-3, 10}, rect), 3);
    // The nearest point is the corner (10, 20), off by 3 and 4, which gives 5.
    EXPECT_EQ(distanceToRect({13, 24}, rect), 5);
    // Inside the box the distance is still to the nearest side, here 20 - 19 = 1, and not zero.
    EXPECT_EQ(distanceToRect({5, 19}, rect), 1);
    EXPECT_EQ(distanceToLineSegment({3, 4}, {0, 0}, {0, 0}), 5);
}

TEST(QZMath, DrawsInProportionToTheWeights) {
    engine::Random random(1);
    // Entries of weight zero stand at both ends to catch a draw that lands on a boundary. The
    // weights sum to 4, so 'a' gets a quarter of the 4000 draws.
    const std::vector<Weighted<char>> distribution{{'z', 0}, {'a', 1}, {'b', 3}, {'z', 0}};
    std::map<char, int> counts;
    for (int draw = 0; draw < 4000; ++draw)
        ++counts[drawNumberFromDistribution(random, distribution).value()];
    EXPECT_EQ(counts['z'], 0);
    EXPECT_NEAR(counts['a'], 1000, 100);
    EXPECT_FALSE(drawNumberFromDistribution<char>(random, {{'z', 0}}));
    EXPECT_NEAR(normalRandom(random, 10, 20, 1000), 15, 0.5);
    EXPECT_EQ(normalRandom(random, 4, 4, 3), 4) << "the mean of three draws";
    EXPECT_NEAR(drawPointOnElipsis(random, 5, 2, std::numbers::pi / 2, 0).y, -2, 1e-12);
}

TEST(QZMath, BitsAreNumberedFromOne) {
    EXPECT_EQ(bitMask({true, false, true}), 5U);
    // From 101 in binary, setting bit 2 gives 111 and flipping bit 1 gives 100. xandBit sets the
    // bit when both sides agree, so bit 4 of 0 with false gives 8.
    EXPECT_THAT((std::vector{setBit(5, 2, true), xorBit(5, 1, true), xandBit(0, 4, false),
                             andBit(5, 3, false), orBit(5, 1, false)}),
                ElementsAre(7, 4, 8, 1, 5));
    EXPECT_THAT(bitRange(5, 3), ElementsAre(Pair(1, true), Pair(2, false), Pair(3, true)));
    EXPECT_THROW(std::ignore = bitRange(5, 3, 2), AssertionError);
    EXPECT_THROW(std::ignore = getBit(5, 0), AssertionError);
    EXPECT_THROW(std::ignore = setBit(5, 65, true), AssertionError);
}

TEST(QZMath, TheNextPrimeIsTheSmallestPrimeAboveEveryNumberUpToTheLastKnown) {
    const auto isPrime = [](int n) {
        for (int factor = 2; factor * factor <= n; ++factor) {
            if (n % factor == 0) return false;
        }
        return n > 1;
    };
    for (int n = 0; n < 113; ++n) {
        int expected = n + 1;
        while (!isPrime(expected)) ++expected;
        EXPECT_EQ(nextPrime(n), expected) << n;
    }
}

TEST(QZMath, PrimesAndTheValueLadder) {
    EXPECT_THAT((std::vector{nextPrime(0), nextPrime(13), nextPrime(112), nextPrime(113)}),
                ElementsAre(2, 17, 113, std::nullopt));
    using namespace QZNormalizer;
    EXPECT_THAT(
        (std::vector{normalizeCeil(0), normalizeCeil(25), normalizeCeil(5000), normalizeCeil(205, 10)}),
        ElementsAre(1, 25, 1000, 250));
    // Below the first step the floor is 0, and above the last step both directions stay at 1000.
    EXPECT_THAT(
        (std::vector{normalizeFloor(0.5), normalizeFloor(24), normalizeFloor(25), normalizeFloor(5000)}),
        ElementsAre(0, 20, 25, 1000));
}

TEST(QZGeometryAndPhysics, MovesMirrorsAndWeighsBodies) {
    using namespace QZGeometryAndPhysics;
    const Body body{{.density = 2, .shape = {{0, 0}, {1, 0}, {0, 1}}}, {.radius = 2}};
    EXPECT_EQ(translateBody(1, 13, body)[0].shape[1], (Vec2{2, 13}));

    // The negative x factor mirrors the triangle, and its corners come back in reverse order,
    // which keeps their winding. The radius becomes 4 in size, hence 16 pi in the area.
    const Body mirrored = scaleBodyDimensions(-1, 1, -2, body);
    EXPECT_THAT(mirrored[0].shape, ElementsAre(Vec2{0, 1}, Vec2{-1, 0}, Vec2{0, 0}));
    EXPECT_DOUBLE_EQ(getBodyArea(mirrored), 0.5 + 16 * std::numbers::pi);

    const Body weighed = setBodyMass(10, body);
    EXPECT_DOUBLE_EQ(getBodyMass(weighed), 10);
    // Setting the mass scales the densities together, so their ratio of 2 to 1 survives.
    EXPECT_DOUBLE_EQ(weighed[0].density, 2 * weighed[1].density);
}

}  // namespace
}  // namespace qz::test
