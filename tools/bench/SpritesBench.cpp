/*
 * Times a whole frame's work short of the GPU: `engine.step()` fires the listener that moves each
 * sprite, and `display.draw` then fills a draw list from the tree. The same list is used again for
 * each frame.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "Allocations.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Image.hpp"

namespace {

using namespace engine;

/// 3,000 moving, turning, tinted sprites of one sheet, three groups deep: updated, walked and batched.
void movingSprites(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path();  // nothing is written
    Engine engine({.files = FileSystem::Config::within(folder, folder)});
    const auto sheet = std::make_shared<const ImageSheet>(
        std::make_shared<Texture>(PixelSize{64, 32}, 1, nullptr), Size{64, 32},
        std::vector<SheetFrame>{{{0, 0, 32, 32}}, {{32, 0, 60, 28}, {32, 32}, {2, 2}}});

    // These pointers own nothing: the groups keep the sprites alive, and none is removed during
    // the run.
    std::vector<Node*> sprites;
    for (int row = 0; row < 10; ++row) {
        const auto outer = engine.display.create<Group>();
        outer->setY(25 + 30 * row);
        for (int column = 0; column < 15; ++column) {
            const auto inner = outer->add<Group>();
            inner->setX(30 + 30 * column);
            // 10 rows of 15 groups of 20 make the 3,000, with the sheet's two frames alternating.
            for (std::size_t i = 0; i < 20; ++i) sprites.push_back(inner->add<Image>(sheet, i % 2).get());
        }
    }
    const Handle mover = engine.onEnterFrame.listen([&](double timeMs) {
        double phase = timeMs / 1000;
        for (Node* sprite : sprites) {
            // The phase grows with each sprite, so neighbours differ. At time 0 the first has a
            // swing of about 0.1: 1 unit across, 3 degrees, green 0.55.
            const double swing = std::sin(phase += 0.1);
            sprite->setPosition({10 * swing, -10 * swing});
            sprite->setRotation(30 * swing);
            sprite->setFillColor({1, 0.5 + swing / 2, 0.5});
        }
    });

    DrawList list;
    // One draw before the count keeps the list's first growth out of it.
    engine.display.draw(list);
    const std::size_t before = bench::allocations();
    for ([[maybe_unused]] auto frame : state) {
        engine.step();
        engine.display.draw(list);
    }
    const auto allocations = static_cast<double>(bench::allocations() - before);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
    state.counters["drawCalls"] = static_cast<double>(list.batches().size());
    // Four vertices make a sprite.
    state.counters["sprites"] = static_cast<double>(list.vertices().size()) / 4;
}
BENCHMARK(movingSprites)->Unit(benchmark::kMillisecond);

}  // namespace
