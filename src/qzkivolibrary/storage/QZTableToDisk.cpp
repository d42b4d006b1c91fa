/*
 * Routes each table to a back end by a metadata row that holds the path of the one that last wrote
 * the file. A read asks that back end, then the table database if the metadata gives no usable
 * answer, then the fallbacks in order. A write records the primary's path first and then hands the
 * table to the primary, and `recorded_` remembers which files need no further metadata write.
 * Damage and failures noted by a back end are passed on as this store's own.
 */
#include "qzkivolibrary/storage/QZTableToDisk.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/core/ErrorSink.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"

namespace qz {
namespace {

constexpr StoreDatabase::Schema kMetadataSchema{
    .dbFilename = "QZTableToDiskMetadata.db",
    .tableName = "qztabletodiskmetadata",
    .sql_create =
        "CREATE TABLE IF NOT EXISTS `qztabletodiskmetadata` (`id` INTEGER PRIMARY KEY AUTOINCREMENT, "
        "`filename` TEXT NOT NULL UNIQUE, `usedModulePath` TEXT NOT NULL)",
    .sql_bare =
        "CREATE TABLE `qztabletodiskmetadata` (`id` INTEGER PRIMARY KEY, `filename` TEXT, `usedModulePath` "
        "TEXT)",
};

}  // namespace

// The initialisers depend on the order of the members: `backEndAt` hands out pointers to
// `tableDatabase_` and `jsonFiles_`, so these and `primaryPath_` must be declared before
// `primary_`. `this->errors()` is the base's sink, which the parameter of the same name hides.
QZTableToDisk::QZTableToDisk(QZTableToFile& jsonFiles, QZDB& db, const engine::Clock& clock,
                             ErrorSink& errors, const QZTableToDiskConfig& config, SaveWriter* writer)
    : TableStore("QZTableToDisk", errors, writer),
      jsonFiles_(jsonFiles),
      tableDatabase_(db, clock, this->errors()),
      metadata_(db, "QZTableToDiskMetadata"),
      metadataDatabase_(metadata_, kMetadataSchema, db.files(), this->errors()),
      primaryPath_(config.primary),
      primary_(backEndAt(primaryPath_)) {
    check(primary_, "QZTableToDisk: invalid primary module");
    // An unknown fallback path is skipped, whereas an unknown primary has just been refused.
    for (const std::string& path : config.fallback) {
        if (TableStore* fallback = backEndAt(path)) fallbacks_.push_back(fallback);
    }
    // These names must match the columns of `kMetadataSchema`.
    metadata_.has_p("filename", &Metadata::filename);
    metadata_.has_p("usedModulePath", &Metadata::usedModulePath);
}

// Once the base's destructor runs, the members and overrides that a write needs are already gone.
QZTableToDisk::~QZTableToDisk() {
    settleWrites();  // while the writes can still reach this store
}

std::optional<Json> QZTableToDisk::readTable(const Location& location) {
    const auto modulePath = lastUsedModulePath(location);
    if (modulePath) {
        if (auto table = readWithSavedModule(location, *modulePath)) return table;
    }
    // Lost or garbled metadata must not hide a good row.
    const bool metadataKnowsNothing = !modulePath || !backEndAt(*modulePath);
    // The table database is tried directly only when it is the primary. The check for the database
    // comes first, so a directory without one goes straight to the fallbacks.
    if (metadataKnowsNothing && primary_ == &tableDatabase_ &&
        tableDatabase_.hasDatabase(location.directory)) {
        if (auto table = readFrom(tableDatabase_, location)) return table;
    }
    // What a fallback returns is not copied over. The file moves to the primary with its next
    // write.
    for (TableStore* fallback : fallbacks_) {
        if (auto table = readFrom(*fallback, location)) return table;
    }
    return std::nullopt;
}

std::optional<Json> QZTableToDisk::readFrom(TableStore& backEnd, const Location& location) {
    bool damaged = false;
    Soundness soundness = Soundness::Unrecorded;
    auto table = backEnd.readNoting(location, damaged, soundness);
    // Noted even if a table came back, since a damaged one may still decode. When several back
    // ends are asked, the notes of each are passed on.
    if (damaged) noteDamagedRead();
    noteSoundness(soundness);
    return table;
}

// Unlike `readTable`, this asks a single back end: the one in the metadata, or the primary if that
// is missing or unknown.
std::optional<Json> QZTableToDisk::readGeneration(const Location& location, double& savedAt) {
    const auto modulePath = lastUsedModulePath(location);
    TableStore* backEnd = modulePath ? backEndAt(*modulePath) : nullptr;
    return (backEnd ? backEnd : primary_)->readGeneration(location, savedAt);
}

void QZTableToDisk::writeTable(const Json& table, const Location& location) {
    checkWritable(location);
    // This must come before the write. If a kill falls between the two, the metadata names a
    // primary without the table, and a read goes on to the fallbacks. In the reverse order, the
    // metadata could still name the old back end, and a read would return its older table.
    recordPrimary(location);
    primary_->write(table, location);
    if (primary_->failure_) noteFailedWrite(*primary_->failure_ == WriteOutcome::Refused);
}

bool QZTableToDisk::writeTogether(const std::vector<TableWrite>& tables) {
    if (primary_ != &tableDatabase_) return false;  // only a database writes several tables in one step
    for (const TableWrite& write : tables) {
        checkWritable(write.location);
        // If the back end then declines because the directories differ, these records still hold
        // for the single writes that follow.
        recordPrimary(write.location);
    }
    // The call goes through the base because `QZTableToDB` declares its override private. The
    // outcome is cleared first, so that a failure left by an earlier write is not taken for this
    // one's.
    TableStore& rows = tableDatabase_;
    rows.failure_.reset();
    if (!rows.writeTogether(tables)) return false;
    if (rows.failure_) noteFailedWrite(*rows.failure_ == WriteOutcome::Refused);
    return true;
}

void QZTableToDisk::keepBeforeNextWrite(const Location& location) {
    primary_->keepBeforeNextWrite(location);  // no other back end is ever written
}

// The metadata stays as it is, so a later read still asks the back end it names before the
// fallbacks.
void QZTableToDisk::setAsideNow(const Location& location) {
    primary_->setAsideNow(location);
}

// The path may come from the configuration or from a stored row, so callers must be ready for
// null.
TableStore* QZTableToDisk::backEndAt(std::string_view modulePath) {
    if (modulePath == QZTableToDB::kPath) return &tableDatabase_;
    if (modulePath == QZTableToFile::kPath) return &jsonFiles_;
    return nullptr;
}

std::optional<std::string> QZTableToDisk::lastUsedModulePath(const Location& location) {
    // Resources has a fixed answer and no metadata lookup.
    if (location.directory == engine::Directory::Resources) return std::string(QZTableToFile::kPath);
    // A directory that has never been written holds nothing to read: its database is made by the first
    // write, on the writer's thread, rather than by a read on the frame's.
    if (!metadataDatabase_.exists(location.directory)) {
        // If the metadata database is gone, its rows are gone too, so the next write has to record
        // the file again.
        recorded_.erase(location);
        return std::nullopt;
    }
    std::optional<Metadata> row;
    metadataDatabase_.use(location.directory,
                          fmt::format("QZTableToDiskMetadata: Failed to read '{}'", location.fileName),
                          [&] { row = metadata_.findFirstBy("filename", location.fileName); });
    auto modulePath = row ? row->usedModulePath : std::nullopt;
    // An empty path also differs from the primary's, so a missing row or a failed lookup makes the
    // next write check the metadata again.
    if (modulePath != primaryPath_) recorded_.erase(location);
    return modulePath;
}

std::optional<Json> QZTableToDisk::readWithSavedModule(const Location& location,
                                                       std::string_view modulePath) {
    TableStore* backEnd = backEndAt(modulePath);
    // Returning nothing lets `readTable` go on to the table database and the fallbacks.
    if (!backEnd) {
        errors().sendErrorHit(
            fmt::format("QZTableToDiskMetadata: Invalid module for '{}': {}", location.fileName, modulePath));
        return std::nullopt;
    }
    auto table = readFrom(*backEnd, location);
    // The database that the metadata names is gone, with every generation in it: the save was lost.
    if (!table && backEnd == &tableDatabase_ && !tableDatabase_.hasDatabase(location.directory))
        noteDamagedRead();
    // The metadata is recorded before the table is written. A table that was never written, because that
    // write failed (which was reported then) or was cut short, is missing rather than unreadable.
    const auto holds = [&] {
        // `backEndAt` knows just two back ends, so whatever is not the table database is
        // `jsonFiles_`.
        return backEnd == &tableDatabase_ ? tableDatabase_.holds(location) : jsonFiles_.holds(location);
    };
    if (!table && holds()) {
        errors().sendErrorHit(fmt::format("QZTableToDisk: read for '{}' failed with saved module '{}'",
                                          location.fileName, modulePath));
    }
    return table;
}

// The first write of a file opens the metadata database; later ones return at once until a read
// finds that the row no longer names the primary, or `forgetWritten` clears the set.
void QZTableToDisk::recordPrimary(const Location& location) {
    if (recorded_.contains(location)) return;
    const auto failure = fmt::format("QZTableToDiskMetadata: Failed to write to '{}'", location.fileName);
    const bool recorded = metadataDatabase_.use(location.directory, failure, [&] {
        Metadata row =
            metadata_.findFirstBy("filename", location.fileName).value_or(Metadata{{}, location.fileName});
        if (row.usedModulePath != primaryPath_) {
            row.usedModulePath = primaryPath_;
            metadata_.save(row);
        }
        // Inserted after the save, so that a save which throws leaves the file unrecorded and the
        // next write tries again.
        recorded_.insert(location);
    });
    // The failure is noted but does not stop the caller, which still writes the table.
    if (!recorded) noteFailedWrite(metadataDatabase_.lastFailureWasRefusal());
}

}  // namespace qz
