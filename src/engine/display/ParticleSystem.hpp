#pragma once

#include <span>
#include <vector>

#include "engine/base/Random.hpp"
#include "engine/display/EmitterDefinition.hpp"

namespace engine {

/// The motion of an emitter's particles, apart from their drawing.
class ParticleSystem {
public:
    enum class State { Playing, Paused, Stopped };

    struct Particle {
        /// A value at birth and at death.
        template <class T>
        struct Ramp {
            T start;
            T finish;
        };

        [[nodiscard]] double size() const;
        [[nodiscard]] double rotation() const;
        [[nodiscard]] Color color() const;

        Vec2 position;
        Vec2 velocity;
        double radialAcceleration;
        double tangentialAcceleration;
        double age;
        double lifespan;
        Ramp<double> sizes;
        Ramp<double> rotations;
        Ramp<Color> colors;
    };

    /// Starts out playing. Takes a single number from `seeds`, so that how many particles were thrown never
    /// changes the game's other chances.
    ParticleSystem(EmitterDefinition definition, Random& seeds);

    /// Carries on after a pause; otherwise emits for the whole duration anew.
    void start();
    /// Ends the emission. Live particles fly on.
    void stop();
    /// Freezes the emission and the particles.
    void pause();
    void advance(double milliseconds);

    [[nodiscard]] State state() const;
    [[nodiscard]] std::span<const Particle> particles() const { return particles_; }
    [[nodiscard]] const EmitterDefinition& definition() const { return definition_; }

private:
    void emit(double seconds);
    void move(Particle& particle, double seconds) const;
    [[nodiscard]] Particle newParticle();
    [[nodiscard]] double vary(double value, double variance);
    [[nodiscard]] Color vary(const Color& color, const Color& variance);

    EmitterDefinition definition_;
    Random random_;
    std::vector<Particle> particles_;
    double emittedFor_ = 0;
    double owed_ = 0;  // the fraction of a particle that earlier steps left over
    bool emitting_ = true;
    bool paused_ = false;
};

}  // namespace engine
