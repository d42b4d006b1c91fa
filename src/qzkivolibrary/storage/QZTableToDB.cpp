#include "qzkivolibrary/storage/QZTableToDB.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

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
};

}  // namespace

QZTableToDB::QZTableToDB(QZDB& db, ErrorSink& errors)
    : TableStore("QZTableToDB", errors),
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
    }
    if (!row || !row->content) return std::nullopt;
    auto table = decode(*row->content, location.fileName);
    if (!table) keepBeforeNextWrite(location);
    return table;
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
            Row row = findRow(location.fileName).value_or(Row{{}, location.fileName});
            if (row.existsInDatabase && damaged_.contains(location)) copyToDamagedRow(row);
            damaged_.erase(location);

            std::string text = encodeJson(table);
            if (row.content == text) return;
            row.content = std::move(text);
            rows_.save(row);
        });
    if (!done) noteFailedWrite(database_.lastFailureWasRefusal());
}

void QZTableToDB::keepBeforeNextWrite(const Location& location) {
    damaged_.insert(location);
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
