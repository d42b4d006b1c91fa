#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/QZTableToDisk.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace {

/// The stores on a scratch folder of the temporary directory. A failed write fails the benchmark.
class Stores final : qz::ErrorSink {
public:
    explicit Stores(benchmark::State& state)
        : files({.documents =
                     std::filesystem::temp_directory_path() / fmt::format("taffyton-bench-{}", getpid()),
                 .durable = state.range(0) != 0}),
          state_(state) {}

    ~Stores() override {
        std::error_code ignored;
        std::filesystem::remove_all(files.root(engine::Directory::Documents), ignored);
    }

    /// Times writes of a table that differs each time, and has `records` small records.
    void timeWrites(qz::TableStore& store, int records) {
        qz::Json table;
        for (int index = 0; index < records; ++index) {
            table[fmt::format("productive-{}", index)] = {{"startTime", 1767268800.123 + index},
                                                          {"endTime", 1767272400.123 + index}};
        }
        int revision = 0;
        for ([[maybe_unused]] auto iteration : state_) {
            table["revision"] = ++revision;
            store.write(table, {"bench.json"});
        }
    }

    engine::FileSystem files;
    qz::QZTableToFile jsonFiles{files, *this};
    qz::QZDB db{files};
    qz::QZTableToDisk tableStore{jsonFiles, db, *this, {}};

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

BENCHMARK(JsonFileWrite)->ArgName("synced")->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(TableStoreWrite)->ArgName("synced")->DenseRange(0, 1)->UseRealTime()->Unit(benchmark::kMicrosecond);

}  // namespace
