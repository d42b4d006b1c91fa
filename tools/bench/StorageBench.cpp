#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/Engine.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/QZTableToDisk.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "qzkivolibrary/storage/SaveWriter.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace {

/// The stores on a scratch folder of the temporary directory, synced when the first argument is 1, and
/// written on the writer's thread when the second is. A failed write fails the benchmark.
class Stores final : qz::ErrorSink {
public:
    explicit Stores(benchmark::State& state) : Stores(state, state.range(0) != 0, state.range(1) != 0) {}
    Stores(benchmark::State& state, bool synced, bool threaded)
        : engine({.files = {.documents = std::filesystem::temp_directory_path() /
                                         fmt::format("taffyton-bench-{}", getpid()),
                            .durable = synced}}),
          writer(threaded ? std::make_unique<qz::SaveWriter>(engine, static_cast<qz::ErrorSink&>(*this))
                          : nullptr),
          state_(state) {}

    ~Stores() override {
        std::error_code ignored;
        std::filesystem::remove_all(files.root(engine::Directory::Documents), ignored);
    }

    /// Times what a frame spends on writes of a table that differs each time, and has `records` small
    /// records. The writer has finished the last one before the next, as when saves are not made faster than
    /// the disk takes them.
    void timeWrites(qz::TableStore& store, int records) {
        qz::Json table;
        for (int index = 0; index < records; ++index) {
            table[fmt::format("productive-{}", index)] = {{"startTime", 1767268800.123 + index},
                                                          {"endTime", 1767272400.123 + index}};
        }
        int revision = 0;
        for ([[maybe_unused]] auto iteration : state_) {
            table["revision"] = ++revision;
            const auto start = std::chrono::steady_clock::now();
            store.write(table, {"bench.json"});
            state_.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (writer) writer->settle();
        }
    }

    engine::Engine engine;
    engine::FileSystem& files = engine.files;
    std::unique_ptr<qz::SaveWriter> writer;
    qz::QZTableToFile jsonFiles{files, *this, writer.get()};
    qz::QZDB db{files};
    qz::QZTableToDisk tableStore{jsonFiles, db, engine.clock, *this, {}, writer.get()};

private:
    void onErrorHit(std::string_view description, std::string_view /*traceback*/) override {
        state_.SkipWithError(std::string(description).c_str());
    }
    void onSafeCallError(std::string_view message, std::string_view traceback) override {
        onErrorHit(message, traceback);
    }

    benchmark::State& state_;
};

/// The bytes that the process has handed to `write` and its kin so far, from `/proc/self/io`.
double bytesWritten() {
    std::ifstream io("/proc/self/io");
    std::string key;
    double value = 0;
    while (io >> key >> value) {
        if (key == "wchar:") return value;
    }
    return 0;
}

/// A collection's saves, as the writer's thread makes them: a clock set with the run's clock cleared, and the
/// credits with its coins, written one after the other (`together` 0) or held and written as one (1). The
/// `bytes` counter is what each collection hands to the disk, database and journal.
void CollectionWrite(benchmark::State& state) {
    Stores stores(state, state.range(0) != 0, false);  // on the calling thread: all that the writer does
    qz::Json clocks;
    for (int index = 0; index < 12; ++index) {
        clocks[fmt::format("productive-{}", index)] = {{"startTime", 1767268800.123 + index},
                                                       {"endTime", 1767272400.123 + index}};
    }
    qz::Json credits{
        {"kCreditSoftCurrency", 9261891}, {"kCreditHardCurrency", 512}, {"kCentralBuildingLevel", 7},
        {"kCreditPaintBucket", 17},       {"kAmountReboots", 2},        {"kCreditExperience", 123456}};
    const bool together = state.range(1) != 0;
    // The databases, their rows and the rows' generations are made before the timing.
    for (int warming = 0; warming < 2; ++warming) {
        stores.tableStore.write(clocks, {"buildingClocks1.json"});
        stores.tableStore.write(credits, {"QZCreditsFile.json"});
    }
    double bytes = 0;
    int collections = 0;
    for ([[maybe_unused]] auto iteration : state) {
        clocks["revision"] = ++collections;
        credits["kCreditSoftCurrency"] = 9261891 + collections;
        const double before = bytesWritten();
        const auto start = std::chrono::steady_clock::now();
        {
            std::optional<qz::TableStore::HeldWrites> held;
            if (together) held.emplace(stores.tableStore);
            stores.tableStore.write(clocks, {"buildingClocks1.json"});
            stores.tableStore.write(credits, {"QZCreditsFile.json"});
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        bytes += bytesWritten() - before;
    }
    state.counters["bytes"] = bytes / collections;
}

/// About the size of a full park's layout.
void JsonFileWrite(benchmark::State& state) {
    Stores stores(state);
    stores.timeWrites(stores.jsonFiles, 120);
}

/// One of a full park's clock sets.
void TableStoreWrite(benchmark::State& state) {
    Stores stores(state);
    stores.timeWrites(stores.tableStore, 12);
}

BENCHMARK(JsonFileWrite)
    ->ArgNames({"synced", "writer"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(300)  // a frame's share is short beside the writer's: more would wait long for the disk
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(CollectionWrite)
    ->ArgNames({"synced", "together"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(TableStoreWrite)
    ->ArgNames({"synced", "writer"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(300)  // a frame's share is short beside the writer's: more would wait long for the disk
    ->Unit(benchmark::kMicrosecond);

}  // namespace
