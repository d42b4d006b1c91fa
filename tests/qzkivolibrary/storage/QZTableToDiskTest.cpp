/*
 * Checks that tables written through the disk store are read back from SQLite rows or plain JSON
 * files, and that failures and damage cost as little as possible. One database holds the tables
 * and a second records which back end has which table. Most tests write through the store, change
 * the files or rows behind its back, restart it and then compare what it reads, what it reports
 * and what it kept aside. Reported errors gather until a test takes them, so a take also clears
 * the ground for the next check.
 */
#include "qzkivolibrary/storage/QZTableToDisk.hpp"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "StoreFixture.hpp"
#include "qzkivolibrary/core/Assert.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "qzkivolibrary/storage/sql/QZDB.hpp"
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"
#include "support/LibraryFixture.hpp"

namespace qz::test {
namespace {

using engine::Directory;
using namespace testing;

const std::string kTables = "tables.db";
const std::string kMetadata = "QZTableToDiskMetadata.db";

// Kept apart from the Test class so that a plain function can also make one on the stack, with
// files of its own for each case.
struct DiskStore : StoreFixture {
    DiskStore() { restart(); }

    void restart(const QZTableToDiskConfig& config = {}) {
        // Only the store is made anew. The back ends, the clock and the files on disk stay, so
        // what the next read yields does not come from the old store's memory.
        store.emplace(jsonFiles, db, clock, errors, config);
    }

    // A missing table and one that could not be read both give the string "nothing"; the reported
    // errors tell the two apart.
    Json read() { return store->read(park).value_or("nothing"); }

    [[nodiscard]] SqlConnection open(const std::string& database) const {
        // A connection of the test's own, beside the store's, to look at rows or change them
        // without the store knowing.
        return {files.pathFor(database, Directory::Documents), false};
    }

    /// "name=value" for each row but the generations.
    [[nodiscard]] std::vector<std::string> rowsOf(const std::string& database) const {
        std::vector<std::string> rows;
        // The two databases name their columns differently, so both queries build one text column
        // called row. Rows ending in "-damaged" are not filtered out and count in the
        // expectations.
        for (const SqlRow& row : open(database).run(
                 database == kTables
                     ? "SELECT file || '=' || content AS row FROM tabletodb WHERE file NOT LIKE '%-previous' "
                       "AND "
                       "file NOT LIKE '%-digest'"
                     : "SELECT filename || '=' || usedModulePath AS row FROM qztabletodiskmetadata")) {
            rows.push_back(std::get<std::string>(row.at("row")));
        }
        return rows;
    }

    /// As root ignores permissions, this raises the file's write version, which SQLite answers by only
    /// reading it.
    void setReadOnly(const std::string& database, bool readOnly) {
        std::string bytes = contentsOf(database);
        // Byte 18 of an SQLite header is the write version. SQLite knows 1 and 2, and takes a file
        // with a higher number for reading only; 1 makes it writable again.
        bytes.at(18) = readOnly ? 3 : 1;
        put(database, bytes);
    }

    QZTableToFile jsonFiles{files, errors};
    QZDB db{files};
    engine::Clock clock;
    // Follows the back ends and the clock it is built from, so it is destroyed before them.
    std::optional<QZTableToDisk> store;
    const Location park{"park.json"};
};

struct QZTableToDiskTest : Test, DiskStore {};

TEST_F(QZTableToDiskTest, KeepsRowsOnADevice) {
    EXPECT_EQ(read(), "nothing");
    EXPECT_THAT(documents(), IsEmpty()) << "a read makes no database: the first write does, off the frame";

    // Quotes and SQL in both the name and the text come back intact only if they are handled as
    // data and not as part of a statement.
    const Location hostile{"it's \"x\"; DROP TABLE tabletodb; --"};
    store->write(oldPark, park);
    store->write(Json{{"text", "') ]] \""}}, hostile);
    // Taken before park.json is written a second time: its back end is already recorded, so that
    // write must leave this database unchanged to the byte.
    const std::string metadata = contentsOf(kMetadata);
    restart();
    store->write(newPark, park);

    EXPECT_EQ(contentsOf(kMetadata), metadata);
    EXPECT_THAT(documents(), ElementsAre(kMetadata, kTables));
    EXPECT_THAT(rowsOf(kTables), AllOf(SizeIs(2), Contains("park.json=" + newPark.dump())));
    EXPECT_THAT(rowsOf(kMetadata), Contains("park.json=qzkivolibrary.QZTableToDB"));
    EXPECT_EQ(store->read(hostile).value()["text"], "') ]] \"");
    EXPECT_FALSE(store->read({"never.json"}));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(QZTableToDiskTest, FollowsATableFromOneBackEndToTheOther) {
    // A plain file that no metadata mentions is still found. The write after it goes to the
    // database and leaves the file as it was.
    put("park.json", oldPark.dump());
    EXPECT_EQ(read(), oldPark);
    store->write(newPark, park);
    EXPECT_EQ(contentsOf("park.json"), oldPark.dump());

    // Files come first now, and an older park.json still lies on disk, yet the read must follow
    // the record to the database. The next write then moves the table into the file.
    restart(QZTableToDiskConfig::defaults(true));
    EXPECT_EQ(read(), newPark);
    store->write(Json{{"castle", 5}}, park);
    EXPECT_EQ(contentsOf("park.json"), R"({"castle":5})");

    restart();
    EXPECT_EQ(read()["castle"], 5);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(QZTableToDiskTest, ReadsButNeverWritesResources) {
    root.write("resources/first.json", oldPark.dump());
    const Location shipped{"first.json", Directory::Resources};
    EXPECT_TRUE(store->read(shipped));
    EXPECT_THAT(documents(), IsEmpty());
    EXPECT_THROW(store->write(newPark, shipped), AssertionError);

    // Given a second location, the read falls back on the shipped table and stores a copy under
    // the first one, as the row below shows.
    EXPECT_TRUE(store->read(park, shipped));
    EXPECT_THAT(rowsOf(kTables), ElementsAre("park.json=" + oldPark.dump()));
}

TEST_F(QZTableToDiskTest, ATableThatWasNeverWrittenWhereTheMetadataSaysIsMissingNotUnreadable) {
    // As a kill between recording the back end and writing the table leaves it.
    store->write(oldPark, {"other.json"});
    for (const std::string_view backEnd : {QZTableToDB::kPath, QZTableToFile::kPath}) {
        SCOPED_TRACE(backEnd);
        // The metadata table exists only because other.json was written before. Neither back end
        // holds park.json, whichever one the record names.
        open(kMetadata).run(
            "INSERT OR REPLACE INTO qztabletodiskmetadata (filename, usedModulePath) VALUES (?, ?)",
            {std::string("park.json"), std::string(backEnd)});
        EXPECT_EQ(read(), "nothing");
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
    store->write(newPark, park);
    restart();
    EXPECT_EQ(read(), newPark);
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(QZTableToDiskTest, ReportsAnUnknownBackEnd) {
    store->write(oldPark, park);
    // An unknown back end is reported but does not hide the table, and the next write records a
    // valid one.
    open(kMetadata).run("UPDATE qztabletodiskmetadata SET usedModulePath = 'gone'");
    EXPECT_EQ(read(), oldPark);
    EXPECT_THAT(takeErrors(), ElementsAre("QZTableToDiskMetadata: Invalid module for 'park.json': gone"));
    store->write(newPark, park);
    EXPECT_THAT(rowsOf(kMetadata), ElementsAre("park.json=qzkivolibrary.QZTableToDB"));

    // An unknown primary in the configuration is refused as soon as the store is built.
    EXPECT_THROW(restart({.primary = "gone"}), AssertionError);
}

TEST_F(QZTableToDiskTest, CopiesARowThatDidNotDecodeOrWasRejected) {
    store->write(oldPark, park);
    // Without a WHERE this strikes every row. The park was written only once, so there is no
    // earlier generation to read instead.
    open(kTables).run("UPDATE tabletodb SET content = '{\"cas'");
    EXPECT_EQ(read(), "nothing");
    EXPECT_THAT(
        takeErrors(),
        ElementsAre(
            "QZTableToDB: File 'park.json' is not a JSON file.",
            "QZTableToDisk: read for 'park.json' failed with saved module 'qzkivolibrary.QZTableToDB'"));
    store->write(newPark, park);
    store->write(oldPark, park);

    // Marks a row that decodes well but that the caller cannot use; the next write then copies it
    // aside just like one that did not decode.
    store->reportDamaged(park, "no such ride");
    EXPECT_THAT(takeErrors(), ElementsAre(EndsWith("no such ride")));
    store->write(newPark, park);
    // The newest damage takes the plain name and the older one moves on: the cut row was
    // "-damaged" after the first loss and is "-damaged-1" after the second.
    EXPECT_THAT(rowsOf(kTables),
                UnorderedElementsAre("park.json=" + newPark.dump(), "park.json-damaged=" + oldPark.dump(),
                                     "park.json-damaged-1={\"cas"));
}

TEST_F(QZTableToDiskTest, ADamagedRowIsReplacedByItsLastGoodGeneration) {
    store->write(oldPark, park);
    store->write(newPark, park);
    // A generation is an object of its own: the replaced table under "table" and the time under
    // "savedAt".
    const auto kept = decodeJson(
        std::get<std::string>(open(kTables)
                                  .run("SELECT content FROM tabletodb WHERE file = 'park.json-previous'")
                                  .at(0)
                                  .at("content")));
    EXPECT_EQ(kept.at("table"), oldPark);

    // The first text is cut short. The second is complete but has the key "castle" twice, which
    // must count as damage too.
    for (const std::string damage : {R"({"castle": 4, "ri)", R"({"castle": 4, "castle": 5})"}) {
        SCOPED_TRACE(damage);
        open(kTables).run("UPDATE tabletodb SET content = ? WHERE file = 'park.json'", {damage});
        restart();
        EXPECT_EQ(read(), oldPark);
        ASSERT_EQ(store->restorations().size(), 1);
        EXPECT_THAT(store->restorations()[0].savedAt,
                    Optional(DoubleNear(kept.at("savedAt").get<double>(), 1)));
        (void)takeErrors();

        // The damaged row goes aside with its bytes unchanged. It must not become the generation,
        // or the last good table would be lost with this write.
        store->write(newPark, park);
        EXPECT_THAT(rowsOf(kTables), Contains("park.json-damaged=" + damage));
        const auto generation =
            std::get<std::string>(open(kTables)
                                      .run("SELECT content FROM tabletodb WHERE file = 'park.json-previous'")
                                      .at(0)
                                      .at("content"));
        EXPECT_EQ(decodeJson(generation).at("table"), oldPark);  // never the damage
        EXPECT_EQ(read(), newPark);
        // Two sound writes bring back the state in which the pass began: newPark in the row and
        // oldPark as its generation.
        store->write(oldPark, park);
        store->write(newPark, park);
        // Otherwise the copies of this pass would push those of the next to other names.
        open(kTables).run("DELETE FROM tabletodb WHERE file LIKE 'park.json-damaged%'");
    }
}

TEST_F(QZTableToDiskTest, WritesHeldTogetherReachTheDatabaseInOneTransaction) {
    const Location credits{"credits.json"};
    store->write(oldPark, park);
    store->write(Json{{"coins", 1}}, credits);
    std::vector<std::string> told;
    // The listener belongs to the store's signal, and a restart replaces the store, so it has to
    // be taken again after one.
    const auto listenToWrites = [&] {
        return store->written.listen([&](const Location& location, WriteOutcome outcome) {
            told.push_back(
                fmt::format("{} {}", location.fileName, outcome == WriteOutcome::Saved ? "saved" : "lost"));
        });
    };
    auto listener = listenToWrites();
    const auto writeBoth = [&] {
        told.clear();
        // Lives until the lambda returns. The writes happen when it is destroyed, which is after
        // the check that nothing has been told yet.
        const auto together = store->holdWrites();
        store->write(newPark, park);
        store->write(Json{{"coins", 2}}, credits);
        store->write(Json{{"coins", 3}}, credits);  // only the latest table of a file is written
        EXPECT_THAT(told, IsEmpty());
    };

    // The disk fails between the two rows: neither is saved.
    int updates = 0;
    // Only UPDATE statements are counted. The first one succeeds and the second throws, so the
    // transaction holds one finished row that must be undone with the other.
    db.trace = [&](std::string_view, std::string_view statement) {
        if (statement.starts_with("UPDATE") && ++updates == 2)
            throw SqlError("disk I/O error", 10);  // SQLITE_IOERR
    };
    writeBoth();
    EXPECT_THAT(rowsOf(kTables),
                UnorderedElementsAre("park.json=" + oldPark.dump(), R"(credits.json={"coins":1})"));
    EXPECT_THAT(takeErrors(),
                ElementsAre("QZTableToDB: Failed to write to 'park.json', 'credits.json': disk I/O error"));
    // Both files are told as lost, though only one statement failed, because they share the
    // transaction.
    EXPECT_THAT(told, ElementsAre("park.json lost", "credits.json lost"));

    db.trace = {};
    writeBoth();
    EXPECT_THAT(rowsOf(kTables),
                UnorderedElementsAre("park.json=" + newPark.dump(), R"(credits.json={"coins":3})"));
    EXPECT_THAT(told, ElementsAre("park.json saved", "credits.json saved"));
    restart();
    EXPECT_EQ(store->read(credits), Json({{"coins", 3}}));

    // Files are written in turn, once the hold ends.
    restart(QZTableToDiskConfig::defaults(true));
    listener = listenToWrites();
    writeBoth();
    EXPECT_EQ(contentsOf("park.json"), newPark.dump());
    EXPECT_EQ(contentsOf("credits.json"), R"({"coins":3})");
    EXPECT_THAT(told, ElementsAre("park.json saved", "credits.json saved"));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

TEST_F(QZTableToDiskTest, TellsARefusedWriteFromAFailedOneAndWritesTheRefusedAgainOnceThereIsRoom) {
    const Location credits{"credits.json"};
    // Makes either back end fail in one of two ways. For files the injector returns an errno for
    // writes and 0, meaning no fault, for other operations. For the database the throw comes at
    // the UPDATE, with SQLite's code 13 for a full disk or 10 for an I/O error.
    const auto failWith = [this](bool asFiles, bool refused) {
        if (asFiles) {
            files.setFaultInjector([=](engine::FileOperation operation, const auto&) {
                return operation == engine::FileOperation::Write ? (refused ? ENOSPC : EIO) : 0;
            });
        } else {
            db.trace = [=](std::string_view, std::string_view statement) {
                if (statement.starts_with("UPDATE")) {
                    throw refused ? SqlError("database or disk is full", 13) : SqlError("disk I/O error", 10);
                }
            };
        }
    };
    for (const bool asFiles : {false, true}) {
        for (const bool together : {false, true}) {
            for (const bool refused : {false, true}) {
                SCOPED_TRACE(fmt::format("files {}, together {}, refused {}", asFiles, together, refused));
                const auto config = asFiles ? QZTableToDiskConfig::defaults(true) : QZTableToDiskConfig{};
                restart(config);
                // Both tables exist before the fault is set, so the failing writes are updates,
                // which is the statement the database fault waits for.
                store->write(oldPark, park);
                store->write(Json{{"coins", 1}}, credits);
                std::vector<WriteOutcome> told;
                const auto listener = store->written.listen(
                    [&](const Location&, WriteOutcome outcome) { told.push_back(outcome); });

                failWith(asFiles, refused);
                {
                    // The block ends the hold while the fault is still in force; taking the fault
                    // away first would let the writes succeed.
                    const auto held = store->holdWrites();
                    store->write(newPark, park);
                    if (together) store->write(Json{{"coins", 2}}, credits);
                }
                files.setFaultInjector({});
                db.trace = {};
                const auto outcome = refused ? WriteOutcome::Refused : WriteOutcome::Failed;
                // Parentheses matter here: they ask for one or two copies of the outcome, one for
                // each file written.
                EXPECT_EQ(told, std::vector(together ? 2 : 1, outcome));
                EXPECT_THAT(takeErrors(), Not(IsEmpty()));

                // Only what a full disk refused is for the player to mend, and written at the next write.
                store->write(Json{{"rides", 1}}, {"other.json"});
                restart(config);
                EXPECT_EQ(read(), refused ? newPark : oldPark);
                EXPECT_EQ(store->read(credits), (Json{{"coins", refused && together ? 2 : 1}}));
                EXPECT_THAT(takeErrors(), IsEmpty());
            }
        }
    }
}

TEST_F(QZTableToDiskTest, AMetadataDatabaseThatMayNotBeWrittenRefusesTheWriteOfANewTable) {
    store->write(oldPark, park);
    std::vector<WriteOutcome> told;
    const auto listener =
        store->written.listen([&](const Location&, WriteOutcome outcome) { told.push_back(outcome); });
    // The park's back end is already on record. A new file needs a record of its own, and when
    // that cannot be made, the write is told as refused.
    setReadOnly(kMetadata, true);
    store->write(newPark, {"second.json"});
    EXPECT_THAT(takeErrors(),
                ElementsAre(StartsWith("QZTableToDiskMetadata: Failed to write to 'second.json'")));
    EXPECT_THAT(told, ElementsAre(WriteOutcome::Refused));
}

struct AParkIsNeverLostInADatabase : QZTableToDiskTest {
    AParkIsNeverLostInADatabase() {
        // Leaves one stored park behind a fresh store that has not read it yet, so the test's own
        // fault is the first thing the store meets.
        store->write(oldPark, park);
        restart();
    }
};

TEST_F(AParkIsNeverLostInADatabase, ThatIsLocked) {
    {
        // Holds the exclusive lock until the closing brace. Inside the block the store can neither
        // read nor write the row.
        SqlConnection other = open(kTables);
        other.run("BEGIN EXCLUSIVE");
        EXPECT_EQ(read(), "nothing");
        EXPECT_THAT(takeErrors(), Contains(EndsWith("failed: exec failed: 5 - database is locked")));
        store->write(newPark, park);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("database is locked")));
    }
    EXPECT_THAT(rowsOf(kTables), ElementsAre("park.json=" + oldPark.dump()));

    // The caller took the failed read for a first start, so its table must not simply replace the stored one.
    store->write(newPark, park);
    EXPECT_THAT(rowsOf(kTables),
                UnorderedElementsAre("park.json=" + newPark.dump(), "park.json-damaged=" + oldPark.dump()));
}

TEST_F(AParkIsNeverLostInADatabase, ThatIsReadOnly) {
    setReadOnly(kTables, true);
    // Reading still works on such a file, so after the failed write the read must yield the old
    // park and not the one that was never saved.
    store->write(newPark, park);
    EXPECT_THAT(takeErrors(),
                ElementsAre("QZTableToDB: Failed to write to 'park.json': exec failed: 8 - attempt to "
                            "write a readonly database"));
    EXPECT_EQ(read(), oldPark);
}

TEST_F(AParkIsNeverLostInADatabase, ThatRefusesTheDamagedCopy) {
    // The trigger stops inserts but not updates: the copy of the old row fails while its
    // replacement could still go through. The write has to fail as a whole, or the only copy of
    // the old park would be gone.
    open(kTables).run("CREATE TRIGGER full BEFORE INSERT ON tabletodb BEGIN SELECT RAISE(FAIL, 'full'); END");
    store->reportDamaged(park, "no such ride");
    store->write(newPark, park);
    EXPECT_THAT(takeErrors(), Contains(StartsWith("QZTableToDB: Failed to write to 'park.json'")));
    EXPECT_EQ(read(), oldPark);

    open(kTables).run("DROP TRIGGER full");
    // The report is still remembered after the failed write, so the copy is made now.
    store->write(newPark, park);
    EXPECT_THAT(rowsOf(kTables), Contains("park.json-damaged=" + oldPark.dump()));
}

TEST_F(AParkIsNeverLostInADatabase, WhoseMetadataCannotBeUsed) {
    // A decoy with another castle level. While the metadata is locked, the store cannot look up
    // the back end and must still prefer the database to this file.
    put("park.json", R"({"castle": 1})");
    {
        SqlConnection other = open(kMetadata);
        other.run("BEGIN EXCLUSIVE");
        EXPECT_EQ(read(), oldPark);
        EXPECT_THAT(takeErrors(), ElementsAre(StartsWith("QZTableToDiskMetadata: integrity_check to")));
    }

    setReadOnly(kMetadata, true);
    store->write(newPark, {"second.json"});
    EXPECT_THAT(takeErrors(),
                ElementsAre(StartsWith("QZTableToDiskMetadata: Failed to write to 'second.json'")));
    restart();
    // The missing record does not lose the table: after a restart it is found all the same.
    EXPECT_EQ(store->read({"second.json"}), std::make_optional(newPark));
}

TEST_F(AParkIsNeverLostInADatabase, ThatCannotBeSetAside) {
    put(kTables, std::string(5000, 'x'));
    // Any file operation now fails, including the one that would move the unusable database away.
    // The store must then leave the file alone, as its bytes are still the only copy.
    files.setFaultInjector([](auto, const auto&) { return EIO; });
    store->write(newPark, park);
    files.setFaultInjector({});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("not a database"), HasSubstr("Input/output error")));
    EXPECT_EQ(contentsOf(kTables), std::string(5000, 'x'));
}

// Damages one database, lets either a read or a write meet the damage first, and checks that the
// file is kept aside and that the new park survives a restart. A cut keeps that many bytes; no cut
// means 9000 bytes of garbage, which the trace shows as the largest size_t, since -1 is converted.
void survivesDamage(const std::string& database, std::optional<std::size_t> cutAt, bool metByARead) {
    SCOPED_TRACE(fmt::format("{} cut at {}, read first {}", database, cutAt.value_or(-1), metByARead));
    DiskStore disk;
    disk.store->write(disk.oldPark, disk.park);
    const std::string damaged =
        cutAt ? disk.contentsOf(database).substr(0, *cutAt) : std::string(9000, '\xa5');
    disk.put(database, damaged);
    disk.restart();

    if (metByARead) {
        // What is left of a cut database may still hold the row, which is then read back.
        const Json found = disk.read();
        // An empty optional compares less than any number, so garbage falls under this condition
        // too. Cuts of 8192 and 10000 bytes spare the first two pages, where the row may still
        // stand, and nothing is demanded of them.
        if (database == kTables && cutAt < 8192) {
            EXPECT_EQ(found, "nothing");
        }
        // Losing the metadata must never cost the park, as the tables themselves are whole.
        if (database == kMetadata) {
            EXPECT_EQ(found, disk.oldPark);
        }
    }
    disk.store->write(disk.newPark, disk.park);
    EXPECT_THAT(disk.takeErrors(), Contains(HasSubstr(database)));
    // Compared inside EXPECT_TRUE so that a failure does not print thousands of binary bytes.
    EXPECT_TRUE(disk.contentsOf(database + "-damaged") == damaged);

    disk.restart();
    EXPECT_EQ(disk.read(), disk.newPark);
    EXPECT_THAT(disk.takeErrors(), IsEmpty());
}

TEST(AParkIsNeverLost, WhenADatabaseIsTruncatedOrGarbage) {
    // Cuts fall inside the 100-byte header, right after it, at page borders and within pages. Nine
    // of them, two databases and two ways to meet the damage make 36 cases.
    const std::optional<std::size_t> cuts[] = {0, 1, 50, 100, 4096, 6000, 8192, 10'000, std::nullopt};
    for (const std::string& database : {kTables, kMetadata}) {
        for (const auto cutAt : cuts) {
            for (const bool metByARead : {true, false}) survivesDamage(database, cutAt, metByARead);
        }
    }
}

/// Flips one bit of a database file, at the first place after `from` where `text` stands.
std::string flipped(std::string bytes, std::string_view text, std::size_t from) {
    const std::size_t at = bytes.find(text, from);
    if (at == std::string::npos) throw std::runtime_error("nothing to flip");
    // Changes the lowest bit of the middle character. For "park.json" that is index 4, where "."
    // (0x2E) becomes "/" (0x2F), so the length stays the same.
    bytes.at(at + text.size() / 2) ^= 1;
    return bytes;
}

// Starts from two sound tables, so that a rebuild has to bring back more than the one being read.
// Tests damage the file's bytes, restart and then compare both tables.
struct ADamagedDatabase : Test, DiskStore {
    ADamagedDatabase() {
        store->write(oldPark, park);
        store->write(newPark, {"sound.json"});
        restart();
        (void)takeErrors();
    }

    /// Reads both tables back, and again after a restart, now without a word.
    void expectRebuilt(const std::string& database, const std::string& damaged) {
        // The reads come first, as they make the store meet the damage and report it. The write
        // further down shows that the rebuilt database can also be changed, and the last take that
        // it no longer counts as damaged.
        EXPECT_EQ(read(), oldPark);
        EXPECT_EQ(store->read({"sound.json"}), std::make_optional(newPark));
        EXPECT_THAT(takeErrors(), Contains(HasSubstr(fmt::format("kept as '{}-damaged'", database))));
        EXPECT_TRUE(contentsOf(database + "-damaged") == damaged);
        restart();
        EXPECT_EQ(read(), oldPark);
        store->write(newPark, park);
        restart();
        EXPECT_EQ(read(), newPark);
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
};

TEST_F(ADamagedDatabase, ThatAnswersLookupsWithoutAnErrorIsCheckedAndRebuiltFromItsRows) {
    // The file name's copy in the unique index: a lookup would simply miss the row.
    const auto indexPage = std::get<std::int64_t>(
        open(kTables)
            .run("SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'tabletodb'")
            .at(0)
            .at("rootpage"));
    // Root pages are numbered from 1, so page n starts at (n - 1) * 4096; for page 3 the search
    // begins at byte 8192. Starting there passes over the same name in the table's own page, which
    // must stay sound for the rebuild.
    const std::string damaged =
        flipped(contentsOf(kTables), "park.json", static_cast<std::size_t>(indexPage - 1) * 4096);
    put(kTables, damaged);
    restart();
    expectRebuilt(kTables, damaged);
}

TEST_F(ADamagedDatabase, WhoseHeaderNoLongerReadsIsRepairedOnceReported) {
    std::string damaged = contentsOf(kMetadata);
    damaged.at(47) ^= 1;  // the schema format: "SQL logic error"
    put(kMetadata, damaged);
    restart();
    expectRebuilt(kMetadata, damaged);
}

TEST_F(ADamagedDatabase, WhoseHeaderOrTheHeadOfAPageHasABitFlippedIsReadBackWhole) {
    const std::string sound = contentsOf(kTables);
    // Each makes SQLite refuse the file, or find it corrupt.
    const std::vector<std::tuple<std::size_t, unsigned, std::string_view>> flips{
        {0, 0, "the name of the format"},
        {16, 0, "the page size"},
        {19, 3, "the version that reads it"},
        {21, 5, "a payload fraction"},
        {47, 7, "the schema format"},
        {59, 1, "the text encoding, to another that SQLite reads"},
        {100, 4, "the first page's kind"},
        {103, 7, "the count of rows that describe the tables"},
        {4096, 0, "the kind of the table's first page"},
        {4099, 3, "the count of its rows"}};
    for (const auto& [at, bit, what] : flips) {
        SCOPED_TRACE(what);
        // Starts from the sound bytes again, which also undoes the write made by the previous
        // pass.
        std::string damaged = sound;
        damaged.at(at) ^= static_cast<char>(1U << bit);
        put(kTables, damaged);
        // Removes the copy of the previous pass, so that the one compared next belongs to this
        // flip.
        std::filesystem::remove(files.pathFor(kTables + "-damaged", Directory::Documents));
        restart();
        expectRebuilt(kTables, damaged);
    }
}

TEST_F(ADamagedDatabase, WithABadPageLosesOnlyTheRowsOnIt) {
    // Rows large enough for a page of their own each, in the order they were written.
    for (int number = 0; number < 6; ++number) {
        // Two texts of 3000 bytes cannot share a page of 4096, so spoiling one page hits one of
        // these tables.
        store->write({{"rides", std::string(3000, static_cast<char>('a' + number))}},
                     {fmt::format("{}.json", number)});
    }
    const std::string sound = contentsOf(kTables);
    std::string damaged = sound;
    const std::size_t third = sound.find(std::string(3000, 'c'));
    // Integer division rounds down to the start of the page: text found at byte 25000 gives 6 *
    // 4096 = 24576. The whole page is overwritten, its head included.
    damaged.replace(third / 4096 * 4096, 4096, std::string(4096, '\xa5'));
    put(kTables, damaged);
    restart();
    EXPECT_EQ(read(), oldPark);
    for (int number = 0; number < 6; ++number) {
        const auto table = store->read({fmt::format("{}.json", number)});
        // Number 2 is the row filled with "c", whose page was spoiled. The rows before and after
        // it must both come back, so the rebuild may not stop at the bad page.
        if (number == 2) {
            EXPECT_FALSE(table);
        } else {
            EXPECT_EQ(table, std::make_optional(
                                 Json{{"rides", std::string(3000, static_cast<char>('a' + number))}}));
        }
    }
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("kept as 'tables.db-damaged'")));
}

TEST_F(ADamagedDatabase, WhoseTableIsNoLongerDescribedAsItWasMadeIsRebuiltFromItsRows) {
    // Every byte of the table's description on the first page, one bit of each.
    const std::string sound = contentsOf(kTables);
    const std::size_t start = sound.find("CREATE TABLE `tabletodb`");
    const std::size_t end = sound.find(')', start) + 1;
    // The offsets below are only meant for the first page; a description running past it would be
    // cut by other pages' bytes.
    ASSERT_LT(end, 4096);
    for (std::size_t at = start; at < end; ++at) {
        SCOPED_TRACE(fmt::format("byte {} of the description", at - start));
        std::string damaged = sound;
        // The bit moves from 0 to 6 with the position and never reaches the top one, so a
        // character of the description turns into another ASCII character.
        damaged.at(at) ^= static_cast<char>(1U << (at % 7));
        // Clears the database and whatever was kept beside it for the previous byte, so the report
        // below has to come from this one.
        for (const std::string& name : documents()) {
            if (name.starts_with(kTables)) std::filesystem::remove(files.pathFor(name, Directory::Documents));
        }
        put(kTables, damaged);
        restart();
        EXPECT_EQ(read(), oldPark);
        EXPECT_EQ(store->read({"sound.json"}), std::make_optional(newPark));
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("kept as 'tables.db-damaged'")));
    }
}

TEST_F(ADamagedDatabase, RollsBackItsHotJournalAndChecksWhatAnotherLeaves) {
    // A journal as a kill leaves it, taken in the middle of a write to a copy of the database.
    const auto journalOf = [&](const std::string& copyName) {
        put(copyName, contentsOf(kTables));
        SqlConnection copy(files.pathFor(copyName, Directory::Documents), false);
        // With room for so few pages, SQLite must write changed ones to the file before the
        // transaction ends. The 20,000 characters below span several pages, which leaves the file
        // half changed and the originals in the journal.
        copy.run("PRAGMA cache_size = 1");
        copy.run("BEGIN");
        copy.run("UPDATE tabletodb SET content = ?", {std::string(20'000, 'x')});
        // Both files are read while the transaction is open, since the rollback after it restores
        // the copy and ends the journal.
        std::pair written{contentsOf(copyName), contentsOf(copyName + "-journal")};
        copy.run("ROLLBACK");
        return written;
    };
    // Its own is rolled back, undoing the half-made write.
    const auto [halfWritten, ownJournal] = journalOf("own.db");
    // File and journal are from the same moment and go under the name the store opens, just as if
    // the process had died there.
    put(kTables, halfWritten);
    put(kTables + "-journal", ownJournal);
    restart();
    EXPECT_EQ(read(), oldPark);
    EXPECT_THAT(takeErrors(), IsEmpty());
    EXPECT_FALSE(files.exists(kTables + "-journal", Directory::Documents));

    // Another's puts back pages of an older file: what the rows then hold was written, or is told.
    const auto [oldCopy, oldJournal] = journalOf("old.db");
    // These writes move the database on after the journal was taken, so its pages no longer match
    // the file it is put beside.
    store->write(newPark, park);
    store->write(oldPark, park);
    restart();
    put(kTables + "-journal", oldJournal);
    restart();
    const Json now = read();
    // Which pages go back depends on the journal, so more than one result is right: either park as
    // it was written, or another table together with a restoration that tells of the loss. A
    // changed park without a word is what fails.
    EXPECT_TRUE(now == oldPark || now == newPark || !store->restorations().empty()) << now.dump();
}

TEST_F(ADamagedDatabase, ThatIsNoFileIsSetAsideUnopened) {
    for (const std::string_view odd : {"pipe", "link to nothing", "link out"}) {
        SCOPED_TRACE(odd);
        const auto path = files.pathFor(kTables, Directory::Documents);
        std::filesystem::remove(path);
        std::filesystem::remove(files.pathFor(kTables + "-damaged", Directory::Documents));
        if (odd == "pipe") ::mkfifo(path.c_str(), 0600);
        if (odd == "link to nothing") std::filesystem::create_symlink("gone.db", path);
        // The target does not exist, and opening the database through the link would create it.
        // The check further down that it is still missing shows that the link was not followed.
        if (odd == "link out") std::filesystem::create_symlink(root.path() / "elsewhere.db", path);
        restart();
        EXPECT_EQ(read(), "nothing");
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("is not a file")));
        EXPECT_FALSE(std::filesystem::exists(root.path() / "elsewhere.db"));
        store->write(oldPark, park);
        // symlink_status does not follow links, so this holds only if a real file has taken the
        // place of the odd one.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        restart();
        EXPECT_EQ(read(), oldPark);
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
}

// The time at which a generation was replaced is what the player is told, so it reads the clock that the
// rest of the game reads.
using LibraryTableToDisk = LibraryFixture;

TEST_F(LibraryTableToDisk, DatesAGenerationByTheEnginesWallClock) {
    // Puts the engine's clock 400 days, or 34,560,000 seconds, behind. A date from the system's
    // clock would miss the tolerance of one second by far.
    skipWallClock(-400 * 86'400.0);
    const Location park{"park.json"};
    library().tableToDisk.write(Json{{"castle", 3}}, park);
    // The second write turns the first table into the generation and gives it its date.
    library().tableToDisk.write(Json{{"castle", 4}}, park);
    // The rows are read through another connection next, so pending saves have to be finished
    // first.
    settleSaves();
    const auto rows = SqlConnection(documents() / "tables.db", false)
                          .run("SELECT content FROM tabletodb WHERE file = 'park.json-previous'");
    ASSERT_EQ(rows.size(), 1U);
    const Json kept = decodeJson(std::get<std::string>(rows.at(0).at("content")));
    EXPECT_EQ(kept.at("table"), (Json{{"castle", 3}}));
    EXPECT_NEAR(kept.at("savedAt").get<double>(), engine().clock.wallTime(), 1);
}

/// A row and its generation, damaged one flip at a time where they still read well, written alone or held
/// together with another table, as a collection writes the credits with the clocks.
struct DigestedRows : QZTableToDiskTest, WithParamInterface<bool> {
    void write(const Json& table) {
        // The hold ends on return, so the rows are in the database before a test looks at them or
        // flips them.
        const auto together = store->holdWrites();
        store->write(table, park);
        // The counter makes this table different from the last one, so it has something new to
        // write even when the park has not changed.
        if (GetParam()) store->write(Json{{"writes", ++writes}}, {"other.json"});
    }
    std::string row(const std::string& file) {
        const auto rows = open(kTables).run("SELECT content FROM tabletodb WHERE file = ?", {file});
        return rows.empty() ? "(none)" : std::get<std::string>(rows.at(0).at("content"));
    }
    /// The castle's level changed in the row, which still reads as a park.
    void flip(const std::string& file, int from, int to) {
        // Only the named row changes, and not the digest stored beside it. The result is still
        // valid JSON, so parsing alone cannot reveal the change.
        open(kTables).run("UPDATE tabletodb SET content = replace(content, ?, ?) WHERE file = ?",
                          {fmt::format(R"("castle":{})", from), fmt::format(R"("castle":{})", to), file});
    }
    /// Starts again and reads the park, which tells `store->restorations()`.
    Json readAgain() {
        restart();
        Json table = read();
        (void)takeErrors();
        return table;
    }

    int writes = 0;
};

TEST_P(DigestedRows, ARowWhoseBytesChangedIsReadFromItsGenerationWhenThatIsAsItWasWritten) {
    write(oldPark);
    write(newPark);
    // newPark has castle 4, and 5 reads just as well. The park comes back with the older castle 3,
    // because the row no longer matches its digest and the generation does.
    flip("park.json", 4, 5);
    EXPECT_EQ(readAgain(), oldPark);
    ASSERT_EQ(store->restorations().size(), 1);
    EXPECT_TRUE(store->restorations()[0].savedAt);

    // Both changed: what still reads of the row is kept, and its loss told.
    write(newPark);
    flip("park.json", 4, 5);
    // Now the generation says 2 where 3 was written, so neither text can be vouched for. The row's
    // 5 is used as the newer of the two, without a date and marked as restored in part.
    flip("park.json-previous", 3, 2);
    EXPECT_EQ(readAgain().at("castle"), 5);
    ASSERT_EQ(store->restorations().size(), 1);
    EXPECT_FALSE(store->restorations()[0].savedAt);
    EXPECT_TRUE(store->restorations()[0].inPart);
}

TEST_P(DigestedRows, AWriteOfTheSameTableKeepsItsGenerationOrMendsWhatChangedSince) {
    write(oldPark);
    // The table is equal to the stored one, so no generation is made; a copy of the same table
    // would push out an older one.
    write(oldPark);
    EXPECT_EQ(row("park.json-previous"), "(none)") << "nothing was replaced";
    write(newPark);
    const std::string generation = row("park.json-previous");
    write(newPark);
    EXPECT_EQ(row("park.json-previous"), generation) << "a sound generation stays";

    flip("park.json-previous", 3, 2);
    // The table is again the same, but the generation no longer matches what was written. The
    // sound row is copied over it, and the next lines show that copy in use: the row is flipped to
    // 5 and the read gives 4.
    write(newPark);
    EXPECT_EQ(decodeJson(row("park.json-previous")).at("table"), newPark) << "a damaged one is replaced";
    flip("park.json", 4, 5);
    EXPECT_EQ(readAgain(), newPark);
    EXPECT_EQ(store->restorations().size(), 1);

    // A row of a build that kept no digests gets one.
    open(kTables).run("DELETE FROM tabletodb WHERE file = 'park.json-digest'");
    // Writes the same table once more, which has to store the digest again. Without it the 5 below
    // would be read as if it had been written.
    write(newPark);
    flip("park.json", 4, 5);
    EXPECT_EQ(readAgain(), newPark);
    EXPECT_EQ(store->restorations().size(), 1);

    // One that changed after it was read is written again, kept aside and not as the generation, which stays
    // what was written before.
    write(oldPark);
    write(newPark);
    flip("park.json", 4, 5);
    const std::string changed = row("park.json");
    // No restart comes between the flip and this write, so the store has to look at the row itself
    // and not rely on having written the same table before.
    write(newPark);
    EXPECT_EQ(decodeJson(row("park.json-previous")).at("table"), oldPark);
    EXPECT_EQ(row("park.json-damaged"), changed);
    EXPECT_EQ(readAgain(), newPark);
    EXPECT_THAT(store->restorations(), IsEmpty());
    // A second flip proves which generation was kept: the read gives castle 3, neither the changed
    // 5 nor a second copy of 4.
    flip("park.json", 4, 5);
    EXPECT_EQ(readAgain(), oldPark);
}

INSTANTIATE_TEST_SUITE_P(AloneOrHeldTogether, DigestedRows, Bool());

// A journal path that is a pipe, a folder or a link must not keep the sound database from being
// read. The odd entry is moved aside whole, reported once and not followed.
TEST_F(ADamagedDatabase, WhoseJournalIsNoFileIsReadAsItIsAndTheJournalSetAside) {
    const auto journal = files.pathFor(kTables + "-journal", Directory::Documents);
    const auto aside = files.pathFor(kTables + "-journal-damaged", Directory::Documents);
    for (const std::string_view odd : {"pipe", "folder", "link to nothing", "link out"}) {
        SCOPED_TRACE(odd);
        // The entry kept by the previous pass may be a folder, and a link is removed without
        // touching its target.
        std::filesystem::remove_all(aside);
        if (odd == "pipe") ::mkfifo(journal.c_str(), 0600);
        if (odd == "folder") std::filesystem::create_directory(journal);
        if (odd == "link to nothing") std::filesystem::create_symlink("gone.db", journal);
        if (odd == "link out") {
            root.write("elsewhere.db", "another's");
            std::filesystem::create_symlink(root.path() / "elsewhere.db", journal);
        }
        restart();
        EXPECT_EQ(read(), oldPark);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("journal of 'tables.db' is not a file")));
        // Looks at the entry itself: a link to nothing would otherwise count as missing both here
        // and in the check after it.
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(journal)));
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(aside)));
        store->write(newPark, park);
        // The second write returns to oldPark, which the next pass expects to read. Both also show
        // that saving works once the odd journal is gone.
        store->write(oldPark, park);
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
}

TEST_F(AParkIsNeverLostInADatabase, ThatIsEmptyOrOneByteLongAndSaysSo) {
    // SQLite opens a file of no bytes as a new database without any error, so the lost park would
    // look like a first start unless the store itself reports it.
    for (const std::size_t size : {0, 1}) {
        SCOPED_TRACE(size);
        put(kTables, std::string(size, '\0'));
        restart();
        EXPECT_EQ(read(), "nothing");
        EXPECT_THAT(takeErrors(), Contains(HasSubstr("database '" +
                                                     files.shownPath(kTables, Directory::Documents).string() +
                                                     "' is empty")));
        // The database must be usable again after the report; the next pass then empties it once
        // more.
        store->write(oldPark, park);
        restart();
        EXPECT_EQ(read(), oldPark);
    }
}

}  // namespace
}  // namespace qz::test
