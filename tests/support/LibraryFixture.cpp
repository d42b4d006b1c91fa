/*
 * Starts an engine and a library on demand, and lets a test end and restart them on the same
 * directories. `library()` builds on `engine()`, and the stepping methods go through `core()`, so
 * any of them can be the first use. What must outlast a restart, such as the directory, the crash
 * reporter and the base of the wall clock, lives in `Run` beside the two optionals that are
 * emptied. Stepping methods end by settling the saves, so a test can look at the files right after
 * them.
 */
#include "support/LibraryFixture.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <thread>
#include <utility>

#include "engine/desktop/Locations.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/RecordingCrashlytics.hpp"
#include "support/TempDirectory.hpp"

namespace qz::test {
namespace {

namespace fs = std::filesystem;

/// 2026-01-01 12:00 UTC.
constexpr double kFirstStart = 1'767'268'800;

/// Makes `folder` a real folder of links to the entries of `source`, so that single files can be replaced.
void linkEntries(const fs::path& source, const fs::path& folder) {
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(source)) {
        // A subfolder becomes a single link to the shipped one, which is why `writeResource` has
        // to unfold it before it changes anything inside.
        fs::create_symlink(entry.path(), folder / entry.path().filename());
    }
}

class QuietNativeInfo final : public QZNNativeInfo {
public:
    std::string getUserAgent() override { return {}; }
};

class QuietAppEvents final : public AppEventsPlugin {
public:
    void init() override {}
    void track(std::string_view /*eventName*/, std::string_view /*parameters*/) override {}
    void fetchDeferredAppLink(LinkCallback /*callback*/) override {}
};

}  // namespace

struct LibraryFixture::Run {
    support::TempDirectory directory;
    std::shared_ptr<RecordingCrashlytics> crashReporter = std::make_shared<RecordingCrashlytics>();
    double wallTimeAtStart = kFirstStart;
    std::optional<engine::Engine> engine;
    std::optional<QZLibrary> library;

    [[nodiscard]] double wallTime() const {
        // Wall time is a base plus the engine's frame time in seconds: after 120 frames at 60 Hz
        // it is 2 seconds past `wallTimeAtStart`.
        return wallTimeAtStart + (engine ? engine->clock.frameTime() / 1000 : 0);
    }

    // Nodes use the library, so they go first.
    void shutDown() {
        if (engine) {
            engine->display.stage().removeChildren();
            engine->display.endFrame();
        }
        // Must come before the engine goes, as its frame time goes with it. The sum becomes the
        // new base, so the clock never falls back on a restart.
        wallTimeAtStart = wallTime();
        library.reset();
        engine.reset();
    }
};

LibraryFixture::LibraryFixture() : run_(std::make_unique<Run>()) {
    linkEntries(engine::findResources("taffyton"), resources());
    fs::create_directory(documents());
    plugins.add<CrashlyticsPlugin>(run_->crashReporter, CrashlyticsPlugin::kName);
    // The sink is a member of the fixture, so the shared pointer gets a deleter that does nothing.
    plugins.add<AnalyticsSink>(std::shared_ptr<AnalyticsSink>(&analytics, [](AnalyticsSink*) {}));
    plugins.add<AppEventsPlugin>(std::make_shared<QuietAppEvents>(), AppEventsPlugin::kName);
    plugins.add<QZNNativeInfo>(std::make_shared<QuietNativeInfo>());
}

LibraryFixture::~LibraryFixture() {
    // Shutting down first means that errors reported on the way out are still counted below.
    run_->shutDown();
    EXPECT_THAT(takeErrors(), testing::IsEmpty()) << "Errors that the test did not expect";
}

engine::Engine& LibraryFixture::engine() {
    if (!run_->engine) {
        auto files = engine::FileSystem::Config::within(documents(), resources());
        files.durable = false;
        // The fixture's public settings are read here, so a change made later counts only after a
        // restart.
        run_->engine.emplace(engine::EngineConfig{.files = std::move(files),
                                                  .device = device,
                                                  .screen = screenPixels,
                                                  .audio = audioOutput,
                                                  .wallClock = [run = run_.get()] { return run->wallTime(); },
                                                  .elapsedClock = elapsedClock});
        run_->engine->plugins = plugins;
    }
    return *run_->engine;
}

QZLibrary& LibraryFixture::library() {
    if (!run_->library) run_->library.emplace(engine(), config);
    return *run_->library;
}

void LibraryFixture::advance(double milliseconds) {
    core().engine.stepFor(milliseconds);
    settleSaves();
}

void LibraryFixture::step(int frames) {
    for (int frame = 0; frame < frames; ++frame) core().engine.step();
    settleSaves();
}

void LibraryFixture::runUntil(const std::function<bool()>& done, double limitMs) {
    // Measured in real time and not by the engine's clock, because the awaited answers come from
    // other threads. A condition that already holds runs no frame at all.
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::duration<double, std::milli>(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error(fmt::format("still waiting after {} ms", limitMs));
        step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LibraryFixture::awaitAnswers(double limitMs) {
    runUntil([this] { return !engine().http.isBusy(); }, limitMs);
    step();
}

void LibraryFixture::settleSaves() {
    if (run_->library) run_->library->saveWriter.settle();
}

void LibraryFixture::forgetGeneration(const std::string& name) {
    // Pending writes go first, or one of them could put the row back after it is deleted.
    library().tableToDisk.settleWrites();
    SqlConnection(documents() / "tables.db", false)
        .run("DELETE FROM tabletodb WHERE file = ?", {name + "-previous"});
}

void LibraryFixture::skipWallClock(double seconds) {
    run_->wallTimeAtStart += seconds;
}

void LibraryFixture::restart(double secondsAway) {
    // Sent while the library is still alive, so that it can react to the exit. Before the first
    // use there is no engine to tell, and only the clock moves.
    if (run_->engine) run_->engine->notify(engine::ApplicationEvent::Exit);
    run_->shutDown();
    skipWallClock(secondsAway);
}

std::vector<std::string> LibraryFixture::takeErrors() {
    settleSaves();
    // The reporter outlives restarts, so errors from before one are still returned here, once.
    return std::exchange(run_->crashReporter->exceptions, {});
}

RecordingCrashlytics& LibraryFixture::crashReporter() {
    return *run_->crashReporter;
}

void LibraryFixture::writeResource(std::string_view name, std::string_view contents) {
    fs::path folder = resources();
    // Goes from the outermost folder inwards and replaces each linked one by a real folder of
    // links. For "a/b/c.json" first `a` is unfolded, which makes `a/b` a link of its own, and then
    // `a/b`. Without this the write would land in the shipped resources.
    for (const auto& part : fs::path(name).parent_path()) {
        folder /= part;
        if (!fs::is_symlink(folder)) continue;
        const fs::path shipped = fs::read_symlink(folder);
        fs::remove(folder);
        linkEntries(shipped, folder);
    }
    // Removes the link and not its target; writing through the link would overwrite the shipped
    // file.
    fs::remove(resources() / name);
    run_->directory.write(fs::path("resources") / name, contents);
}

fs::path LibraryFixture::documents() const {
    return run_->directory.path() / "documents";
}

fs::path LibraryFixture::resources() const {
    return run_->directory.path() / "resources";
}

}  // namespace qz::test
