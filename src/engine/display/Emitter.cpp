/*
 * Ties a particle system to the display: the frame event advances it, and drawing turns each live
 * particle into one textured sprite.
 */
#include "engine/display/Emitter.hpp"

#include <stdexcept>
#include <utility>

#include "engine/display/Display.hpp"

namespace engine {

Emitter::Emitter(Display& display, EmitterDefinition definition, Random& random)
    : Node(display),
      system_(std::move(definition), random),
      texture_(display.textures().load(system_.definition().textureFileName)) {
    if (!texture_)
        throw std::runtime_error("Cannot load the particle texture " + system_.definition().textureFileName);
    if (system_.definition().additive) setBlendMode(BlendMode::Add);
    ticking_ = display.onAnimate.listen([this](double elapsedMs) {
        // A removed emitter may still be alive and listening, but its particles stand still.
        if (!isRemoved()) system_.advance(elapsedMs);
    });
}

void Emitter::draw(DrawList& list, const DrawState& state) const {
    Material material = state.material;
    material.texture = texture_.get();
    const Color tint = state.color * fillColor();
    for (const auto& particle : system_.particles()) {
        const double size = particle.size();
        // The particle's size goes into the box, centred on its position, and the transform's
        // scale stays 1.
        list.addSprite(material,
                       state.transform * Transform::of(particle.position, {1, 1}, particle.rotation()),
                       Box::around({}, {size, size}), kWholeTexture, tint * particle.color());
    }
}

}  // namespace engine
