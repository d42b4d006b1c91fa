#pragma once

#include <optional>

#include "engine/display/Node.hpp"
#include "engine/display/ParticleSystem.hpp"

namespace engine {

/// Draws particles in its own coordinates. It emits from the moment it is made, and stops by itself at the
/// end of its definition's duration. It has no extent, so it is never touched and adds nothing to bounds.
class Emitter : public Node {
public:
    /// Throws when the definition's texture cannot be loaded.
    Emitter(Display& display, EmitterDefinition definition, Random& random);

    /// See `ParticleSystem`.
    virtual void start() { system_.start(); }
    virtual void stop() { system_.stop(); }
    virtual void pause() { system_.pause(); }
    [[nodiscard]] const ParticleSystem& system() const { return system_; }

    void setSize(Size /*size*/) override {}
    [[nodiscard]] std::optional<Box> localBounds() const override { return std::nullopt; }

protected:
    void draw(DrawList& list, const DrawState& state) const override;

private:
    ParticleSystem system_;
    TexturePtr texture_;
    Handle ticking_;
};

}  // namespace engine
