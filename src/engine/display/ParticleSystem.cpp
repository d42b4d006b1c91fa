/*
 * Simulates an emitter's particles, with positions relative to the emitter and times in seconds.
 * Each step moves the live particles, drops those past their lifespan and only then emits, so a
 * new particle is first seen at its birthplace with age 0. Size, rotation and colour are not
 * stepped but worked out from the age when asked for. All chances come from the system's own
 * generator, seeded at construction.
 */
#include "engine/display/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {

double ParticleSystem::Particle::size() const {
    // The age of a stored particle stays below its lifespan, which is above 0, so the ratio lies
    // in 0..1. From 10 to 20, at age 1 of 4, the size is 12.5.
    return std::lerp(sizes.start, sizes.finish, age / lifespan);
}

double ParticleSystem::Particle::rotation() const {
    return std::lerp(rotations.start, rotations.finish, age / lifespan);
}

Color ParticleSystem::Particle::color() const {
    const double t = age / lifespan;
    const auto& [from, to] = colors;
    return {std::lerp(from.r, to.r, t), std::lerp(from.g, to.g, t), std::lerp(from.b, to.b, t),
            std::lerp(from.a, to.a, t)};
}

// Scaling by 2^53 makes a whole-number seed from the fraction with as many bits as a double holds.
ParticleSystem::ParticleSystem(EmitterDefinition definition, Random& seeds)
    : definition_(std::move(definition)), random_(static_cast<std::uint64_t>(seeds.fraction() * 0x1p53)) {}

void ParticleSystem::start() {
    // Only a pause in mid-emission keeps the time used: paused at 2 of 5 seconds, it goes on for 3
    // more. Starting while already playing begins the duration anew.
    if (!paused_ || !emitting_) emittedFor_ = 0;
    paused_ = false;
    emitting_ = true;
}

void ParticleSystem::stop() {
    // Lifts a pause too, or the live particles would stay frozen.
    paused_ = false;
    emitting_ = false;
}

void ParticleSystem::pause() {
    paused_ = true;
}

ParticleSystem::State ParticleSystem::state() const {
    if (paused_) return State::Paused;
    return emitting_ ? State::Playing : State::Stopped;
}

void ParticleSystem::advance(double milliseconds) {
    if (paused_) return;
    const double seconds = milliseconds / 1000;
    for (Particle& particle : particles_) move(particle, seconds);
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    if (emitting_) emit(seconds);
}

void ParticleSystem::emit(double seconds) {
    // A negative duration never ends. Otherwise the last step is cut short: with 0.95 of 1 second
    // used, a step of 0.1 emits for 0.05 and then stops.
    if (definition_.duration >= 0 && emittedFor_ + seconds >= definition_.duration) {
        seconds = definition_.duration - emittedFor_;
        emitting_ = false;
    }
    emittedFor_ += seconds;

    double rate = definition_.emissionRate;
    if (rate <= 0 && definition_.particleLifespan > 0) {
        // Without a rate of its own, the emitter aims to keep itself full: 100 particles living 2
        // seconds need 50 a second.
        rate = static_cast<double>(definition_.maxParticles) / definition_.particleLifespan;
    }
    // The margin keeps rounding from costing a burst its last particle.
    constexpr double kMargin = 1e-9;
    const auto room = static_cast<double>(definition_.maxParticles - particles_.size());
    // At 50 a second, a step of 0.03 owes 1.5: one particle now, and 0.5 carried over. The cap at
    // `room` holds the count to `maxParticles` and keeps a full emitter from saving up a burst for
    // later.
    for (owed_ = std::min(owed_ + rate * seconds, room); owed_ >= 1 - kMargin; owed_ -= 1) {
        // A lifespan varied down to 0 or less yields no particle, but still uses up its share.
        if (const Particle particle = newParticle(); particle.lifespan > 0) particles_.push_back(particle);
    }
}

void ParticleSystem::move(Particle& particle, double seconds) const {
    Vec2 acceleration = definition_.gravity;
    // At the very centre there is no outward direction, so gravity acts alone there.
    if (const double distance = particle.position.length(); distance > 0) {
        const Vec2 outwards = particle.position / distance;
        acceleration += outwards * particle.radialAcceleration +
                        Vec2{-outwards.y, outwards.x} * particle.tangentialAcceleration;
    }
    particle.velocity += acceleration * seconds;
    // Uses the velocity just updated, so the order of these two lines affects the path.
    particle.position += particle.velocity * seconds;
    particle.age += seconds;
}

ParticleSystem::Particle ParticleSystem::newParticle() {
    const EmitterDefinition& d = definition_;
    const double heading = toRadians(vary(d.angle, d.angleVariance));
    const double startSize = std::max(0.0, vary(d.startParticleSize, d.startParticleSizeVariance));
    // Falls back on this particle's own varied start size, so without a finish size or variance it
    // keeps its size for life.
    const double finishSize =
        std::max(0.0, vary(d.finishParticleSize.value_or(startSize), d.finishParticleSizeVariance));
    // Braced initialisers run in the order written, so reordering them changes what a given seed
    // produces.
    return {
        .position = {vary(0, d.sourcePositionVariance.x), vary(0, d.sourcePositionVariance.y)},
        .velocity = Vec2{std::cos(heading), std::sin(heading)} * vary(d.speed, d.speedVariance),
        .radialAcceleration = vary(d.radialAcceleration, d.radialAccelerationVariance),
        .tangentialAcceleration = vary(d.tangentialAcceleration, d.tangentialAccelerationVariance),
        .age = 0,
        .lifespan = vary(d.particleLifespan, d.particleLifespanVariance),
        .sizes = {startSize, finishSize},
        .rotations = {vary(d.rotationStart, d.rotationStartVariance),
                      vary(d.rotationEnd, d.rotationEndVariance)},
        .colors = {vary(d.startColor, d.startColorVariance), vary(d.finishColor, d.finishColorVariance)},
    };
}

// A value of 10 with variance 2 falls between 8 and 12. A number is drawn even for a variance of
// 0.
double ParticleSystem::vary(double value, double variance) {
    return value + variance * random_.between(-1, 1);
}

Color ParticleSystem::vary(const Color& color, const Color& variance) {
    const auto channel = [this](double value, double spread) {
        return std::clamp(vary(value, spread), 0.0, 1.0);
    };
    return {channel(color.r, variance.r), channel(color.g, variance.g), channel(color.b, variance.b),
            channel(color.a, variance.a)};
}

}  // namespace engine
