#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/base/Color.hpp"
#include "engine/base/Geometry.hpp"

namespace engine {

/// What an emitter throws, and how. Lengths are content units, times are **seconds** as in the files that
/// artists write, and angles are degrees clockwise from the x axis. Each particle draws every value from
/// `value ± variance`; its size, rotation and colour then go linearly from start to finish.
struct EmitterDefinition {
    /// A resource path.
    std::string textureFileName{};
    bool additive = false;

    /// How long it emits; below 0, until it is stopped.
    double duration = -1;
    /// The most that are alive at once.
    std::size_t maxParticles = 100;
    /// Particles a second; 0 stands for `maxParticles / particleLifespan`.
    double emissionRate = 0;
    double particleLifespan = 0;
    double particleLifespanVariance = 0;

    Vec2 sourcePositionVariance{};
    double angle = 0;
    double angleVariance = 0;
    double speed = 0;
    double speedVariance = 0;
    Vec2 gravity{};
    /// Away from the emitter's origin.
    double radialAcceleration = 0;
    double radialAccelerationVariance = 0;
    /// Clockwise round the emitter's origin.
    double tangentialAcceleration = 0;
    double tangentialAccelerationVariance = 0;

    /// The side of the drawn square.
    double startParticleSize = 0;
    double startParticleSizeVariance = 0;
    /// Absent, a particle keeps the size that it was born with.
    std::optional<double> finishParticleSize{};
    double finishParticleSizeVariance = 0;
    double rotationStart = 0;
    double rotationStartVariance = 0;
    double rotationEnd = 0;
    double rotationEndVariance = 0;
    Color startColor = kWhite;
    Color startColorVariance = kTransparent;
    Color finishColor = kWhite;
    Color finishColorVariance = kTransparent;
};

}  // namespace engine
