#pragma once

#include <gmock/gmock.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.hpp"
#include "playtest/Driver.hpp"
#include "support/TempDirectory.hpp"
#include "taffyton/Game.hpp"

namespace taffyton::test {

/// The whole game on a fresh data directory. It starts at first use, so a test may first write saves and
/// change `options`. A test that ends with errors that it has not taken fails.
class GameFixture : public testing::Test {
protected:
    ~GameFixture() override {
        if (driver_) {
            EXPECT_THAT(takeErrors(), testing::IsEmpty());
        }
    }

    playtest::Driver& driver() {
        if (!driver_) driver_ = std::make_unique<playtest::Driver>(options);
        return *driver_;
    }
    Game& game() { return driver().game(); }
    const GameContext& context() { return game().context; }

    /// The error events and unhandled errors since the last call.
    std::vector<std::string> takeErrors() {
        std::vector<std::string> errors = driver().state().errors;
        errors.erase(errors.begin(), errors.begin() + std::exchange(errorsTaken_, std::ssize(errors)));
        return errors;
    }
    std::string readSave(std::string_view name) {
        driver().settleSaves();
        return driver().engine().files.read(name, engine::Directory::Documents);
    }

    support::TempDirectory documents;
    playtest::Options options{.dataDirectory = documents.path()};

private:
    std::unique_ptr<playtest::Driver> driver_;
    std::ptrdiff_t errorsTaken_ = 0;
};

}  // namespace taffyton::test
