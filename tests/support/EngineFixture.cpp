/*
 * Collects the messages of unhandled errors while a test runs, and fails the test if any remain.
 */
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>

#include "engine/desktop/Locations.hpp"

namespace support {

EngineFixture::EngineFixture(engine::PixelSize screen)
    : engine(
          {.files = engine::FileSystem::Config::within(directory.path(), engine::findResources("taffyton")),
           .screen = screen}) {
    engine.onUnhandledError
        .listen([this](const engine::UnhandledError& error) {
            errors.push_back(error.message);
            return true;
        })
        .detach();
}

EngineFixture::~EngineFixture() {
    // Runs before the members are destroyed, so the engine still exists here.
    EXPECT_THAT(errors, testing::IsEmpty());
}

}  // namespace support
