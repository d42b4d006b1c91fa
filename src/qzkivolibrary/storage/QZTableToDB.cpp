#include "qzkivolibrary/storage/QZTableToDB.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/time/Clock.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace qz {
namespace {

constexpr StoreDatabase::Schema kSchema{
    .dbFilename = "tables.db",
    .tableName = "tabletodb",
    .sql_create =
        "CREATE TABLE IF NOT EXISTS `tabletodb` "
        "(`id` INTEGER PRIMARY KEY, `file` CHAR UNIQUE NOT NULL, `content` CHAR)",
    .sql_bare = "CREATE TABLE `tabletodb` (`id` INTEGER PRIMARY KEY, `file` CHAR, `content` CHAR)",
};

std::string generationOf(const std::string& fileName) {
    return fileName + "-previous";
}

}  // namespace

QZTableToDB::QZTableToDB(QZDB& db, const engine::Clock& clock, ErrorSink& errors)
    : TableStore("QZTableToDB", errors),
      clock_(clock),
      rows_(db, "TableToDB"),
      database_(rows_, kSchema, db.files(), errors) {
    rows_.has_p("file", &Row::file);
    rows_.has_p("content", &Row::content);
}

std::optional<Json> QZTableToDB::readTable(const Location& location) {
    if (!hasDatabase(location.directory)) return std::nullopt;  // made by the first write
    std::optional<Row> row;
    const auto failure = fmt::format("QZTableToDB: Error searching for file '{}'", location.fileName);
    if (!database_.use(location.directory, failure, [&] { row = findRow(location.fileName); })) {
        keepBeforeNextWrite(location);
        noteDamagedRead();
    }
    if (!row && database_.wasRebuilt(location.directory)) noteDamagedRead();
    // A row that is gone while its generation is there was deleted, not never written.
    if (!row && hasGenerationRow(location)) noteDamagedRead();
    if (!row || !row->content) return std::nullopt;
    auto table = decode(*row->content, location.fileName);
    if (!table) {
        keepBeforeNextWrite(location);
        noteDamagedRead();
    }
    return table;
}

std::optional<Json> QZTableToDB::readGeneration(const Location& location, double& savedAt) {
    if (!hasDatabase(location.directory)) return std::nullopt;
    std::optional<Row> row;
    const auto failure =
        fmt::format("QZTableToDB: Error searching for file '{}'", generationOf(location.fileName));
    database_.use(location.directory, failure, [&] { row = findRow(generationOf(location.fileName)); });
    const auto kept = row && row->content ? tryDecodeJson(*row->content) : std::nullopt;
    const Json* table = kept ? findField(*kept, "table") : nullptr;
    if (!table) return std::nullopt;
    savedAt = fieldOr(*kept, "savedAt", 0.0);
    return *table;
}

bool QZTableToDB::holds(const Location& location) {
    if (!hasDatabase(location.directory)) return false;
    bool found = true;
    database_.use(location.directory,
                  fmt::format("QZTableToDB: Error searching for file '{}'", location.fileName),
                  [&] { found = findRow(location.fileName).has_value(); });
    return found;
}

void QZTableToDB::writeTable(const Json& table, const Location& location) {
    checkWritable(location);
    const bool done = database_.use(
        location.directory, fmt::format("QZTableToDB: Failed to write to '{}'", location.fileName), [&] {
            std::string text = encodeJson(table);
            Row row = findRow(location.fileName).value_or(Row{{}, location.fileName});
            if (row.content == text) return;
            // One transaction, so that the save and its generation reach the disk together.
            rows_.execute("BEGIN");
            saveRow(std::move(row), std::move(text), location);
            rows_.execute("COMMIT");
            damaged_.erase(location);
        });
    if (!done) noteFailedWrite(database_.lastFailureWasRefusal());
}

bool QZTableToDB::writeTogether(const std::vector<TableWrite>& tables) {
    const engine::Directory directory = tables.front().location.directory;
    const auto inDirectory = [&](const TableWrite& write) { return write.location.directory == directory; };
    if (!std::ranges::all_of(tables, inDirectory)) return false;  // they are in different databases
    std::vector<std::string> names;
    for (const auto& [location, table] : tables) {
        checkWritable(location);
        names.push_back(location.fileName);
    }
    const auto failure = fmt::format("QZTableToDB: Failed to write to '{}'", fmt::join(names, "', '"));
    const bool done = database_.use(directory, failure, [&] {
        rows_.execute("BEGIN");
        for (const auto& [location, table] : tables) {
            std::string text = encodeJson(*table);
            Row row = findRow(location.fileName).value_or(Row{{}, location.fileName});
            if (row.content != text) saveRow(std::move(row), std::move(text), location);
        }
        rows_.execute("COMMIT");
        for (const TableWrite& write : tables) damaged_.erase(write.location);
    });
    if (!done) noteFailedWrite(database_.lastFailureWasRefusal());
    return true;
}

void QZTableToDB::saveRow(Row row, std::string text, const Location& location) {
    if (row.existsInDatabase && damaged_.contains(location)) {
        copyToDamagedRow(row);
    } else if (row.content && tryDecodeJson(*row.content)) {
        Row generation =
            findRow(generationOf(location.fileName)).value_or(Row{{}, generationOf(location.fileName)});
        // Read on the writer's thread: the engine's wall source must answer there too, as the system's does.
        generation.content = fmt::format(R"({{"savedAt":{},"table":{}}})",
                                         encodeJson(jsonNumber(clock_.wallTime())), *row.content);
        rows_.save(generation);
    }
    row.content = std::move(text);
    rows_.save(row);
}

void QZTableToDB::keepBeforeNextWrite(const Location& location) {
    damaged_.insert(location);
}

bool QZTableToDB::hasGenerationRow(const Location& location) {
    bool found = false;
    database_.use(location.directory,
                  fmt::format("QZTableToDB: Error searching for file '{}'", generationOf(location.fileName)),
                  [&] { found = findRow(generationOf(location.fileName)).has_value(); });
    return found;
}

void QZTableToDB::setAsideNow(const Location& location) {
    if (!hasDatabase(location.directory)) return;
    const bool done = database_.use(
        location.directory, fmt::format("QZTableToDB: Failed to set '{}' aside", location.fileName), [&] {
            rows_.execute("BEGIN");
            for (const std::string& name : {location.fileName, generationOf(location.fileName)}) {
                if (auto row = findRow(name)) {
                    copyToDamagedRow(*row);
                    rows_.remove(*row);
                }
            }
            rows_.execute("COMMIT");
        });
    if (done) damaged_.erase(location);
}

std::optional<QZTableToDB::Row> QZTableToDB::findRow(const std::string& fileName) {
    return rows_.findFirstBy("file", fileName);
}

void QZTableToDB::copyToDamagedRow(const Row& row) {
    const auto isTaken = [&](const std::string& name) { return findRow(name).has_value(); };
    const auto rename = [&](const std::string& from, const std::string& to) {
        Row earlier = findRow(from).value();
        earlier.file = to;
        rows_.save(earlier);
    };
    rows_.create(Row{{}, freeDamagedName(*row.file, isTaken, rename), row.content});
}

}  // namespace qz
