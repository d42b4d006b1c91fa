#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "Allocations.hpp"
#include "engine/Engine.hpp"
#include "engine/display/Offscreen.hpp"
#include "playtest/Driver.hpp"
#include "taffyton/Game.hpp"
#include "taffyton/buildings/Building.hpp"
#include "taffyton/park/FreeSpots.hpp"
#include "taffyton/screens/game/ContentGame.hpp"

namespace {

using namespace taffyton;
namespace fs = std::filesystem;

/// The largest park, with all that the shop sells at work round its middle, under a finger that keeps moving.
class FullPark {
public:
    FullPark() {
        driver_.game().library.credits.setCredits(kCentralBuildingLevel, kMaxCastleLevel);
        driver_.game().library.tableToFile.write(qz::Json::object(), {"currenttutorial.json"});
        waitForPark();
        saveBuildings();
        driver_.restart();
        waitForPark().controller().transitionContentTo({}, {.time = 0});
        driver_.wait(1000);
        driver_.press(kFingerHome);
    }

    engine::Display& display() { return driver_.engine().display; }

    void panOneFrame() {
        angle_ += 0.02;
        driver_.move(kFingerHome + engine::Vec2{300 * std::sin(angle_), 150 * std::sin(2 * angle_)});
    }

private:
    static constexpr engine::Vec2 kFingerHome{240, 160};

    struct Folder {
        ~Folder() { fs::remove_all(path); }
        fs::path path = fs::temp_directory_path() / fmt::format("taffyton-bench-{}", getpid());
    };

    ScrollableGrid& waitForPark() {
        const auto park = [this] { return driver_.game().stacks.main->peekContent<ContentGame>(); };
        driver_.waitUntil([&] { return park() != nullptr; });
        return park()->scrollableGrid();
    }

    void saveBuildings() {
        const Catalog& catalog = driver_.game().catalog;
        for (const auto& kinds : {catalog.shopBuildings(), catalog.stands()}) {
            for (const BuildingConfig& kind : kinds) {
                for (int count = 0; count < kind.maxAmount(kMaxCastleLevel); ++count) saveBuilding(kind);
            }
        }
    }

    void saveBuilding(const BuildingConfig& kind) {
        Game& game = driver_.game();
        Isometric& model = waitForPark().model();
        const Shape shape = Shape::square(sizeOf(kind.type));
        const Tile spot =
            nearestFreeSpot(model, shape, usableSquare(game.castle.getCurrentGridSize()), {}).value();
        model.insertBuilder(std::make_shared<Builder>(
            BuilderConfig{.position = spot, .shape = shape, .occupiesTiles = true}));
        const bool isRide = kind.type == BuildingType::Productive;
        game.savedBuildings.assign(game.savedBuildings.len() + 1,
                                   {.type = kind.type,
                                    .id = std::string(kind.id),
                                    .position = spot,
                                    .clockManagerIndex = game.buildingClocks.get().index,
                                    .initialState = isRide ? BuildingState::Producing : BuildingState::Idle});
    }

    Folder folder_;
    double angle_ = 0;
    playtest::Driver driver_{{.dataDirectory = folder_.path}};
};

/// All that a frame costs but the pixels: the touch, the step and the draw list.
void panningAFullPark(benchmark::State& state) {
    FullPark park;
    engine::DrawList list;
    std::size_t mostDrawCalls = 0;
    const std::size_t before = bench::allocations();
    for ([[maybe_unused]] auto frame : state) {
        park.panOneFrame();
        park.display().draw(list);
        mostDrawCalls = std::max(mostDrawCalls, list.batches().size());
    }
    const auto allocations = static_cast<double>(bench::allocations() - before);
    state.counters["allocations"] = {allocations, benchmark::Counter::kAvgIterations};
    state.counters["mostDrawCalls"] = static_cast<double>(mostDrawCalls);
}
BENCHMARK(panningAFullPark)->Unit(benchmark::kMillisecond)->Iterations(2000);

/// The same with the pixels, at 960 by 640, on whatever OpenGL the machine has.
void drawingAFullPark(benchmark::State& state) {
    FullPark park;
    engine::Offscreen offscreen(park.display());
    for (int warmUp = 0; warmUp < 320; ++warmUp) {
        park.panOneFrame();
        offscreen.draw();
    }
    for ([[maybe_unused]] auto frame : state) {
        park.panOneFrame();
        offscreen.draw();
    }
}
BENCHMARK(drawingAFullPark)->Unit(benchmark::kMillisecond)->Iterations(320)->UseRealTime();

}  // namespace
