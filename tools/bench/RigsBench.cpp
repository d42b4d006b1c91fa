/*
 * Measures the time and the allocations of one engine step while sixty generated skeletons loop an
 * animation. `busyRig` builds the skeleton as JSON, which the benchmark writes into a scratch
 * folder under the name that the skeleton config asks for. Each rig is then created, started and
 * stepped once before the timed loop, which does nothing but step the engine.
 */
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "Allocations.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Shapes.hpp"
#include "qzkivolibrary/QZLibrary.hpp"
#include "qzkivolibrary/skeletal/QZSkeleton.hpp"

namespace {

namespace fs = std::filesystem;
using qz::Json;

constexpr int kRigs = 60;
constexpr int kBones = 20;

/// Busier than any ride: every bone turns, moves and stretches along curves, and every slot changes colour.
Json busyRig() {
    Json rig;
    for (int i = 0; i < kBones; ++i) {
        const std::string name = fmt::format("part{}", i);
        Json bone{{"name", name}, {"x", 20}, {"rotation", 10}};
        // The bones form a binary tree: part1 and part2 hang from part0, and part19 from part9. A
        // parent's index is lower than its child's, so it is already in the list.
        if (i > 0) bone["parent"] = fmt::format("part{}", (i - 1) / 2);
        rig["bones"].push_back(bone);
        rig["slots"].push_back({{"name", name}, {"bone", name}, {"attachment", "art"}});
        rig["skins"]["default"][name]["art"] = {{"width", 1}, {"height", 1}};

        Json& idle = rig["animations"]["idle"];
        // Nine keys, 0.25 s apart, span 0 to 2 s. `swing` runs 0, 1, 0 and so on, and is 0 at both
        // ends, so the loop closes without a jump.
        for (int key = 0; key <= 8; ++key) {
            const double swing = key % 2;
            const auto add = [&](Json& timeline, Json frame) {
                frame.update({{"time", key / 4.0}, {"curve", {0.4, 0, 0.6, 1}}});
                timeline.push_back(frame);
            };
            add(idle["bones"][name]["rotate"], {{"angle", 40 * swing}});
            add(idle["bones"][name]["translate"], {{"x", 8 * swing}, {"y", -8 * swing}});
            add(idle["bones"][name]["scale"], {{"x", 1 + swing / 10}, {"y", 1 - swing / 10}});
            add(idle["slots"][name]["color"], {{"color", swing == 0 ? "ffffffff" : "ff80c0e0"}});
        }
    }
    return rig;
}

/// A whole frame of 60 looping rigs of 20 bones, each stepped and bound to the display.
void sixtyRigs(benchmark::State& state) {
    const fs::path folder = fs::temp_directory_path() / fmt::format("taffyton-bench-{}", getpid());
    {
        engine::Engine engine({.files = engine::FileSystem::Config::within(folder, folder)});
        engine.files.write("rig.json", engine::Directory::Documents, busyRig().dump());
        qz::QZLibrary library(engine, {});
        const qz::SkeletonConfig config{
            .json = "rig.json",
            .animationStates = {{.animations = {"idle"}}},
            .createImage = [&](const qz::Attachment&, qz::QZSkeleton&) {
                return engine::makeNode<engine::Rect>(engine.display, engine::Size{8, 8});
            }};
        for (int i = 0; i < kRigs; ++i) {
            const auto rig = engine.display.create<qz::QZSkeleton>(library.skeletal, config);
            rig->gameObject_start();
            rig->setAnimationByName("idle", true);
            // The first rig ends up 59 steps ahead of the last.
            engine.step();  // so that no two are in step
        }

        const std::size_t before = bench::allocations();
        for ([[maybe_unused]] auto frame : state) engine.step();
        const auto allocations = static_cast<double>(bench::allocations() - before);
        state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};

        // Locals are destroyed in reverse order, so the library goes before the engine; the rigs
        // leave the stage while both still exist.
        engine.display.stage().removeChildren();
        engine.display.endFrame();
    }
    // The block above has ended the engine, so the folder goes last.
    fs::remove_all(folder);
}
BENCHMARK(sixtyRigs)->Unit(benchmark::kMillisecond);

}  // namespace
