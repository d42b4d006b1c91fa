/*
 * Checks how the table store keeps saves through failing disks, damaged files and runs that end
 * midway. Each test drives a store over a temporary disk whose operations can be made to fail,
 * then compares the files left, the errors drained from the shared log, the write outcomes and the
 * list of restorations. A restart is played by building another store over the same files, so that
 * whatever it knows has to come from disk. Beside a save lie its draft under -new, the write
 * before it under -previous and set-aside files under -damaged, while one digest log covers the
 * saves together. Since errors pile up until they are taken, many tests drain them before the step
 * they judge.
 */
#include "qzkivolibrary/storage/QZTableToFile.hpp"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "StoreFixture.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz::test {
namespace {

using engine::Directory;
using engine::FileOperation;
using namespace testing;

// Kept apart from the gtest class so that a plain function can build a whole new disk and store
// for itself, as survivesFailingStep does for each step it tries.
struct FileStore : StoreFixture {
    void failAlways(FileOperation failing, int code = EIO) {
        // The injector answers with an errno for the operation at hand, and 0 lets it go ahead.
        // Both values are captured by copy, since the lambda is called long after this method has
        // returned.
        files.setFaultInjector(
            [=](FileOperation operation, const auto&) { return operation == failing ? code : 0; });
    }
    // An empty function takes the injector away, so later operations reach the real disk again.
    void mendDisk() { files.setFaultInjector({}); }

    // Built from the base's members, which exist by then because a base is constructed before the
    // members of the derived struct.
    QZTableToFile store{files, errors};
    const Location park{"park.json"};
};

struct QZTableToFileTest : Test, FileStore {};

/// Flips a bit of the first digit in the file, which then reads as well as before.
void flipDigit(StoreFixture& disk, const std::string& name) {
    std::string text = disk.contentsOf(name);
    // Digits are 0x30 to 0x39, so flipping the lowest bit swaps 0 with 1, 2 with 3 and so on up to
    // 8 with 9: a 4 becomes a 5, and the JSON still parses. A leading digit may become 0 only when
    // it was 1. A text without a digit makes at() throw, which ends the test.
    text.at(text.find_first_of("0123456789")) ^= 1;
    disk.put(name, text);
}

TEST_F(QZTableToFileTest, ReadsBackWhatItWrote) {
    EXPECT_FALSE(store.read(park));
    store.write(oldPark, park);
    // With no location given, the table goes to data.txt, as the listing below shows.
    store.write(Json::object());
    // A null table breaks the caller's contract and throws, so it leaves the park written above as
    // it was.
    EXPECT_THROW(store.write(nullptr, park), AssertionError);

    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    EXPECT_TRUE(store.read().value().empty());
    EXPECT_EQ(Json::parse(store.readContentsOfFile(park).value()), oldPark)
        << "the text as it stands on disk";
    EXPECT_EQ(store.readContentsOfFile({"nowhere.json"}), std::nullopt);
    // Neither a -new draft nor a -previous file is left: the draft was renamed into place, and a
    // save written once has replaced nothing.
    EXPECT_THAT(documents(), ElementsAre("QZTableToFileDigests.log", "data.txt", "park.json"));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

// Separates two kinds of failure. A full disk gives Refused, and the store holds the table back to
// try again after a later write succeeds; any other error gives Failed, and the table is dropped.
TEST_F(QZTableToFileTest, WhatAFullDiskRefusedIsWrittenAtTheFirstWriteThatFindsRoom) {
    std::vector<std::string> outcomes;
    const auto listener = store.written.listen([&](const Location& location, WriteOutcome outcome) {
        outcomes.push_back(fmt::format("{} {}", location.fileName, static_cast<int>(outcome)));
    });
    store.write(oldPark, park);
    failAlways(FileOperation::Write, ENOSPC);
    store.write(newPark, park);
    store.write(oldPark, {"other.json"});
    failAlways(FileOperation::Write, EIO);  // not for the player to mend, and not tried again
    store.write(oldPark, {"broken.json"});
    // A table that was refused is not served from memory: until it reaches the disk, a read
    // answers with what the file holds.
    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    mendDisk();
    (void)takeErrors();

    // This write to an unrelated file is what brings the held tables out. Its own outcome comes
    // first, then other.json and park.json, while broken.json is heard of no more.
    store.write(Json::object(), {"third.json"});
    EXPECT_EQ(store.read(park), std::make_optional(newPark));
    EXPECT_EQ(store.read({"other.json"}), std::make_optional(oldPark));
    EXPECT_FALSE(store.read({"broken.json"}));
    // Saved is 0, Failed 1, Refused 2.
    EXPECT_THAT(outcomes, ElementsAre("park.json 0", "park.json 2", "other.json 2", "broken.json 1",
                                      "third.json 0", "other.json 0", "park.json 0"));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

/// Writes the new park over `stored` with the disk failing at its `step`th operation, and checks what is
/// left. Answers whether the write had that many.
bool survivesFailingStep(int step, bool fromThenOn, bool storedIsDamaged) {
    FileStore disk;
    const std::string stored = storedIsDamaged ? R"({"castle": 3, "ri)" : disk.oldPark.dump();
    disk.put("park.json", stored);
    // Reading first lets the store find out that the file is damaged before it is asked to write
    // over it.
    std::ignore = disk.store.read(disk.park);
    disk.takeErrors();

    int count = 0;
    // Every operation is counted, including those that fail, so the count tells afterwards whether
    // the chosen step was reached at all. With fromThenOn the disk stays full after that step,
    // which also fails any clean-up or further attempt.
    disk.files.setFaultInjector([&](FileOperation, const auto&) {
        const int current = count++;
        return current == step || (fromThenOn && current > step) ? ENOSPC : 0;
    });
    disk.store.write(disk.newPark, disk.park);
    disk.mendDisk();
    // Steps count from 0. If a write takes 12 operations, step 11 is the last that can fail; step
    // 12 leaves the count at 12, nothing was injected, and the caller's loop ends.
    if (count <= step) return false;

    EXPECT_THAT(disk.takeErrors(), Contains(HasSubstr("Code 28, Reason: No space left on device")));
    if (storedIsDamaged) {
        // The damaged bytes may still be in place or already be set aside, depending on the step,
        // but one of the two files has to hold them whole.
        EXPECT_THAT((std::vector{disk.contentsOf("park.json"), disk.contentsOf("park.json-damaged")}),
                    Contains(stored));
    } else {
        // A new store reads as the next start would, without anything the first one remembers. The
        // fallback becomes a JSON string, which equals neither park and so fails the check with a
        // readable value.
        const Json left = QZTableToFile(disk.files, disk.errors).read(disk.park).value_or("nothing");
        EXPECT_TRUE(left == disk.oldPark || left == disk.newPark) << left;
    }

    // The failed write must leave nothing behind that hinders a later one: with the disk mended,
    // the same table goes through, and a damaged file ends up set aside exactly once under its
    // expected name.
    disk.store.write(disk.newPark, disk.park);
    EXPECT_EQ(disk.contentsOf("park.json"), disk.newPark.dump());
    EXPECT_EQ(disk.contentsOf("park.json-damaged"), storedIsDamaged ? stored : "(missing)");
    return true;
}

TEST(AParkIsNeverLost, WhicheverStepOfAFileWriteFails) {
    for (const bool storedIsDamaged : {false, true}) {
        for (const bool fromThenOn : {false, true}) {
            int step = 0;
            // The number of operations is not fixed here. The loop raises the step until a write
            // completes without reaching it, so steps added to the store are covered without a
            // change to this test.
            for (;; ++step) {
                SCOPED_TRACE(
                    fmt::format("step {}, from then on {}, damaged {}", step, fromThenOn, storedIsDamaged));
                if (!survivesFailingStep(step, fromThenOn, storedIsDamaged)) break;
            }
            // On leaving the loop, step equals the operations an undisturbed write took: with nine
            // of them, steps 0 to 8 fail and step 9 is not reached. The bound guards against a
            // loop that ends early and so proves nothing.
            EXPECT_GE(step, 9) << "open, write, sync, close, open, read, close, rename and sync at the least";
        }
    }
}

// Fixes the wording of each error and which park is left after it. The cases share one store, so
// each begins by writing the old park, which also gives the rename case a file to keep as the
// generation.
TEST_F(QZTableToFileTest, NamesTheStepThatFailed) {
    const auto failed = [](std::string step) {
        return "QZTableToFile: Failed to " + step + ". Code 5, Reason: Input/output error";
    };
    // Each of the three attempts fails alike, and is reported once.
    const std::tuple<FileOperation, std::vector<std::string>, const Json&> cases[] = {
        {FileOperation::Open, {failed("open 'park.json-new' as 'w'")}, oldPark},
        {FileOperation::Write,
         {failed("write to file 'park.json-new'"), "QZTableToFile: File 'park.json-new' is not a JSON file."},
         oldPark},
        {FileOperation::Sync, {failed("write to file 'park.json-new'")}, oldPark},
        {FileOperation::Close,
         {failed("close file 'park.json-new' after write"), failed("close file 'park.json-new' after read")},
         newPark},
        {FileOperation::Rename,
         {failed("keep 'park.json' as 'park.json-previous'"), failed("rename 'park.json-new'")},
         oldPark},
    };
    // A failed close is the one case where the new park survives: the draft is read back and found
    // whole, so it may still take the save's place. The write case has a second message because
    // that same reading back finds no JSON in the draft.
    for (const auto& [operation, messages, survivor] : cases) {
        store.write(oldPark, park);
        failAlways(operation);
        store.write(newPark, park);
        mendDisk();
        EXPECT_EQ(takeErrors(), messages);
        EXPECT_EQ(contentsOf("park.json"), survivor.dump());
    }

    // A close that fails after reading is reported, but the bytes are already in memory, so the
    // read still succeeds.
    failAlways(FileOperation::Close);
    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    mendDisk();
    EXPECT_THAT(takeErrors(), ElementsAre(failed("close file 'park.json' after read")));

    // A write to the resources directory has to fail at opening its draft. The match leaves out
    // the error code.
    store.write(newPark, {"park.json", Directory::Resources});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Failed to open 'park.json-new' as 'w'")));
}

TEST_F(QZTableToFileTest, KeepsEveryFileThatDidNotDecode) {
    // The four damages are an empty file, a table cut short, bytes that are not UTF-8, and a null,
    // which parses as JSON but counts as no table.
    for (const std::string damage : {"", R"({"castle": 3, "ri)", "\xff\xfe garbage", "null"}) {
        // On the first pass there is no generation to fall back on, so the read is empty. From the
        // second on, the two writes that end each pass have left the old park as the generation
        // and the new one as the save.
        const bool first = !files.exists("park.json-previous", Directory::Documents);
        put("park.json", damage);
        // The write before the last is then the generation.
        EXPECT_EQ(store.read(park), first ? std::nullopt : std::make_optional(oldPark));
        EXPECT_THAT(takeErrors(), ElementsAre("QZTableToFile: File 'park.json' is not a JSON file."));
        // Two writes are needed: the first replaces the damage, and the second turns the old park
        // into the generation that the next pass reads.
        store.write(oldPark, park);
        store.write(newPark, park);
        EXPECT_EQ(contentsOf("park.json-damaged"), damage);
    }
    // Four files were set aside under one name, and the latest holds the plain one. An earlier one
    // is still found under a number, so a new damage does not simply replace the old.
    EXPECT_EQ(contentsOf("park.json-damaged-2"), R"({"castle": 3, "ri)");
}

// A file that would not open may be perfectly good, so the store remembers the failure. A later
// read that succeeds clears it; without one, the next write sets the file aside before taking its
// place.
TEST_F(QZTableToFileTest, KeepsAFileThatCouldNotBeOpenedUnlessALaterReadSucceeds) {
    // One that an earlier build wrote, with no generation and no record, is told lost as well.
    put("scores.json", oldPark.dump());
    failAlways(FileOperation::Open, EACCES);
    EXPECT_FALSE(store.read({"scores.json"}));
    mendDisk();
    EXPECT_EQ(store.restorations().size(), 1);
    (void)takeErrors();

    // The order matters: the pass that expects no set-aside file has to run before the one that
    // creates it.
    for (const bool readAgain : {true, false}) {
        store.write(oldPark, park);
        failAlways(FileOperation::Open, EACCES);
        // Nothing can be opened at this point, so even on the second pass, when a generation
        // exists, the read has nothing to offer.
        EXPECT_FALSE(store.read(park));
        EXPECT_THAT(
            takeErrors(),
            Contains("QZTableToFile: Failed to read 'park.json'. Code 13, Reason: Permission denied"));
        mendDisk();
        if (readAgain) std::ignore = store.read(park);
        store.write(newPark, park);
        EXPECT_EQ(contentsOf("park.json-damaged"), readAgain ? "(missing)" : oldPark.dump());
    }
}

// A file can parse and still be of no use to its reader. An exception from the function given to
// readAs counts as damage, just as text that does not parse does.
TEST_F(QZTableToFileTest, KeepsAFileThatItsReaderRejects) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    put("park.json", oldPark.dump());  // as a build that recorded no digests left it
    EXPECT_EQ(store.readAs(park, castleOf), 3);
    // Once it could not be opened, too: a file that opens since is no longer taken for one that may.
    failAlways(FileOperation::Open, EACCES);
    EXPECT_FALSE(store.readAs(park, castleOf));
    mendDisk();
    (void)takeErrors();

    // Valid JSON with a string where a number is required, so that only the reader can object to
    // it.
    put("park.json", R"({"castle": "three"})");
    EXPECT_FALSE(store.readAs(park, castleOf));
    EXPECT_THAT(takeErrors(),
                ElementsAre(AllOf(StartsWith("QZTableToFile: File 'park.json'"), HasSubstr("castle"))));
    EXPECT_EQ(contentsOf("park.json-damaged"), R"({"castle": "three"})") << "kept aside at once";
    // The damaged file is gone from its place by now, so this write finds nothing more to set
    // aside and must leave the kept copy as it is.
    store.write(newPark, park);
    EXPECT_EQ(contentsOf("park.json-damaged"), R"({"castle": "three"})");
}

/// Something in a save's place that is not a sound file of it.
struct Damage {
    std::string_view name;
    // Gets the path of a sound save and puts the damage in its place. The two JSON cases overwrite
    // its text, while the others remove the file first, since neither a pipe, a folder nor a link
    // can be created over an existing name.
    std::function<void(const std::filesystem::path& file)> apply;
};

const std::vector<Damage> kDamages{
    {"not JSON", [](const auto& file) { std::ofstream(file) << R"({"castle": 4, "ri)"; }},
    {"rejected by its reader", [](const auto& file) { std::ofstream(file) << R"({"castle": "four"})"; }},
    {"a pipe",
     [](const auto& file) {
         // mkfifo fails on a path that exists. A pipe is a case of its own because opening one for
         // reading normally blocks until something opens it for writing, so a store that merely
         // opened it could hang.
         std::filesystem::remove(file);
         ::mkfifo(file.c_str(), 0600);
     }},
    {"a folder",
     [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
     }},
    {"a link to nothing",
     [](const auto& file) {
         std::filesystem::remove(file);
         std::filesystem::create_symlink("gone.json", file);
     }},
    {"a link out of its directory",
     [](const auto& file) {
         // Two levels up from the save is outside the saves' directory, so the link leads out of
         // it.
         const auto outside = file.parent_path().parent_path() / "outside.json";
         // The target is a sound table with a castle of 9. Were the link followed, the test would
         // read 9 rather than the 3 of the generation.
         std::ofstream(outside) << R"({"castle": 9})";
         std::filesystem::remove(file);
         std::filesystem::create_symlink(outside, file);
     }},
};

TEST_F(QZTableToFileTest, WhatIsDamagedInASavesPlaceIsReplacedByItsLastGoodGeneration) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // remove_all, because an earlier damage may have left a folder among the files, possibly
        // under its set-aside name.
        for (const std::string& name : documents())
            std::filesystem::remove_all(files.pathFor(name, Directory::Documents));
        QZTableToFile reopened{files, errors};
        reopened.write(oldPark, park);
        // The second write makes the old park, with its castle of 3, the generation, and puts the
        // new one in the place to be damaged.
        reopened.write(newPark, park);
        EXPECT_EQ(contentsOf("park.json-previous"), oldPark.dump());
        // Taken before the damage, because the restoration must carry the time at which the
        // generation was written, not the time at which it was read back.
        const double written = files.modifiedAt("park.json-previous", Directory::Documents).value();
        damage.apply(files.pathFor("park.json", Directory::Documents));
        (void)takeErrors();

        EXPECT_EQ(reopened.readAs(park, castleOf), 3);
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("'park.json'")));
        ASSERT_EQ(reopened.restorations().size(), 1);
        EXPECT_EQ(reopened.restorations()[0].location, park);
        EXPECT_EQ(reopened.restorations()[0].savedAt, written);

        // The damage is set aside whole, and never becomes the generation.
        reopened.write(newPark, park);
        EXPECT_TRUE(files.exists("park.json-damaged", Directory::Documents));
        EXPECT_EQ(contentsOf("park.json-previous"), oldPark.dump());
        EXPECT_EQ(reopened.read(park), newPark);
        EXPECT_THAT(takeErrors(), IsEmpty());
    }
}

TEST_F(QZTableToFileTest, ASaveWhoseBytesAreNotThoseWrittenIsReadFromTheGeneration) {
    const Location scores{"scores.json"};
    store.write(Json::parse(R"({"alice": 3, "bob": 5})"), scores);
    store.write(Json::parse(R"({"alice": 4, "bob": 5})"), scores);
    std::map<std::string, int> heard;
    // Collects what the store hands over entry by entry, so an entry of the damaged file that
    // leaked through would show up in the map.
    const auto take = [&](const std::string& name, const Json& score) { heard[name] = score.get<int>(); };

    // "bob" with one bit flipped is "bnb": the record reads well, but is not what was written.
    put("scores.json", R"({"alice":4,"bnb":5})");
    store.readEntries(scores, take);
    // Alice has 3, not the 4 that the damaged file still shows: once its bytes do not match, the
    // whole file is passed over for the generation, even the entries that look untouched.
    EXPECT_EQ(heard, (std::map<std::string, int>{{"alice", 3}, {"bob", 5}}));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("its bytes are not those that were written")));
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_TRUE(store.restorations()[0].savedAt);
    EXPECT_EQ(contentsOf("scores.json"), R"({"alice":3,"bob":5})") << "written back";
    EXPECT_TRUE(files.exists("scores.json-damaged", Directory::Documents));

    // Whatever names a save that was written holds, it is read as it stands.
    for (const std::string_view table : {R"({"alice": 4, "bob": 5, "bnb": 1})", R"({"alice": 4, "bnb": 1})",
                                         R"({"alice": 4, "carol": 1})"}) {
        // Written first in each pass so that the generation holds all three names whatever the
        // pass before left behind.
        store.write(Json::parse(R"({"alice": 4, "bob": 5, "bnb": 1})"), scores);
        store.write(Json::parse(table), scores);
        heard.clear();
        store.readEntries(scores, take);
        EXPECT_EQ(heard, (std::map<std::string, int>(Json::parse(table)))) << table;
    }
    EXPECT_THAT(takeErrors(), IsEmpty());
    EXPECT_EQ(store.restorations().size(), 1);
}

TEST_F(QZTableToFileTest, ASaveWrittenOnceIsGuardedAndAKillBeforeItsRenameLeavesWhatItReplaced) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    const std::string flipped = R"({"castle":2,"rides":["coaster","flume"]})";  // a 3 one bit away
    const Location scores{"scores.json"};

    // Written once, with nothing before it: bytes that still read well but are not those written are
    // damage, and without a generation its loss is told.
    store.write(oldPark, scores);
    put("scores.json", flipped);
    // The damaged file still decodes and nothing better exists, so its 2 is handed out instead of
    // nothing, with a restoration that has no time and is marked as partial.
    EXPECT_EQ(store.readAs(scores, castleOf), 2);
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_FALSE(store.restorations()[0].savedAt);
    EXPECT_TRUE(store.restorations()[0].inPart);
    (void)takeErrors();

    // A file of an earlier build, over which the first write of this one is cut short before its rename,
    // reads as it stands.
    put("park.json", oldPark.dump());
    QZTableToFile killed{files, errors};
    // A failing rename leaves the disk as a kill just before it would: the draft and the digest
    // may be written, but the save is still the one before.
    failAlways(FileOperation::Rename);
    killed.write(newPark, park);
    mendDisk();
    (void)takeErrors();
    QZTableToFile restarted{files, errors};
    EXPECT_EQ(restarted.readAs(park, castleOf), 3);
    // The digest log may already name the new park, yet the file in place is the old one. Taking
    // that difference for damage would report a loss each time a run ends at this moment.
    EXPECT_THAT(restarted.restorations(), IsEmpty());

    // Once written over, it is the generation, and is known by its digest too.
    restarted.write(newPark, park);
    put("park.json", flipped);
    EXPECT_EQ(restarted.readAs(park, castleOf), 3);
    ASSERT_EQ(restarted.restorations().size(), 1);
    EXPECT_TRUE(restarted.restorations()[0].savedAt) << "read from the generation";
    // The same damage in both is lost, told: the generation is not what was written either.
    put("park.json", flipped);
    put("park.json-previous", flipped);
    // A new store has to judge both files by the log alone. Neither matches, so the save is read
    // as it stands, giving 2, and is told as lost, because taking an equally damaged generation
    // would gain nothing.
    QZTableToFile again{files, errors};
    EXPECT_EQ(again.readAs(park, castleOf), 2);
    ASSERT_EQ(again.restorations().size(), 1);
    EXPECT_FALSE(again.restorations()[0].savedAt);
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("its bytes are not those that were written")));
}

TEST_F(QZTableToFileTest, WithoutAGenerationADamagedSaveIsToldToStartFromItsDefaults) {
    store.write(oldPark, park);
    put("park.json", "{");
    EXPECT_FALSE(store.read(park));
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_FALSE(store.restorations()[0].savedAt);
    // A missing save is no damage, and a shipped file no save.
    EXPECT_FALSE(store.read({"other.json"}));
    root.write("resources/broken.json", "{");
    EXPECT_FALSE(store.read({"broken.json", Directory::Resources}));
    EXPECT_EQ(store.restorations().size(), 1);

    // Set aside, it reads as never written: what then comes in its place reads as it stands, and so does
    // what a write over it cut short before its rename leaves.
    const Location scores{"scores.json"};
    // A second save with a digest of its own. It shows later that forgetting the park's digest did
    // not forget the others.
    store.write(Json{{"castle", 7}}, scores);
    put("park.json", newPark.dump());
    // The digest of the first write no longer applies once the damaged file was set aside. If it
    // did, this file, put there from elsewhere, would be taken for damage.
    EXPECT_EQ(store.read(park), newPark);
    EXPECT_EQ(store.restorations().size(), 1);
    failAlways(FileOperation::Rename);
    store.write(oldPark, park);
    mendDisk();
    flipDigit(*this, "scores.json");
    QZTableToFile restarted{files, errors};
    EXPECT_EQ(restarted.read(park), newPark);
    EXPECT_THAT(restarted.restorations(), IsEmpty());
    std::ignore = restarted.read(scores);
    EXPECT_EQ(restarted.restorations().size(), 1) << "the other saves are guarded still";
    // Written again, it is guarded again.
    restarted.write(oldPark, park);
    // The old park's castle of 3 becomes 2. The write just before made the new park the
    // generation, and that is what the read returns.
    flipDigit(*this, "park.json");
    QZTableToFile again{files, errors};
    EXPECT_EQ(again.read(park), newPark);
    ASSERT_EQ(again.restorations().size(), 1);
    EXPECT_TRUE(again.restorations()[0].savedAt);

    // A generation of nothing, left by an earlier build, is none.
    put("empty.json", "{");
    put("empty.json-previous", "null");
    EXPECT_FALSE(again.read({"empty.json"}));
    // The list grows over the life of a store: the first entry is the park's, the second belongs
    // to the empty save.
    ASSERT_EQ(again.restorations().size(), 2);
    EXPECT_FALSE(again.restorations()[1].savedAt);
    // One that cannot be opened is reported.
    put("shut.json", "{");
    put("shut.json-previous", oldPark.dump());
    // Fails one file by name, so that the save itself can be opened and found damaged before its
    // generation is tried.
    files.setFaultInjector([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Open && path.filename() == "shut.json-previous" ? EACCES : 0;
    });
    EXPECT_FALSE(again.read({"shut.json"}));
    mendDisk();
    EXPECT_THAT(takeErrors(), Contains("QZTableToFile: Failed to read 'shut.json-previous'. Code 13, Reason: "
                                       "Permission denied"));
}

TEST_F(QZTableToFileTest, ADefaultTakesThePlaceOfAnUnusableFile) {
    root.write("resources/first.json", R"({ "castle": 1 })");
    root.write("resources/broken.json", "{");
    put("park.json", "garbage");

    EXPECT_EQ(store.read(park, {"first.json", Directory::Resources}).value()["castle"], 1);
    // The spaces inside the braces are those of the shipped file: the default is put in place as
    // its text stands, not parsed and written out again.
    EXPECT_EQ(contentsOf("park.json"), R"({ "castle": 1 })");
    EXPECT_EQ(contentsOf("park.json-damaged"), "garbage");

    takeErrors();
    // With the save missing and the default unusable, the read is empty and the message names the
    // default, not the save.
    EXPECT_FALSE(store.read({"other.json"}, {"broken.json", Directory::Resources}));
    EXPECT_THAT(takeErrors(), ElementsAre("QZTableToFile: Default file 'broken.json' is not a JSON file."));

    // A save that cannot even be opened gives way to the default, which a later start reads as written.
    store.write(oldPark, {"third.json"});
    std::filesystem::remove(files.pathFor("third.json", Directory::Documents));
    // A folder cannot be read as a file, and it stays in the way of the default until it is moved.
    std::filesystem::create_directory(files.pathFor("third.json", Directory::Documents));
    EXPECT_EQ(store.read({"third.json"}, {"first.json", Directory::Resources}).value()["castle"], 1);
    (void)takeErrors();
    QZTableToFile restarted{files, errors};
    // The default has to be recorded in the log like an ordinary write. Otherwise the digest of
    // the old park would still apply, and this read would report damage.
    EXPECT_EQ(restarted.read({"third.json"}), Json::parse(R"({ "castle": 1 })"));
    EXPECT_THAT(restarted.restorations(), IsEmpty());
    EXPECT_THAT(takeErrors(), IsEmpty());
}

// Two failed openings leave a third attempt that succeeds; three use them all up and the old park
// stays. Either way there is one error and one outcome, so a listener hears of the write, not of
// its attempts.
TEST_F(QZTableToFileTest, AWriteIsTriedThreeTimesBeforeItIsGivenUp) {
    // The disk cannot open the new file that many times, then can again.
    for (const int failures : {2, 3}) {
        SCOPED_TRACE(fmt::format("{} failures", failures));
        store.write(oldPark, park);
        int opens = 0;
        files.setFaultInjector([&](FileOperation operation, const auto&) {
            // The counter moves only for openings, because && skips its right side for other
            // operations. With a limit of 2 it lets the third opening through.
            return operation == FileOperation::Open && opens++ < failures ? EIO : 0;
        });
        std::vector<WriteOutcome> outcomes;
        const auto listener =
            store.written.listen([&](const Location&, WriteOutcome outcome) { outcomes.push_back(outcome); });
        store.write(newPark, park);
        mendDisk();
        EXPECT_EQ(contentsOf("park.json"), (failures < 3 ? newPark : oldPark).dump());
        EXPECT_THAT(outcomes, ElementsAre(failures < 3 ? WriteOutcome::Saved : WriteOutcome::Failed));
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Failed to open 'park.json-new' as 'w'")));
    }

    // Nor is a new file that never reads back.
    std::vector<WriteOutcome> outcomes;
    const auto listener =
        store.written.listen([&](const Location&, WriteOutcome outcome) { outcomes.push_back(outcome); });
    // The draft is written without an error but cannot be read back. It must then not replace the
    // save, since its contents are unproven.
    files.setFaultInjector([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Read && path.filename() == "park.json-new" ? EIO : 0;
    });
    store.write(Json{{"castle", 9}}, park);
    mendDisk();
    EXPECT_EQ(contentsOf("park.json"), oldPark.dump());
    EXPECT_THAT(outcomes, ElementsAre(WriteOutcome::Failed));
    (void)takeErrors();
}

// Holds are released by leaving their scope, and they nest. The end of the inner one writes
// nothing; when the outer one ends, both tables held in the meantime are written.
TEST_F(QZTableToFileTest, NestedHoldsWriteOnlyWhenTheOutermostEnds) {
    store.write(oldPark, park);
    {
        const auto outer = store.holdWrites();
        {
            const auto inner = store.holdWrites();
            store.write(newPark, park);
        }
        store.write(Json{{"coins", 2}}, {"credits.json"});
        EXPECT_EQ(contentsOf("park.json"), oldPark.dump());
        EXPECT_EQ(contentsOf("credits.json"), "(missing)");
    }
    EXPECT_EQ(contentsOf("park.json"), newPark.dump());
    EXPECT_EQ(contentsOf("credits.json"), R"({"coins":2})");
}

TEST_F(QZTableToFileTest, ASaveHoldsOneOfItsLastTwoWritesAndItsGenerationOneOfTheThreeBefore) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    std::vector<std::string> written;
    for (int castle = 1; castle <= 5; ++castle) {
        store.write(Json{{"castle", castle}}, park);
        // Keeps the exact bytes of each write, so that written[0] holds castle 1 and written[4]
        // holds castle 5.
        written.push_back(contentsOf("park.json"));
    }
    // Reading may change the log, for one when damage is set aside, so each case below starts from
    // this copy.
    const std::string record = contentsOf(std::string(QZTableToFile::kDigestsName));
    const std::string damaged = R"({"castle":0})";
    // The save and generation in place, the castle read, and whether it is told from the generation or lost.
    const std::tuple<std::string, std::string, int, std::optional<bool>> cases[] = {
        {written[3], written[2], 4, std::nullopt},  // a kill before the last rename
        {written[2], written[3], 4, true},          // older than the last two
        {damaged, written[1], 2, true},             // the oldest generation taken
        {damaged, written[0], 0, false},
    };
    for (const auto& [save, generation, castle, fromGeneration] : cases) {
        SCOPED_TRACE(fmt::format("{} over {}", save, generation));
        put("park.json", save);
        put("park.json-previous", generation);
        put(std::string(QZTableToFile::kDigestsName), record);
        QZTableToFile reopened{files, errors};
        EXPECT_EQ(reopened.readAs(park, castleOf), castle);
        if (!fromGeneration) {
            EXPECT_THAT(reopened.restorations(), IsEmpty());
        } else {
            ASSERT_EQ(reopened.restorations().size(), 1);
            EXPECT_EQ(reopened.restorations()[0].savedAt.has_value(), *fromGeneration);
        }
        (void)takeErrors();
    }
}

// Each write is recorded before its rename, so a run of failed ones adds digests for bytes that
// did not become the save. The digest of the file really in place must not be pushed out by them,
// or a sound save would be taken for damage.
TEST_F(QZTableToFileTest, ASaveStaysSoundHoweverManyWritesInARowNeverCameToTheirRename) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    // The save's own rename fails, or the folder's sync after it: the record is written as ever.
    const auto failing = [&](const Location& save, bool afterTheRename) {
        // The save's name is copied into the injector, which outlives this call. Matching by the
        // start of the name also catches the draft, but leaves the log's own operations alone.
        files.setFaultInjector(
            [save, afterTheRename](FileOperation operation, const std::filesystem::path& path) {
                const bool hit = afterTheRename
                                     ? operation == FileOperation::Sync && std::filesystem::is_directory(path)
                                     : operation == FileOperation::Rename &&
                                           path.filename().string().starts_with(save.fileName);
                return hit ? EIO : 0;
            });
    };
    struct Case {
        std::string_view what;
        bool restarting;
        bool firstRenamed;
    };
    for (const auto& [what, restarting, firstRenamed] :
         {Case{"killed before the rename at two starts in a row", true, false},
          Case{"refused twice in a run", false, false},
          Case{"renamed without the folder's sync, then refused", false, true}}) {
        SCOPED_TRACE(what);
        // The first word of each case names its file, giving killed.json, refused.json and
        // renamed.json, so the cases do not disturb one another.
        const Location save{fmt::format("{}.json", what.substr(0, what.find(' ')))};
        store.write(Json{{"castle", 1}}, save);
        store.write(Json{{"castle", 2}}, save);
        std::optional<QZTableToFile> run;
        for (int castle = 3; castle <= 4; ++castle) {
            // A restarting case gets a new store for each failed write and has to find castle 2
            // both times; the others keep one store, and with it what it remembers.
            if (restarting || !run) {
                run.emplace(files, errors);
                EXPECT_EQ(run->readAs(save, castleOf), 2);
            }
            // Only in the last case does the first of the two writes get as far as its rename,
            // with the folder's sync failing after it. The second write fails at its rename in
            // every case.
            failing(save, firstRenamed && castle == 3);
            run->write(Json{{"castle", castle}}, save);
            mendDisk();
        }
        // In the case that was renamed, castle 3 is in place although its write did not finish
        // cleanly; in the others it is still the 2 from before.
        const int last = firstRenamed ? 3 : 2;
        run.emplace(files, errors);
        EXPECT_EQ(run->readAs(save, castleOf), last);
        EXPECT_THAT(run->restorations(), IsEmpty());

        // The write that never came to its rename, made again, and then one cut short after it.
        run->write(Json{{"castle", 4}}, save);
        failing(save, false);
        run->write(Json{{"castle", 6}}, save);
        mendDisk();
        run.emplace(files, errors);
        EXPECT_EQ(run->readAs(save, castleOf), 4);
        EXPECT_THAT(run->restorations(), IsEmpty());

        // Its generation, the same save once written over, still guards it.
        run->write(Json{{"castle", 9}}, save);
        // The 9 turns into an 8, which reads well but matches no write, so the 4 in the generation
        // is returned.
        flipDigit(*this, save.fileName);
        run.emplace(files, errors);
        EXPECT_EQ(run->readAs(save, castleOf), 4);
        ASSERT_EQ(run->restorations().size(), 1);
        EXPECT_TRUE(run->restorations()[0].savedAt);
        (void)takeErrors();
    }
}

// Entries are judged one at a time when there is nothing to fall back on: those the reader accepts
// are kept and written back, and the original file is set aside whole. Because the file left is
// sound or gone, the second start finds nothing to tell.
TEST_F(QZTableToFileTest, ARecordWithoutAGoodGenerationKeepsItsSoundEntriesAndIsToldAtOneStartOnly) {
    const Location scores{"scores.json"};
    std::map<std::string, int> heard;
    const auto take = [&](const std::string& name, const Json& score) { heard[name] = score.get<int>(); };
    struct Case {
        std::string_view saved;
        std::map<std::string, int> sound;
        std::string_view kept;  ///< the file as written back, or missing once set aside
    };
    // In the first case "five" makes get<int> throw for bob while alice passes. In the second no
    // entry is left, so nothing is written back, and the save ends up missing rather than an empty
    // table.
    for (const auto& [saved, sound, kept] :
         {Case{R"({"alice": 3, "bob": "five"})", {{"alice", 3}}, R"({"alice":3})"},
          Case{R"({"bob": "five"})", {}, "(missing)"}}) {
        SCOPED_TRACE(saved);
        for (const std::string& name : documents())
            std::filesystem::remove_all(files.pathFor(name, Directory::Documents));
        put("scores.json", saved);  // as a build that recorded no digests left it, with no generation
        for (const bool first : {true, false}) {
            QZTableToFile started{files, errors};
            heard.clear();
            started.readEntries(scores, take);
            EXPECT_EQ(heard, sound);
            if (first) {
                ASSERT_EQ(started.restorations().size(), 1);
                EXPECT_FALSE(started.restorations()[0].savedAt);
                EXPECT_EQ(started.restorations()[0].inPart, !sound.empty()) << "part lost, or all";
                EXPECT_EQ(contentsOf("scores.json"), kept);
                EXPECT_EQ(contentsOf("scores.json-damaged"), saved);
            } else {
                EXPECT_THAT(started.restorations(), IsEmpty());
            }
        }
        (void)takeErrors();
    }
}

// The store must check the file it is about to keep as the generation, both when it wrote that
// file itself and when it only knows it from the log. Here that file is the new park with its 4
// flipped to 5.
TEST_F(QZTableToFileTest, ASaveDamagedAndThenWrittenOverIsNotTakenForItsGeneration) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    for (const bool nextRun : {false, true}) {
        SCOPED_TRACE(nextRun ? "written over at the next start" : "written over in the same run");
        for (const std::string& name : documents())
            std::filesystem::remove(files.pathFor(name, Directory::Documents));
        std::optional<QZTableToFile> writer{std::in_place, files, errors};
        writer->write(oldPark, park);
        writer->write(newPark, park);
        flipDigit(*this, "park.json");
        // emplace destroys the first store and builds another over the same files, so the write
        // below begins without having read the park.
        if (nextRun) writer.emplace(files, errors);
        writer->write(Json{{"castle", 8}}, park);
        flipDigit(*this, "park.json");

        QZTableToFile reopened{files, errors};
        // The 8 written last was flipped to 9. The generation cannot help, being damaged or
        // absent, so the restoration carries no time.
        EXPECT_EQ(reopened.readAs(park, castleOf), 9) << "as it stands, its generation being no better";
        ASSERT_EQ(reopened.restorations().size(), 1);
        EXPECT_FALSE(reopened.restorations()[0].savedAt);
        (void)takeErrors();
    }
}

// Tells apart three ways for a save to be missing: its generation is there, it was recorded as
// written, or its first write did not reach the rename. The first is restored, the second told as
// lost, and the third is no loss, since the caller had no save yet.
TEST_F(QZTableToFileTest, AGoneSaveIsToldWhenItLeftAGenerationOrWasWritten) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    // An earlier build's save gone beside its generation comes back from it.
    put("park.json-previous", oldPark.dump());
    EXPECT_EQ(store.readAs(park, castleOf), 3);
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_TRUE(store.restorations()[0].savedAt);

    // One that this build wrote, gone with its generation, is told as lost.
    const Location scores{"scores.json"};
    store.write(newPark, scores);
    std::filesystem::remove(files.pathFor("scores.json", Directory::Documents));
    EXPECT_FALSE(store.read(scores));
    ASSERT_EQ(store.restorations().size(), 2);
    EXPECT_FALSE(store.restorations()[1].savedAt);

    // The first write of a save, cut short before its rename, leaves its draft and loses nothing.
    const Location third{"third.json"};
    failAlways(FileOperation::Rename);
    store.write(newPark, third);
    mendDisk();
    QZTableToFile restarted{files, errors};
    EXPECT_FALSE(restarted.read(third));
    EXPECT_THAT(restarted.restorations(), IsEmpty());
    (void)takeErrors();
}

// An unfinished last line is what a run ending midway leaves, and only that line is ignored. A
// damaged line within the log makes the whole log count for nothing, so that it cannot declare
// sound saves damaged.
TEST_F(QZTableToFileTest, ARecordCutShortIsKeptAndADamagedOneTakenForNoneUntilTheNextWrite) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    const Location scores{"scores.json"};
    const std::string record(QZTableToFile::kDigestsName);
    // Each but the first damages the first line, which is the park's first write.
    const std::tuple<std::string_view, std::function<void(std::string&)>, bool> cases[] = {
        {"cut short by a kill", [](std::string& text) { text += "0f3a9c1e 5d"; }, true},
        {"a bit flipped in a line's check", [](std::string& text) { text.at(0) ^= 1; }, false},
        {"a bit flipped after a line's check", [](std::string& text) { text.at(8) ^= 1; }, false},
        {"a bit flipped in a line's name", [](std::string& text) { text.at(text.find("park")) ^= 1; }, false},
    };
    for (const auto& [damage, apply, kept] : cases) {
        SCOPED_TRACE(damage);
        for (const std::string& name : documents())
            std::filesystem::remove(files.pathFor(name, Directory::Documents));
        {
            QZTableToFile earlier{files, errors};
            earlier.write(oldPark, park);
            earlier.write(newPark, park);
            earlier.write(Json{{"castle", 7}}, scores);
        }
        std::string text = contentsOf(record);
        apply(text);
        put(record, text);

        // A record that is kept guards the saves still; one taken for none leaves them read as they stand.
        flipDigit(*this, "park.json");
        QZTableToFile restarted{files, errors};
        // The park's 4 was flipped to 5. With the log intact that is noticed and the generation
        // gives 3; without it the 5 is taken at its word.
        EXPECT_EQ(restarted.readAs(park, castleOf), kept ? 3 : 5);
        EXPECT_EQ(restarted.restorations().size(), kept ? 1 : 0);

        // The next write records anew, and every save that the record still knows is guarded again.
        restarted.write(Json{{"castle", 8}}, park);
        flipDigit(*this, "park.json");
        flipDigit(*this, "scores.json");
        QZTableToFile again{files, errors};
        std::ignore = again.readAs(park, castleOf);
        std::ignore = again.readAs(scores, castleOf);
        // With the log kept, both saves are still known and both flips are told. With it
        // discarded, only the park was recorded again by the write above, so the flip in the
        // scores goes unnoticed.
        EXPECT_EQ(again.restorations().size(), kept ? 2 : 1);
        (void)takeErrors();
    }
}

TEST_F(QZTableToFileTest, TheRecordStaysSmallHoweverOftenASaveIsWritten) {
    const Location scores{"scores.json"};
    // Written once, before the thousand others, so its digest is the oldest. Shrinking the log
    // must carry it over and not just keep the latest lines.
    store.write(oldPark, scores);
    for (int castle = 0; castle < 1000; ++castle) store.write(Json{{"castle", castle}}, park);
    // If each write left even 17 bytes behind, a thousand would take 17000 and pass this limit, so
    // the log has to drop entries that no longer matter.
    EXPECT_LE(contentsOf(std::string(QZTableToFile::kDigestsName)).size(), 16384);

    flipDigit(*this, "park.json");
    flipDigit(*this, "scores.json");
    QZTableToFile restarted{files, errors};
    // The last castle, 999, is flipped to 899, and the generation holds the write before it, 998.
    EXPECT_EQ(restarted.read(park), Json({{"castle", 998}}));
    EXPECT_TRUE(restarted.read(scores));
    ASSERT_EQ(restarted.restorations().size(), 2) << "both still guarded";
    EXPECT_TRUE(restarted.restorations()[0].savedAt);
    (void)takeErrors();
}

TEST_F(QZTableToFileTest, ARecordThatFailsIsReportedAndLosesNoWrite) {
    const std::string record(QZTableToFile::kDigestsName);
    // Only operations on the log fail, so that whatever happens to the save follows from the log
    // alone.
    const auto failing = [&](FileOperation operationFailing, int code) {
        files.setFaultInjector([=](FileOperation operation, const std::filesystem::path& path) {
            return operation == operationFailing && path.filename() == record ? code : 0;
        });
    };
    std::vector<std::string> outcomes;
    const auto listener = store.written.listen([&](const Location& location, WriteOutcome outcome) {
        outcomes.push_back(fmt::format("{} {}", location.fileName, static_cast<int>(outcome)));
    });
    store.write(oldPark, park);

    // One that cannot be read guards nothing.
    failing(FileOperation::Open, EACCES);
    // Without its log the store cannot check the bytes, but it still hands out the save and
    // reports why the check was not made.
    EXPECT_EQ(store.read(park), oldPark);
    EXPECT_THAT(takeErrors(),
                ElementsAre("QZTableToFile: Failed to read 'QZTableToFileDigests.log'. Code 13, "
                            "Reason: Permission denied"));

    // A full disk that cuts its line short keeps the save as it was, until a write finds room.
    failing(FileOperation::Write, ENOSPC);
    // The digest has to be on disk before the save is replaced: a save without one could be taken
    // for damage at the next start. The write is therefore refused as a whole, like any other on a
    // full disk.
    store.write(newPark, park);
    mendDisk();
    EXPECT_EQ(contentsOf("park.json"), oldPark.dump());
    EXPECT_THAT(takeErrors(), ElementsAre(AllOf(HasSubstr("write to file 'QZTableToFileDigests.log'"),
                                                HasSubstr("No space left on device"))));
    store.write(Json::object(), {"other.json"});
    EXPECT_EQ(contentsOf("park.json"), newPark.dump());
    // Saved is 0, Refused 2.
    EXPECT_THAT(outcomes, ElementsAre("park.json 0", "park.json 2", "other.json 0", "park.json 0"));

    // The line cut short was left out, and the record guards the save.
    flipDigit(*this, "park.json");
    QZTableToFile restarted{files, errors};
    // The park was flipped from 4 to 5, and only a log that still reads can tell. Had the
    // unfinished line spoiled those after it, the 5 would have come back.
    EXPECT_EQ(restarted.read(park), oldPark);
    EXPECT_EQ(restarted.restorations().size(), 1);
    (void)takeErrors();
}

TEST_F(QZTableToFileTest, ADamagedSaveThatCannotBeSetAsideIsNotWrittenOver) {
    std::vector<std::string> outcomes;
    const auto listener = store.written.listen([&](const Location& location, WriteOutcome outcome) {
        outcomes.push_back(fmt::format("{} {}", location.fileName, static_cast<int>(outcome)));
    });
    put("park.json", "{");
    failAlways(FileOperation::Rename, ENOSPC);
    EXPECT_FALSE(store.read(park));
    // Writing would destroy the only copy of the damaged file, so the table is refused and held
    // back until that file can be moved.
    store.write(newPark, park);
    EXPECT_EQ(contentsOf("park.json"), "{");
    EXPECT_THAT(takeErrors(), Contains("QZTableToFile: Failed to rename 'park.json' to 'park.json-damaged'. "
                                       "Code 28, Reason: No space left on device"));
    mendDisk();
    // The first write that finds room brings back the held park, which now sets the damage aside
    // before taking its place.
    store.write(Json::object(), {"other.json"});
    EXPECT_EQ(contentsOf("park.json"), newPark.dump());
    EXPECT_EQ(contentsOf("park.json-damaged"), "{");
    EXPECT_THAT(outcomes, ElementsAre("park.json 2", "other.json 0", "park.json 0"));

    // Nor when only its own renames fail, and a new file could take its place.
    put("scores.json", "{");
    // The fault matches the save as the source of a rename. Renaming the draft over it would
    // succeed, so nothing but the store's own decision keeps the damaged file there.
    files.setFaultInjector([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Rename && path.filename() == "scores.json" ? ENOSPC : 0;
    });
    EXPECT_FALSE(store.read({"scores.json"}));
    store.write(newPark, {"scores.json"});
    mendDisk();
    EXPECT_EQ(contentsOf("scores.json"), "{");

    // However many writes in a row it holds back, its generation still reads at the next start.
    const Location kept{"kept.json"};
    store.write(oldPark, kept);
    store.write(newPark, kept);
    put("kept.json", "{");
    files.setFaultInjector([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Rename && path.filename() == "kept.json" ? ENOSPC : 0;
    });
    EXPECT_EQ(store.read(kept), oldPark);
    // Four writes are held back in a row. Were each recorded at the cost of an older digest, the
    // one for the generation would drop out, and the next start would refuse the old park as
    // unknown.
    for (int castle = 4; castle <= 7; ++castle) store.write(Json{{"castle", castle}}, kept);
    mendDisk();
    QZTableToFile restarted{files, errors};
    EXPECT_EQ(restarted.read(kept), oldPark);
    (void)takeErrors();

    // A lost save's bad generation is set aside with it, or reported where it cannot be.
    const Location both{"both.json"};
    store.write(oldPark, both);
    store.write(newPark, both);
    put("both.json", "{");
    // With both files broken there is nothing to return. The save is moved aside even though
    // moving the generation fails, so one failure does not hold up the other.
    put("both.json-previous", "{");
    files.setFaultInjector([](FileOperation operation, const std::filesystem::path& path) {
        return operation == FileOperation::Rename && path.filename() == "both.json-previous" ? ENOSPC : 0;
    });
    EXPECT_FALSE(store.read(both));
    mendDisk();
    EXPECT_THAT(takeErrors(),
                Contains("QZTableToFile: Failed to rename 'both.json-previous' to "
                         "'both.json-previous-damaged'. Code 28, Reason: No space left on device"));
    EXPECT_EQ(contentsOf("both.json-damaged"), "{");
}

}  // namespace
}  // namespace qz::test
