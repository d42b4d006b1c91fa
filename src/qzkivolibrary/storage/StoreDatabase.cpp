#include "qzkivolibrary/storage/StoreDatabase.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <sqlite3.h>
#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <string_view>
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

/// Anything but a regular file in the database's place: a folder, a pipe, a link.
bool isOddFile(const engine::FileSystem& files, std::string_view name, engine::Directory directory) {
    const auto entry = files.entry(name, directory);
    return entry && !entry->regular;
}

std::uint32_t bigEndianAt(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t index = offset; index < offset + 4; ++index) {
        value = (value << 8U) | static_cast<unsigned char>(bytes[index]);
    }
    return value;
}

/// As the file's header gives it, or 0 when it has none.
std::size_t pageSizeOf(std::string_view database) {
    constexpr std::size_t kOffset = 16;
    if (database.size() < kOffset + 2) return 0;
    const auto size = static_cast<std::size_t>(static_cast<unsigned char>(database[kOffset])) << 8U |
                      static_cast<unsigned char>(database[kOffset + 1]);
    return size == 1 ? 65536 : size;  // 1 stands for the largest
}

/// The page size that a damaged file was written with: its header's, when that fits the file, or else the
/// largest that cuts the file into whole pages of which the second begins as a b-tree page does.
std::size_t inferredPageSize(std::string_view database) {
    const auto fits = [&](std::size_t size) {
        return database.size() % size == 0 && database.size() >= 2 * size;
    };
    const std::size_t stated = pageSizeOf(database);
    if (stated >= 512 && (stated & (stated - 1)) == 0 && fits(stated)) return stated;
    for (std::size_t size = 65536; size >= 512; size /= 2) {
        const auto kind = fits(size) ? static_cast<unsigned char>(database[size]) : 0;
        if (kind == 0x02 || kind == 0x05 || kind == 0x0A || kind == 0x0D) return size;
    }
    return 0;
}

void putBigEndian(std::string& bytes, std::size_t offset, std::uint32_t value, std::size_t width = 4) {
    for (std::size_t index = 0; index < width; ++index) {
        bytes[offset + width - 1 - index] = static_cast<char>(value & 0xFFU);
        value >>= 8U;
    }
}

/// A copy of a damaged database whose header SQLite reads, whatever bit of it was spoilt: the header is
/// written as SQLite writes it for the store's databases, keeping the counters, and the first page, which
/// holds the description of the tables, is left as an empty one for the salvage to describe the table anew.
std::string withSoundHeader(std::string bytes) {
    const std::size_t pageSize = inferredPageSize(bytes);
    if (pageSize == 0) return bytes;
    constexpr std::string_view kMagic{"SQLite format 3\0", 16};
    std::ranges::copy(kMagic, bytes.begin());
    putBigEndian(bytes, 16, pageSize == 65536 ? 1 : static_cast<std::uint32_t>(pageSize), 2);
    for (const auto& [offset, value] : {std::pair{18, 1}, {19, 1}, {20, 0}, {21, 64}, {22, 32}, {23, 32}})
        bytes[static_cast<std::size_t>(offset)] = static_cast<char>(value);
    putBigEndian(bytes, 28, static_cast<std::uint32_t>(bytes.size() / pageSize));  // the pages
    putBigEndian(bytes, 32, 0);                                                    // no free list
    putBigEndian(bytes, 36, 0);
    if (const std::uint32_t format = bigEndianAt(bytes, 44); format < 1 || format > 4)
        putBigEndian(bytes, 44, 4);
    putBigEndian(bytes, 52, 0);  // no vacuuming
    putBigEndian(bytes, 56, 1);  // its text is UTF-8: another encoding that it names would misread every row
    putBigEndian(bytes, 64, 0);
    std::fill(bytes.begin() + 72, bytes.begin() + 92, '\0');
    putBigEndian(bytes, 92, bigEndianAt(bytes, 24));  // so that the count of pages is believed
    // An empty leaf of the description table.
    bytes[100] = 0x0D;
    putBigEndian(bytes, 101, 0, 2);
    putBigEndian(bytes, 103, 0, 2);
    putBigEndian(bytes, 105, pageSize == 65536 ? 0 : static_cast<std::uint32_t>(pageSize), 2);
    bytes[107] = 0;
    return bytes;
}

std::size_t twoBytesAt(std::string_view bytes, std::size_t offset) {
    return static_cast<std::size_t>(static_cast<unsigned char>(bytes[offset])) << 8U |
           static_cast<unsigned char>(bytes[offset + 1]);
}

/// A copy in which `page`, tried as the table's first page, has a header that SQLite reads: a kind of page
/// that a flipped bit spoilt is put back to the nearest kind, and a count of cells that the page cannot hold
/// is counted again from the places of its cells.
std::string withSoundPageHeader(std::string bytes, std::size_t page, std::size_t pageSize) {
    const std::size_t start = (page - 1) * pageSize;
    if (start + pageSize > bytes.size()) return bytes;
    constexpr std::array<unsigned char, 4> kKinds{0x02, 0x05, 0x0A, 0x0D};
    const auto stated = static_cast<unsigned char>(bytes[start]);
    if (std::ranges::find(kKinds, stated) == kKinds.end()) {
        const auto distance = [&](unsigned char kind) {
            return std::popcount(static_cast<unsigned>(kind ^ stated));
        };
        bytes[start] = static_cast<char>(std::ranges::min(kKinds, {}, distance));
    }
    const auto kind = static_cast<unsigned char>(bytes[start]);
    const std::size_t header =
        kind == 0x02 || kind == 0x05 ? 12 : 8;  // interior pages name a rightmost child
    const auto fits = [&](std::size_t cells) { return header + 2 * cells <= pageSize; };
    const auto isCell = [&](std::size_t index) {
        const std::size_t at = twoBytesAt(bytes, start + header + 2 * index);
        return at >= header + 2 * (index + 1) && at < pageSize;
    };
    const std::size_t count = twoBytesAt(bytes, start + 3);
    bool plausible = fits(count);
    for (std::size_t index = 0; plausible && index < count; ++index) plausible = isCell(index);
    if (plausible) return bytes;
    std::size_t cells = 0;
    while (fits(cells + 1) && isCell(cells)) ++cells;
    putBigEndian(bytes, start + 3, static_cast<std::uint32_t>(cells), 2);
    return bytes;
}

/// SQLite counts a file of one byte as empty too.
bool isEmptyFile(const engine::FileSystem& files, std::string_view name, engine::Directory directory) {
    const auto entry = files.entry(name, directory);
    return entry && entry->regular && entry->size <= 1;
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
            rebuilt_.insert(directory);
            outcome = attempt(directory, failure, work);
        }
    }
    return outcome == Outcome::Done;
}

StoreDatabase::Outcome StoreDatabase::attempt(engine::Directory directory, std::string_view failure,
                                              const std::function<void()>& work) {
    // Each use opens its connections after this, and SQLite may write as it opens one (it rolls a hot
    // journal back): in a folder that is not the application's, nothing is opened.
    std::filesystem::path path;
    try {
        path = files_.pathToChange(schema_.dbFilename, directory);
    } catch (const engine::FileError& error) {
        errors_.sendErrorHit(fmt::format("{}: {}", failure, error.what()));
        lastFailureRefused_ = refusesWrites(error.code());
        return Outcome::Failed;
    }
    // Opened through the folder's handle, and named as the player knows it.
    const std::filesystem::path shown = files_.shownPath(schema_.dbFilename, directory);
    if (isEmptyFile(files_, schema_.dbFilename, directory)) {
        errors_.sendErrorHit(fmt::format("{}: database '{}' is empty", table_.name(), shown.string()));
        return Outcome::Corrupt;
    }
    if (isOddFile(files_, schema_.dbFilename, directory)) {
        errors_.sendErrorHit(fmt::format("{}: database '{}' is not a file", table_.name(), shown.string()));
        return Outcome::Corrupt;
    }
    if (!checked_.contains(directory)) setAsideOddJournal(directory);
    setAsideWriteAheadLog(directory);

    std::string_view openingStep = "establish_connection";
    try {
        if (!exists(directory)) create(directory);
        table_.establish_connection(path).setBusyTimeout(kBusyTimeout);
        // A file that is not the store's own is found before anything is made in it.
        if (!checked_.contains(directory)) {
            openingStep = "integrity_check";
            checkIntegrity(*table_.connection());
            checkSchema(*table_.connection());
            checked_.insert(directory);
        }
        openingStep = "execute sql_create";
        table_.execute(std::string(schema_.sql_create));
        table_.connection()->checkWholePages();
        openingStep = {};
        work();
        table_.close_connection();
        return Outcome::Done;
    } catch (const std::exception& error) {
        table_.close_connection();
        errors_.sendErrorHit(openingStep.empty() ? fmt::format("{}: {}", failure, error.what())
                                                 : fmt::format("{}: {} to '{}' failed: {}", table_.name(),
                                                               openingStep, shown.string(), error.what()));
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
    if (isOddFile(files_, damagedName, directory)) {
        lastFailure = "not a file";  // and never opened, as a pipe could block
    } else
        try {
            SqlConnection damaged(files_.pathFor(damagedName, directory), false);
            damaged.run("PRAGMA query_only = ON");
            // Columns whose names are damaged would not fit the new table: such a file is read without its
            // description.
            checkSchema(damaged);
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
    if (rows.empty() && !lastFailure.empty()) readWithoutSchema(directory, damagedName, rows);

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

void StoreDatabase::readWithoutSchema(engine::Directory directory, const std::string& damagedName,
                                      std::map<std::int64_t, SqlRow>& rows) {
    const std::string scratch = fmt::format("{}-salvage", schema_.dbFilename);
    const std::filesystem::path scratchPath = files_.pathFor(scratch, directory);
    const auto readRoot = [&](std::int64_t root) {
        std::map<std::int64_t, SqlRow> found;
        try {
            {
                // Durable, as turning syncing off would read the schema before it may be written.
                SqlConnection copy(scratchPath, true);
                copy.run("PRAGMA writable_schema = ON");
                copy.run("DELETE FROM sqlite_master");
                copy.run("INSERT INTO sqlite_master VALUES ('table', ?, ?, ?, ?)",
                         {std::string(schema_.tableName), std::string(schema_.tableName), root,
                          std::string(schema_.sql_bare)});
            }
            SqlConnection copy(scratchPath, true);
            copy.forEachRow(fmt::format("SELECT rowid AS qzRowId, * FROM `{}`", schema_.tableName),
                            [&](SqlRow row) {
                                const auto rowId = std::get<std::int64_t>(row.at("qzRowId"));
                                row.erase("qzRowId");
                                found.try_emplace(rowId, std::move(row));
                            });
        } catch (const SqlError&) {  // NOLINT(bugprone-empty-catch)
            // Not the table's first page, or a page past saving: what it gave so far is kept.
        }
        return found;
    };
    try {
        const std::string bytes = withSoundHeader(files_.read(damagedName, directory));
        const std::size_t pageSize = pageSizeOf(bytes);
        const auto pages = static_cast<std::int64_t>(pageSize == 0 ? 0 : bytes.size() / pageSize);
        // The table's first page is the one from which the most rows can be read.
        for (std::int64_t root = 2; root <= pages; ++root) {
            files_.write(scratch, directory,
                         withSoundPageHeader(bytes, static_cast<std::size_t>(root), pageSize));
            if (auto found = readRoot(root); found.size() > rows.size()) rows = std::move(found);
        }
    } catch (const std::exception& error) {
        errors_.sendErrorHit(fmt::format("{}: Failed to read '{}' without its schema: {}", table_.name(),
                                         damagedName, error.what()));
    }
    try {
        files_.remove(scratch, directory);
    } catch (const engine::FileError&) {  // NOLINT(bugprone-empty-catch)
        // Only ever read, and written over by the next salvage.
    }
}

void StoreDatabase::setAsideWriteAheadLog(engine::Directory directory) {
    // The store's databases keep a rollback journal, never a log: one that is there was left by another
    // program, and SQLite would take its pages for the database's.
    const std::string logName = fmt::format("{}-wal", schema_.dbFilename);
    if (!files_.exists(logName, directory)) return;
    try {
        setDamagedFileAside(files_, logName, directory);
        files_.remove(fmt::format("{}-shm", schema_.dbFilename), directory);
        errors_.sendErrorHit(fmt::format("{}: '{}' is not the log of '{}', and is kept as '{}-damaged'",
                                         table_.name(), logName, schema_.dbFilename, logName));
    } catch (const engine::FileError& error) {
        errors_.sendErrorHit(
            fmt::format("{}: Failed to set '{}' aside: {}", table_.name(), logName, error.what()));
    }
}

void StoreDatabase::setAsideOddJournal(engine::Directory directory) {
    // SQLite rolls a hot journal back as it finds it, and what that leaves is checked as any file is. Only
    // one that is no file would hold it up.
    const std::string journalName = fmt::format("{}-journal", schema_.dbFilename);
    if (!files_.exists(journalName, directory)) return;
    try {
        std::ignore = files_.readIfPresent(journalName, directory);
        return;
    } catch (const engine::FileError& error) {
        const int code = error.code();
        if (code != EISDIR && code != ENODEV && code != ENOLINK && code != EXDEV) return;
    }
    try {
        setDamagedFileAside(files_, journalName, directory);
        errors_.sendErrorHit(fmt::format("{}: The journal of '{}' is not a file, and is kept as '{}-damaged'",
                                         table_.name(), schema_.dbFilename, journalName));
    } catch (const engine::FileError& error) {
        errors_.sendErrorHit(fmt::format("{}: Failed to set the journal of '{}' aside: {}", table_.name(),
                                         schema_.dbFilename, error.what()));
    }
}

void StoreDatabase::checkSchema(SqlConnection& connection) const {
    std::string expected(schema_.sql_create);
    if (const auto clause = expected.find("IF NOT EXISTS "); clause != std::string::npos)
        expected.erase(clause, 14);
    const auto rows = connection.run("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?",
                                     {std::string(schema_.tableName)});
    const auto* stored = rows.empty() ? nullptr : std::get_if<std::string>(&rows.front().begin()->second);
    if (!stored || *stored != expected) {
        throw SqlError(fmt::format("database disk image is malformed: the table is not as it was made"),
                       SQLITE_CORRUPT);
    }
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
