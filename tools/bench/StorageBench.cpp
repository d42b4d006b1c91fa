#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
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
    explicit Stores(benchmark::State& state)
        : engine({.files = {.documents = std::filesystem::temp_directory_path() /
                                         fmt::format("taffyton-bench-{}", getpid()),
                            .durable = state.range(0) != 0}}),
          writer(state.range(1) != 0
                     ? std::make_unique<qz::SaveWriter>(engine, static_cast<qz::ErrorSink&>(*this))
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
    qz::QZTableToDisk tableStore{jsonFiles, db, *this, {}, writer.get()};

private:
    void onErrorHit(std::string_view description, std::string_view /*traceback*/) override {
        state_.SkipWithError(std::string(description).c_str());
    }
    void onSafeCallError(std::string_view message, std::string_view traceback) override {
        onErrorHit(message, traceback);
    }

    benchmark::State& state_;
};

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
BENCHMARK(TableStoreWrite)
    ->ArgNames({"synced", "writer"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->UseManualTime()
    ->Iterations(300)  // a frame's share is short beside the writer's: more would wait long for the disk
    ->Unit(benchmark::kMicrosecond);

}  // namespace
