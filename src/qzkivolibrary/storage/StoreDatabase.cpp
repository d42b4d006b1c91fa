#include "qzkivolibrary/storage/StoreDatabase.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <sqlite3.h>
#include <cstdint>
#include <exception>
#include <map>
#include <utility>
#include <vector>

#include "engine/io/FileSystem.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"
#include "qzkivolibrary/storage/TableStore.hpp"
#include "qzkivolibrary/storage/sql/PersistentTable.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

namespace qz {
namespace {

constexpr int kBusyTimeout = 250;

/// A full disk, or one that may not be written.
bool isRefusal(int sqliteCode) {
    return sqliteCode == SQLITE_FULL || sqliteCode == SQLITE_READONLY || sqliteCode == SQLITE_PERM ||
           sqliteCode == SQLITE_CANTOPEN;
}

/// SQLite counts a file of one byte as empty too.
bool isEmptyFile(const std::filesystem::path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    return !error && size <= 1;
}

}  // namespace

StoreDatabase::StoreDatabase(PersistentTable& table, Schema schema, engine::FileSystem& files,
                             ErrorSink& errors)
    : table_(table), schema_(schema), files_(files), errors_(errors) {}

bool StoreDatabase::exists(engine::Directory directory) const {
    return files_.exists(schema_.dbFilename, directory);
}

bool StoreDatabase::use(engine::Directory directory, std::string_view failure,
                        const std::function<void()>& work) {
    Outcome outcome = attempt(directory, failure, work);
    if (outcome == Outcome::Corrupt) {
        if (const auto damagedName = setAside(directory)) {
            rebuild(directory, *damagedName);
            outcome = attempt(directory, failure, work);
        }
    }
    return outcome == Outcome::Done;
}

StoreDatabase::Outcome StoreDatabase::attempt(engine::Directory directory, std::string_view failure,
                                              const std::function<void()>& work) {
    const std::filesystem::path path = files_.pathFor(schema_.dbFilename, directory);
    if (isEmptyFile(path)) {
        errors_.sendErrorHit(fmt::format("{}: database '{}' is empty", table_.name(), path.string()));
        return Outcome::Corrupt;
    }

    std::string_view openingStep = "establish_connection";
    try {
        if (!exists(directory)) create(directory);
        table_.establish_connection(path).setBusyTimeout(kBusyTimeout);
        openingStep = "execute sql_create";
        table_.execute(std::string(schema_.sql_create));
        table_.connection()->checkWholePages();
        if (!checked_.contains(directory)) {
            openingStep = "integrity_check";
            checkIntegrity(*table_.connection());
            checked_.insert(directory);
        }
        openingStep = {};
        work();
        table_.close_connection();
        return Outcome::Done;
    } catch (const std::exception& error) {
        table_.close_connection();
        errors_.sendErrorHit(openingStep.empty() ? fmt::format("{}: {}", failure, error.what())
                                                 : fmt::format("{}: {} to '{}' failed: {}", table_.name(),
                                                               openingStep, path.string(), error.what()));
        const auto* sqlError = dynamic_cast<const SqlError*>(&error);
        const auto* fileError = dynamic_cast<const engine::FileError*>(&error);
        lastFailureRefused_ =
            sqlError ? isRefusal(sqlError->code()) : fileError && refusesWrites(fileError->code());
        if (!sqlError) return Outcome::Failed;
        // Our own statements cannot be wrong: when opening fails on them, the file is at fault.
        const bool damagedHeader = !openingStep.empty() && sqlError->code() == SQLITE_ERROR;
        return sqlError->isCorruption() || damagedHeader ? Outcome::Corrupt : Outcome::Failed;
    }
}

/// SQLite takes an empty file for a new database. Ours gets its name only once it has its table, so that an
/// empty one is known to have been cut short.
void StoreDatabase::create(engine::Directory directory) {
    const std::string draft = fmt::format("{}-new", schema_.dbFilename);
    files_.remove(draft, directory);
    // Left by a database that is gone, a journal would be rolled back into this one.
    files_.remove(fmt::format("{}-journal", schema_.dbFilename), directory);
    SqlConnection(files_.prepare(draft, directory), files_.isDurable()).run(std::string(schema_.sql_create));
    files_.rename(draft, schema_.dbFilename, directory);
}

std::optional<std::string> StoreDatabase::setAside(engine::Directory directory) {
    try {
        if (!setDamagedFileAside(files_, schema_.dbFilename, directory)) return std::nullopt;
        return fmt::format("{}-damaged", schema_.dbFilename);
    } catch (const engine::FileError& error) {
        errors_.sendErrorHit(
            fmt::format("{}: Failed to set the damaged database aside: {}", table_.name(), error.what()));
        return std::nullopt;
    }
}

/// Reads the damaged copy from both ends, so that one bad page loses only the rows on it. The copy itself is
/// never written.
void StoreDatabase::rebuild(engine::Directory directory, const std::string& damagedName) {
    std::map<std::int64_t, SqlRow> rows;  // by rowid, which both reads meet on
    std::string lastFailure;
    try {
        SqlConnection damaged(files_.pathFor(damagedName, directory), false);
        damaged.run("PRAGMA query_only = ON");
        for (const std::string_view order : {"ASC", "DESC"}) {
            try {
                damaged.forEachRow(fmt::format("SELECT rowid AS qzRowId, * FROM `{}` ORDER BY rowid {}",
                                               schema_.tableName, order),
                                   [&](SqlRow row) {
                                       const auto rowId = std::get<std::int64_t>(row.at("qzRowId"));
                                       row.erase("qzRowId");
                                       rows.try_emplace(rowId, std::move(row));
                                   });
            } catch (const SqlError& error) {
                lastFailure = error.what();
            }
        }
    } catch (const SqlError& error) {
        lastFailure = error.what();
    }

    std::size_t kept = 0;
    try {
        create(directory);
        SqlConnection rebuilt(files_.pathFor(schema_.dbFilename, directory), files_.isDurable());
        rebuilt.run("BEGIN");
        for (const auto& [rowId, row] : rows) {
            std::vector<std::string> columns;
            std::vector<SqlValue> values;
            for (const auto& [column, value] : row) {
                columns.push_back(fmt::format("`{}`", column));
                values.push_back(value);
            }
            const std::string marks =
                fmt::format("{}", fmt::join(std::vector<std::string>(columns.size(), "?"), ", "));
            try {
                rebuilt.run(fmt::format("INSERT OR IGNORE INTO `{}` ({}) VALUES ({})", schema_.tableName,
                                        fmt::join(columns, ", "), marks),
                            values);
                kept += static_cast<std::size_t>(rebuilt.changes());
            } catch (const SqlError& error) {
                lastFailure = error.what();  // a row that breaks the table's rules is left in the copy
            }
        }
        rebuilt.run("COMMIT");
    } catch (const std::exception& error) {
        errors_.sendErrorHit(fmt::format("{}: Failed to rebuild the database from '{}': {}", table_.name(),
                                         damagedName, error.what()));
        return;
    }
    errors_.sendErrorHit(fmt::format(
        "{}: The damaged database is kept as '{}'; {} of its rows were read back{}", table_.name(),
        damagedName, kept, lastFailure.empty() ? "" : fmt::format(", the rest failed: {}", lastFailure)));
}

void StoreDatabase::checkIntegrity(SqlConnection& connection) {
    const auto rows = connection.run("PRAGMA integrity_check");
    const auto* verdict = rows.empty() ? nullptr : std::get_if<std::string>(&rows.front().begin()->second);
    if (!verdict || *verdict != "ok") {
        throw SqlError(fmt::format("database disk image is malformed: {}", verdict ? *verdict : "no answer"),
                       SQLITE_CORRUPT);
    }
}

}  // namespace qz
