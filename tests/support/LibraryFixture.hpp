#pragma once

#include "engine/Engine.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "support/RecordingSinks.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qz::test {

class RecordingCrashlytics;

/// A headless engine and a started library on temporary directories. Both start at first use, so a test may
/// first change `config`, `device` and `plugins`, and write files.
///
/// The library survives errors, and so would a test: one that ends with errors it has not taken fails.
class LibraryFixture : public testing::Test {
public:
    LibraryFixture();
    ~LibraryFixture() override;

    engine::Engine& engine();
    QZLibrary& library();
    const CoreContext& core() { return library().core; }
    QZNotification& bus() { return library().bus; }

    /// Runs frames at 60 Hz for that long; the wall clock follows.
    void advance(double milliseconds);
    void step(int frames = 1);
    /// Runs frames, as fast as a server on loopback answers, until `done` holds. Throws when it still does
    /// not after `limitMs` of real time.
    void runUntil(const std::function<bool()>& done, double limitMs = 5000);
    /// Runs frames until the engine has no request in flight, then one more for what the answers set going.
    void awaitAnswers(double limitMs = 5000);
    /// Waits for the saves made so far to be written, as each of the steps above does at its end.
    void settleSaves();
    /// Leaves the save `name` without a last good generation, as before its second write.
    void forgetGeneration(const std::string& name);
    /// Moves the wall clock alone, also backwards.
    void skipWallClock(double seconds);

    /// Delivers the application's exit and ends library and engine. The next use starts new ones on the same
    /// directories, with the wall clock that many seconds further on.
    void restart(double secondsAway = 0);
    /// Drops what the test made over the library (each an optional or a pointer), then restarts: nothing
    /// that holds on to the library outlives it.
    template <class... Modules>
    void restartWithout(Modules&... modules) {
        (modules.reset(), ...);
        restart();
    }

    /// The error events and unhandled errors since the last call, oldest first.
    std::vector<std::string> takeErrors();
    RecordingCrashlytics& crashReporter();

    /// Adds a resource file, or hides one that the build ships.
    void writeResource(std::string_view name, std::string_view contents);
    [[nodiscard]] std::filesystem::path documents() const;
    [[nodiscard]] std::filesystem::path resources() const;

    LibraryConfig config;
    engine::DeviceInfo device;
    engine::PixelSize screenPixels{960, 640};
    engine::AudioOutput audioOutput = engine::AudioOutput::Silent;
    engine::Clock::ElapsedSource elapsedClock;  ///< the engine's real time; the system's when empty
    engine::PluginRegistry plugins;
    RecordingAnalytics analytics;

private:
    struct Run;
    std::unique_ptr<Run> run_;
};

}  // namespace qz::test
