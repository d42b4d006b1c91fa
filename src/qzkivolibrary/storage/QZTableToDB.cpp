/*
 * Moves tables between JSON text and rows that share one SQL table: the save, its generation and
 * its digests. A read fetches the save and its digests within one `use`, compares them, decodes
 * the text and marks a row that fails in `damaged_`. A write first compares the new text with the
 * stored row. If something must change, it opens a transaction in which `saveRow` turns the old
 * row into the generation or, when it is marked or no longer matches its digest, into a damaged
 * copy. The helpers that take a row or a file name run inside a `database_.use` callback.
 */
#include "qzkivolibrary/storage/QZTableToDB.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/time/Clock.hpp"
#include "qzkivolibrary/storage/DamagedCopies.hpp"
#include "qzkivolibrary/storage/Digests.hpp"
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

// The suffixed names live in the same `file` column as the saves, so a table's own file name must
// not end in one of the suffixes.
std::string generationOf(const std::string& fileName) {
    return fileName + "-previous";
}

std::string digestsOf(const std::string& fileName) {
    return fileName + "-digest";
}

// The first match is the right one: only the number of `savedAt` stands before it, and a "table"
// key inside the table itself comes later.
constexpr std::string_view kTableField = R"(,"table":)";

/// The text of the table that a generation's row holds, as the row it replaced held it.
std::optional<std::string_view> tableTextOf(std::string_view generation) {
    // In `{"savedAt":5.0,"table":{"a":1}}`, 31 characters long, the field is found at 14 and the
    // text starts at 23. 31 - 1 - 23 leaves 7 characters, `{"a":1}`, without the closing brace of
    // the generation. The result is a view into the argument, which must outlive it.
    const auto field = generation.find(kTableField);
    if (field == std::string_view::npos || !generation.ends_with('}')) return std::nullopt;
    const auto start = field + kTableField.size();
    return generation.substr(start, generation.size() - 1 - start);
}

}  // namespace

QZTableToDB::QZTableToDB(QZDB& db, const engine::Clock& clock, ErrorSink& errors)
    : TableStore("QZTableToDB", errors),
      clock_(clock),
      rows_(db, "TableToDB"),
      database_(rows_, kSchema, db.files(), errors) {
    // These names must match the columns of `kSchema`.
    rows_.has_p("file", &Row::file);
    rows_.has_p("content", &Row::content);
}

std::optional<Json> QZTableToDB::readTable(const Location& location) {
    if (!hasDatabase(location.directory)) return std::nullopt;  // made by the first write
    std::optional<Row> row;
    Digests digests;
    const auto failure = fmt::format("QZTableToDB: Error searching for file '{}'", location.fileName);
    // If the search fails, an existing row may still be there unseen, so the file is marked and
    // the next write copies that row before overwriting it.
    if (!database_.use(location.directory, failure, [&] {
            row = findRow(location.fileName);
            digests = recordedDigests(location.fileName);
        })) {
        keepBeforeNextWrite(location);
        noteDamagedRead();
    }
    // In a rebuilt database, a missing row does not show that the file was never written, so it
    // counts as a loss.
    if (!row && database_.wasRebuilt(location.directory)) noteDamagedRead();
    // A row that is gone while its generation is there, or that the record says was written, was deleted,
    // not never written.
    if (!row && (digests.save || hasGenerationRow(location))) noteDamagedRead();
    if (!row || !row->content) return std::nullopt;
    // A mismatch does not end the read. Text that still decodes is returned, together with the
    // note that it is damaged. Without a recorded digest no soundness is noted, and decoding is
    // the only test.
    if (digests.save) {
        const Soundness soundness =
            digestOf(*row->content) == *digests.save ? Soundness::Sound : Soundness::Damaged;
        if (soundness == Soundness::Damaged) keepBeforeNextWrite(location);
        noteSoundness(soundness);
    }
    auto table = decode(*row->content, location.fileName);
    if (!table) {
        keepBeforeNextWrite(location);
        noteDamagedRead();
    }
    return table;
}

// Sets `savedAt` only when it returns a table. A search that finds nothing and one that fails
// before finding the row both give no generation, without noting damage.
std::optional<Json> QZTableToDB::readGeneration(const Location& location, double& savedAt) {
    if (!hasDatabase(location.directory)) return std::nullopt;
    std::optional<Row> row;
    Digests digests;
    const auto failure =
        fmt::format("QZTableToDB: Error searching for file '{}'", generationOf(location.fileName));
    database_.use(location.directory, failure, [&] {
        row = findRow(generationOf(location.fileName));
        digests = recordedDigests(location.fileName);
    });
    // The digest covers the inner table text, not the whole row, because it was taken from the
    // save before that was wrapped. A generation without a recorded digest is accepted if it
    // decodes.
    if (row && row->content && digests.generation) {
        const auto text = tableTextOf(*row->content);
        if (!text || digestOf(*text) != *digests.generation) return std::nullopt;
    }
    const auto kept = row && row->content ? tryDecodeJson(*row->content) : std::nullopt;
    const Json* table = kept ? findField(*kept, "table") : nullptr;
    // `table` points into `kept`, so the return has to copy it out before `kept` goes.
    if (!table) return std::nullopt;
    savedAt = fieldOr(*kept, "savedAt", 0.0);
    return *table;
}

bool QZTableToDB::holds(const Location& location) {
    if (!hasDatabase(location.directory)) return false;
    // A search that fails leaves this true, whereas `hasGenerationRow` starts from false, so that
    // a failed search there adds no sign of a deleted save.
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
            // Returning here, before BEGIN, spares an unchanged table the transaction. Equal text
            // alone is not enough: a missing digest or a damaged generation still has to be put
            // right by `saveRow`.
            if (row.content == text && isRecorded(location.fileName, text)) return;
            // One transaction, so that the save, its generation and their digests reach the disk together.
            rows_.execute("BEGIN");
            saveRow(std::move(row), std::move(text), location);
            rows_.execute("COMMIT");
            // Reached only once COMMIT has returned, so a write that fails earlier keeps the mark,
            // and the next one still copies the damaged row.
            damaged_.erase(location);
        });
    if (!done) noteFailedWrite(database_.lastFailureWasRefusal());
}

// False means that nothing was attempted and the caller must write the tables in another way. True
// means that the attempt was made, even if it failed; the failure is noted separately. `tables`
// must not be empty, since its first element is read at once.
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
            // Unchanged tables are skipped one by one, while the rest still share the single
            // transaction.
            if (row.content != text || !isRecorded(location.fileName, text))
                saveRow(std::move(row), std::move(text), location);
        }
        rows_.execute("COMMIT");
        for (const TableWrite& write : tables) damaged_.erase(write.location);
    });
    if (!done) noteFailedWrite(database_.lastFailureWasRefusal());
    return true;
}

void QZTableToDB::saveRow(Row row, std::string text, const Location& location) {
    std::optional<Row> recorded = findRow(digestsOf(location.fileName));
    // The digest row is rewritten whole, so the old generation's digest is carried over here and
    // replaced only if a new generation is made below.
    Digests digests{.save = digestOf(text), .generation = digestsIn(recorded).generation};
    // The same table again needs only its digest recorded, or a generation in place of a damaged one.
    const bool same = row.content == text;
    // A row whose bytes changed since they were written, after it was read, is damage too, and no generation.
    const auto recordedSave = digestsIn(recorded).save;
    const bool asWritten = !recordedSave || (row.content && digestOf(*row.content) == *recordedSave);
    // If the row holds A and B is written, a sound A becomes the generation, with digests B and A
    // recorded. A damaged A is copied aside instead, and the earlier generation keeps its row and
    // digest. A first write has no old content, takes neither branch, and records only its own
    // digest.
    if (!same && row.existsInDatabase && (damaged_.contains(location) || !asWritten)) {
        copyToDamagedRow(row);
    } else if (row.content && tryDecodeJson(*row.content) &&
               (!same || !hasSoundGeneration(location.fileName))) {
        digests.generation = digestOf(*row.content);
        Row generation =
            findRow(generationOf(location.fileName)).value_or(Row{{}, generationOf(location.fileName)});
        // Read on the writer's thread: the engine's wall source must answer there too, as the system's does.
        generation.content = fmt::format(R"({{"savedAt":{},"table":{}}})",
                                         encodeJson(jsonNumber(clock_.wallTime())), *row.content);
        rows_.save(generation);
    }
    recordDigests(location.fileName, std::move(recorded), digests);
    // The row already holds these bytes; only the digests or the generation needed work.
    if (row.content == text) return;
    row.content = std::move(text);
    rows_.save(row);
}

// An empty optional never equals a digest, so a file without a digest row counts as unrecorded,
// and writing the same table again adds its digest.
bool QZTableToDB::isRecorded(const std::string& fileName, const std::string& text) {
    return recordedDigests(fileName).save == digestOf(text) && hasSoundGeneration(fileName);
}

bool QZTableToDB::hasSoundGeneration(const std::string& fileName) {
    const auto generation = findRow(generationOf(fileName));
    if (!generation || !generation->content) return true;  // none was kept, which is no damage
    const auto recorded = recordedDigests(fileName).generation;
    const auto text = tableTextOf(*generation->content);
    // With no digest to compare, the generation passes. With one, a row whose table text cannot be
    // found fails.
    return !recorded || (text && digestOf(*text) == *recorded);
}

QZTableToDB::Digests QZTableToDB::recordedDigests(const std::string& fileName) {
    return digestsIn(findRow(digestsOf(fileName)));
}

QZTableToDB::Digests QZTableToDB::digestsIn(const std::optional<Row>& row) {
    const auto words = row && row->content ? unsealed(*row->content) : std::nullopt;
    // The 17 characters are 8 digits, a space and 8 more. "0000002a --------" splits into
    // "0000002a" for the save and "--------" for a generation that was never kept. Any other
    // layout yields no digests at all.
    if (!words || words->size() != 17 || (*words)[8] != ' ') return {};
    const std::string_view both(*words);
    const auto save = parseHexDigest(both.substr(0, 8));
    if (!save) return {};
    return {.save = save, .generation = parseHexDigest(both.substr(9))};
}

void QZTableToDB::recordDigests(const std::string& fileName, std::optional<Row> recorded,
                                const Digests& digests) {
    // Reusing the row that was found updates it in place; a second row of the same name would
    // break the UNIQUE constraint on `file`.
    Row row = std::move(recorded).value_or(Row{{}, digestsOf(fileName)});
    row.content = sealed(fmt::format("{} {}", hexDigest(digests.save.value_or(0)),
                                     digests.generation ? hexDigest(*digests.generation) : "--------"));
    rows_.save(row);
}

void QZTableToDB::keepBeforeNextWrite(const Location& location) {
    // This is only a mark in memory. `saveRow` makes the copy, within the transaction of the next
    // write that changes the row.
    damaged_.insert(location);
}

bool QZTableToDB::hasGenerationRow(const Location& location) {
    bool found = false;
    database_.use(location.directory,
                  fmt::format("QZTableToDB: Error searching for file '{}'", generationOf(location.fileName)),
                  [&] { found = findRow(generationOf(location.fileName)).has_value(); });
    return found;
}

// Copies and removals are one transaction, so a row is not removed without its copy being kept.
// The digest row goes without a copy, as it describes rows that no longer exist under their names.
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
            // The save now reads as never written, and its loss is not told again.
            if (auto digests = findRow(digestsOf(location.fileName))) rows_.remove(*digests);
            rows_.execute("COMMIT");
        });
    // After a failure the mark stays, and the next write can still make the copy.
    if (done) damaged_.erase(location);
}

std::optional<QZTableToDB::Row> QZTableToDB::findRow(const std::string& fileName) {
    return rows_.findFirstBy("file", fileName);
}

void QZTableToDB::copyToDamagedRow(const Row& row) {
    const auto isTaken = [&](const std::string& name) { return findRow(name).has_value(); };
    // Lets `freeDamagedName` move an earlier copy to another name. `from` must exist, since
    // `value()` throws on an empty result.
    const auto rename = [&](const std::string& from, const std::string& to) {
        Row earlier = findRow(from).value();
        earlier.file = to;
        rows_.save(earlier);
    };
    // Creates a separate row and leaves the original alone: `saveRow` then overwrites it, and
    // `setAsideNow` removes it. `row.file` must be set, as it is for a row found by name.
    rows_.create(Row{{}, freeDamagedName(*row.file, isTaken, rename), row.content});
}

}  // namespace qz
