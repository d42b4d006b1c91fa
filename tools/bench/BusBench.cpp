#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "qzkivolibrary/core/ConfigQZ.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/core/QZNotification.hpp"

namespace {

class NoErrors final : public qz::ErrorSink {
    void onErrorHit(std::string_view, std::string_view) override { std::abort(); }
    void onSafeCallError(std::string_view, std::string_view) override { std::abort(); }
};

struct Building : engine::Object {
    void onUpdate(int amount) { total += amount; }
    Building* self() { return this; }

    long total = 0;
};

const qz::Signal<void(int)> kUpdate{"Building", "update", "availableWorkers"};
const qz::Signal<Building*()> kAll{"Building", "query", "all"};

/// A hundred observers, the costly kind of listener: each is kept alive and guarded during its call.
struct Park {
    Park() {
        // The game has a sound thread, and with any second thread reference counts become atomic.
        std::thread([] {}).join();
        for (int count = 0; count < 100; ++count) {
            Building& building = *buildings.emplace_back(std::make_shared<Building>());
            subscriptions.push_back(bus.registerListener(kUpdate, building, &Building::onUpdate));
            subscriptions.push_back(bus.registerListener(kAll, building, &Building::self));
        }
    }

    NoErrors errors;
    qz::ConfigQZ config;
    qz::QZNotification bus{errors, config};
    std::vector<std::shared_ptr<Building>> buildings;
    std::vector<qz::Subscription> subscriptions;
};

// The budget for each is 5 µs.

void busSignalTo100Listeners(benchmark::State& state) {
    Park park;
    for ([[maybe_unused]] auto iteration : state) park.bus.notify(kUpdate, 1);
    if (park.buildings.front()->total != state.iterations()) state.SkipWithError("signals were lost");
}
BENCHMARK(busSignalTo100Listeners)->Unit(benchmark::kMicrosecond);

void busQueryOf100Listeners(benchmark::State& state) {
    Park park;
    for ([[maybe_unused]] auto iteration : state) benchmark::DoNotOptimize(park.bus.notify(kAll));
}
BENCHMARK(busQueryOf100Listeners)->Unit(benchmark::kMicrosecond);

}  // namespace
