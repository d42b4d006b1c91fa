/*
 * Renders one particle through the display to show that an emitter's position and rotation carry
 * its particles, then checks that a missing texture is refused at creation.
 */
#include "engine/display/Emitter.hpp"

#include <gtest/gtest.h>

#include "engine/display/Offscreen.hpp"
#include "support/EngineFixture.hpp"

namespace engine {
namespace {

using EmitterTest = support::EngineFixture;

TEST_F(EmitterTest, DrawsItsParticlesInItsOwnCoordinates) {
    EmitterDefinition definition{.textureFileName = directory.path() / "dot.png",
                                 .maxParticles = 1,
                                 .emissionRate = 1000,
                                 .particleLifespan = 10,
                                 .speed = 50,
                                 .startParticleSize = 10,
                                 .startColor = {1, 0, 0},
                                 .finishColor = {1, 0, 0}};
    Bitmap({2, 2}, {255, 255, 255, 255}).save(definition.textureFileName);
    const auto emitter = display.create<Emitter>(definition, engine.random);
    emitter->setPosition({100, 100});
    emitter->setRotation(90);
    engine.stepFor(1000);

    // The particle flies 50 units along the emitter's x axis in one second. Turned by 90 degrees,
    // that leads from (100, 100) to (100, 150), which is pixel (200, 300) at two pixels to a unit;
    // the emitter's own place stays black.
    const Bitmap picture = Offscreen(display).capture();
    EXPECT_EQ(picture.at(200, 300), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(picture.at(200, 200), (Pixel{0, 0, 0, 255}));

    definition.textureFileName = "missing.png";
    EXPECT_THROW(display.create<Emitter>(definition, engine.random), std::runtime_error);
}

}  // namespace
}  // namespace engine
