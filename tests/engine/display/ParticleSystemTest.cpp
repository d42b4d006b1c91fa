/*
 * Drives a particle system by hand with fixed time steps and compares particle counts, state and
 * motion with values worked out from the definition. A fixed seed makes the runs repeatable.
 */
#include "engine/display/ParticleSystem.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

using State = ParticleSystem::State;

// Steps of 10 ms, so a time that is no multiple of 10 is rounded up.
void run(ParticleSystem& system, int milliseconds) {
    for (int i = 0; i < milliseconds; i += 10) system.advance(10);
}

TEST(ParticleSystemTest, EmitsForItsDurationAndLetsParticlesFlyOn) {
    Random random(1);
    ParticleSystem system({.duration = 0.5, .emissionRate = 40, .particleLifespan = 2}, random);
    run(system, 250);
    system.pause();
    run(system, 5000);
    // Far more than the 2 s lifespan has passed, so pausing must stop ageing as well as emission.
    EXPECT_EQ(system.particles().size(), 10U);

    system.start();
    run(system, 1000);
    EXPECT_EQ(system.state(), State::Stopped);
    // Only 0.25 s of the duration was left: 10 more at 40 a second, and none is yet 2 s old.
    EXPECT_EQ(system.particles().size(), 20U);

    system.start();
    run(system, 100);
    system.stop();
    run(system, 100);
    EXPECT_EQ(system.particles().size(), 24U);
    run(system, 2000);
    EXPECT_TRUE(system.particles().empty());
}

TEST(ParticleSystemTest, ABurstShorterThanAFrameStopsAtTheLimit) {
    Random random(1);
    // The definition asks for 0.001 s × 1e12 = 1e9 particles within one step; the limit has to cut
    // that short.
    ParticleSystem system(
        {.duration = 0.001, .maxParticles = 30, .emissionRate = 1e12, .particleLifespan = 1}, random);
    system.advance(16);
    EXPECT_EQ(system.particles().size(), 30U);
}

TEST(ParticleSystemTest, AParticleFollowsItsDefinition) {
    Random random(1);
    ParticleSystem system({.maxParticles = 1,
                           .emissionRate = 100,
                           .particleLifespan = 2,
                           .angle = -90,
                           .speed = 100,
                           .gravity = {40, 0},
                           .startParticleSize = 10,
                           .finishParticleSize = 30,
                           .finishColor = kTransparent},
                          random);
    // At 100 a second the only particle appears after 10 ms, so it is 1 s old here, half its life.
    // Gravity has moved it ½ × 40 × 1² = 20 along x, and size and alpha are halfway.
    run(system, 1010);
    const auto& particle = system.particles().front();
    EXPECT_NEAR(particle.position.x, 20, 0.5);
    EXPECT_NEAR(particle.position.y, -100, 0.01);
    EXPECT_NEAR(particle.size(), 20, 0.01);
    EXPECT_NEAR(particle.color().a, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
