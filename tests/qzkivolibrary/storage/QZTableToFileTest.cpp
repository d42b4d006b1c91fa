#include "qzkivolibrary/storage/QZTableToFile.hpp"

#include <fmt/format.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "StoreFixture.hpp"
#include "qzkivolibrary/core/Assert.hpp"

namespace qz::test {
namespace {

using engine::Directory;
using engine::FileOperation;
using namespace testing;

struct FileStore : StoreFixture {
    void failAlways(FileOperation failing, int code = EIO) {
        files.setFaultInjector(
            [=](FileOperation operation, const auto&) { return operation == failing ? code : 0; });
    }
    void mendDisk() { files.setFaultInjector({}); }

    QZTableToFile store{files, errors};
    const Location park{"park.json"};
};

struct QZTableToFileTest : Test, FileStore {};

TEST_F(QZTableToFileTest, ReadsBackWhatItWrote) {
    EXPECT_FALSE(store.read(park));
    store.write(oldPark, park);
    store.write(Json::object());
    EXPECT_THROW(store.write(nullptr, park), AssertionError);

    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    EXPECT_TRUE(store.read().value().empty());
    EXPECT_EQ(Json::parse(store.readContentsOfFile(park).value()), oldPark)
        << "the text as it stands on disk";
    EXPECT_EQ(store.readContentsOfFile({"nowhere.json"}), std::nullopt);
    EXPECT_THAT(documents(), ElementsAre("QZTableToFileDigests.log", "data.txt", "park.json"));
    EXPECT_THAT(takeErrors(), IsEmpty());
}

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
    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    mendDisk();
    (void)takeErrors();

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
    std::ignore = disk.store.read(disk.park);
    disk.takeErrors();

    int count = 0;
    disk.files.setFaultInjector([&](FileOperation, const auto&) {
        const int current = count++;
        return current == step || (fromThenOn && current > step) ? ENOSPC : 0;
    });
    disk.store.write(disk.newPark, disk.park);
    disk.mendDisk();
    if (count <= step) return false;

    EXPECT_THAT(disk.takeErrors(), Contains(HasSubstr("Code 28, Reason: No space left on device")));
    if (storedIsDamaged) {
        EXPECT_THAT((std::vector{disk.contentsOf("park.json"), disk.contentsOf("park.json-damaged")}),
                    Contains(stored));
    } else {
        const Json left = QZTableToFile(disk.files, disk.errors).read(disk.park).value_or("nothing");
        EXPECT_TRUE(left == disk.oldPark || left == disk.newPark) << left;
    }

    disk.store.write(disk.newPark, disk.park);
    EXPECT_EQ(disk.contentsOf("park.json"), disk.newPark.dump());
    EXPECT_EQ(disk.contentsOf("park.json-damaged"), storedIsDamaged ? stored : "(missing)");
    return true;
}

TEST(AParkIsNeverLost, WhicheverStepOfAFileWriteFails) {
    for (const bool storedIsDamaged : {false, true}) {
        for (const bool fromThenOn : {false, true}) {
            int step = 0;
            for (;; ++step) {
                SCOPED_TRACE(
                    fmt::format("step {}, from then on {}, damaged {}", step, fromThenOn, storedIsDamaged));
                if (!survivesFailingStep(step, fromThenOn, storedIsDamaged)) break;
            }
            EXPECT_GE(step, 9) << "open, write, sync, close, open, read, close, rename and sync at the least";
        }
    }
}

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
    for (const auto& [operation, messages, survivor] : cases) {
        store.write(oldPark, park);
        failAlways(operation);
        store.write(newPark, park);
        mendDisk();
        EXPECT_EQ(takeErrors(), messages);
        EXPECT_EQ(contentsOf("park.json"), survivor.dump());
    }

    failAlways(FileOperation::Close);
    EXPECT_EQ(store.read(park), std::make_optional(oldPark));
    mendDisk();
    EXPECT_THAT(takeErrors(), ElementsAre(failed("close file 'park.json' after read")));

    store.write(newPark, {"park.json", Directory::Resources});
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Failed to open 'park.json-new' as 'w'")));
}

TEST_F(QZTableToFileTest, KeepsEveryFileThatDidNotDecode) {
    for (const std::string damage : {"", R"({"castle": 3, "ri)", "\xff\xfe garbage", "null"}) {
        const bool first = !files.exists("park.json-previous", Directory::Documents);
        put("park.json", damage);
        // The write before the last is then the generation.
        EXPECT_EQ(store.read(park), first ? std::nullopt : std::make_optional(oldPark));
        EXPECT_THAT(takeErrors(), ElementsAre("QZTableToFile: File 'park.json' is not a JSON file."));
        store.write(oldPark, park);
        store.write(newPark, park);
        EXPECT_EQ(contentsOf("park.json-damaged"), damage);
    }
    EXPECT_EQ(contentsOf("park.json-damaged-2"), R"({"castle": 3, "ri)");
}

TEST_F(QZTableToFileTest, KeepsAFileThatCouldNotBeOpenedUnlessALaterReadSucceeds) {
    for (const bool readAgain : {true, false}) {
        store.write(oldPark, park);
        failAlways(FileOperation::Open, EACCES);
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

TEST_F(QZTableToFileTest, KeepsAFileThatItsReaderRejects) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    put("park.json", oldPark.dump());  // as a build that recorded no digests left it
    EXPECT_EQ(store.readAs(park, castleOf), 3);

    put("park.json", R"({"castle": "three"})");
    EXPECT_FALSE(store.readAs(park, castleOf));
    EXPECT_THAT(takeErrors(),
                ElementsAre(AllOf(StartsWith("QZTableToFile: File 'park.json'"), HasSubstr("castle"))));
    store.write(newPark, park);
    EXPECT_EQ(contentsOf("park.json-damaged"), R"({"castle": "three"})");
}

/// Something in a save's place that is not a sound file of it.
struct Damage {
    std::string_view name;
    std::function<void(const std::filesystem::path& file)> apply;
};

const std::vector<Damage> kDamages{
    {"not JSON", [](const auto& file) { std::ofstream(file) << R"({"castle": 4, "ri)"; }},
    {"rejected by its reader", [](const auto& file) { std::ofstream(file) << R"({"castle": "four"})"; }},
    {"a pipe",
     [](const auto& file) {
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
         const auto outside = file.parent_path().parent_path() / "outside.json";
         std::ofstream(outside) << R"({"castle": 9})";
         std::filesystem::remove(file);
         std::filesystem::create_symlink(outside, file);
     }},
};

TEST_F(QZTableToFileTest, WhatIsDamagedInASavesPlaceIsReplacedByItsLastGoodGeneration) {
    const auto castleOf = [](const Json& table) { return requiredField<int>(table, "castle"); };
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        for (const std::string& name : documents())
            std::filesystem::remove_all(files.pathFor(name, Directory::Documents));
        QZTableToFile reopened{files, errors};
        reopened.write(oldPark, park);
        reopened.write(newPark, park);
        EXPECT_EQ(contentsOf("park.json-previous"), oldPark.dump());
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
    const auto take = [&](const std::string& name, const Json& score) { heard[name] = score.get<int>(); };

    // "bob" with one bit flipped is "bnb": the record reads well, but is not what was written.
    put("scores.json", R"({"alice":4,"bnb":5})");
    store.readEntries(scores, take);
    EXPECT_EQ(heard, (std::map<std::string, int>{{"alice", 3}, {"bob", 5}}));
    EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("its bytes are not those that were written")));
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_TRUE(store.restorations()[0].savedAt);
    EXPECT_EQ(contentsOf("scores.json"), R"({"alice":3,"bob":5})") << "written back";
    EXPECT_TRUE(files.exists("scores.json-damaged", Directory::Documents));

    // Whatever names a save that was written holds, it is read as it stands.
    for (const std::string_view table : {R"({"alice": 4, "bob": 5, "bnb": 1})", R"({"alice": 4, "bnb": 1})",
                                         R"({"alice": 4, "carol": 1})"}) {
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
    EXPECT_EQ(store.readAs(scores, castleOf), 2);
    ASSERT_EQ(store.restorations().size(), 1);
    EXPECT_FALSE(store.restorations()[0].savedAt);
    EXPECT_TRUE(store.restorations()[0].inPart);
    (void)takeErrors();

    // A file of an earlier build, over which the first write of this one is cut short before its rename,
    // reads as it stands.
    put("park.json", oldPark.dump());
    QZTableToFile killed{files, errors};
    failAlways(FileOperation::Rename);
    killed.write(newPark, park);
    mendDisk();
    (void)takeErrors();
    QZTableToFile restarted{files, errors};
    EXPECT_EQ(restarted.readAs(park, castleOf), 3);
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
}

TEST_F(QZTableToFileTest, ADefaultTakesThePlaceOfAnUnusableFile) {
    root.write("resources/first.json", R"({ "castle": 1 })");
    root.write("resources/broken.json", "{");
    put("park.json", "garbage");

    EXPECT_EQ(store.read(park, {"first.json", Directory::Resources}).value()["castle"], 1);
    EXPECT_EQ(contentsOf("park.json"), R"({ "castle": 1 })");
    EXPECT_EQ(contentsOf("park.json-damaged"), "garbage");

    takeErrors();
    EXPECT_FALSE(store.read({"other.json"}, {"broken.json", Directory::Resources}));
    EXPECT_THAT(takeErrors(), ElementsAre("QZTableToFile: Default file 'broken.json' is not a JSON file."));
}

TEST_F(QZTableToFileTest, AWriteIsTriedThreeTimesBeforeItIsGivenUp) {
    // The disk cannot open the new file that many times, then can again.
    for (const int failures : {2, 3}) {
        SCOPED_TRACE(fmt::format("{} failures", failures));
        store.write(oldPark, park);
        int opens = 0;
        files.setFaultInjector([&](FileOperation operation, const auto&) {
            return operation == FileOperation::Open && opens++ < failures ? EIO : 0;
        });
        store.write(newPark, park);
        mendDisk();
        EXPECT_EQ(contentsOf("park.json"), (failures < 3 ? newPark : oldPark).dump());
        EXPECT_THAT(takeErrors(), ElementsAre(HasSubstr("Failed to open 'park.json-new' as 'w'")));
    }
}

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

TEST_F(QZTableToFileTest, ARecordWithoutAGoodGenerationKeepsItsSoundEntriesAndIsToldAtOneStartOnly) {
    const Location scores{"scores.json"};
    std::map<std::string, int> heard;
    const auto take = [&](const std::string& name, const Json& score) { heard[name] = score.get<int>(); };
    struct Case {
        std::string_view saved;
        std::map<std::string, int> sound;
        std::string_view kept;  ///< the file as written back, or missing once set aside
    };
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

}  // namespace
}  // namespace qz::test
