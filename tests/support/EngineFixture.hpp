#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/Engine.hpp"
#include "support/TempDirectory.hpp"

namespace support {

/// A headless engine on a temporary directory, with the built resources. Fails a test that leaves `errors`.
class EngineFixture : public testing::Test {
protected:
    explicit EngineFixture(engine::PixelSize screen = {960, 640});
    ~EngineFixture() override;

    TempDirectory directory;
    std::vector<std::string> errors;
    engine::Engine engine;
    engine::Display& display = engine.display;
};

}  // namespace support
