#include "qzkivolibrary/storage/SaveWriter.hpp"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.hpp"
#include "qzkivolibrary/storage/QZTableToFile.hpp"
#include "support/EngineFixture.hpp"
#include "support/RecordingSinks.hpp"

namespace qz::test {
namespace {

using engine::FileOperation;
using namespace testing;

/// A store on the engine's documents whose writes go through a writer. The disk can be held, so that a test
/// sees what the frame thread has before the writer gets to it.
class SaveWriterTest : public support::EngineFixture {
protected:
    SaveWriterTest() {
        engine.files.setFaultInjector([this](FileOperation operation, const std::filesystem::path& path) {
            if (operation != FileOperation::Rename) return 0;
            std::unique_lock lock(mutex);
            isRenaming = true;
            opened.notify_all();
            opened.wait(lock, [this] { return isOpen; });
            renames.push_back({path.filename().string(), std::this_thread::get_id()});
            return path.filename() == refused ? ENOSPC : 0;
        });
        store.written
            .listen([this](const Location& location, WriteOutcome outcome) {
                told.push_back(fmt::format("{} {}", location.fileName,
                                           outcome == WriteOutcome::Saved ? "saved" : "refused"));
                EXPECT_EQ(std::this_thread::get_id(), frameThread);
            })
            .detach();
    }
    ~SaveWriterTest() override {
        open();
        store.settleWrites();
        engine.files.setFaultInjector({});
    }

    /// Lets the writer rename its drafts, which it waits to do until then.
    void open() {
        {
            const std::scoped_lock lock(mutex);
            isOpen = true;
        }
        opened.notify_all();
    }
    /// Opens from another thread once the writer has come to a rename, while the frame thread waits for it;
    /// `joined` opens it too, so that a read that should not wait at all cannot hang.
    std::thread openWhenRenaming() {
        return std::thread([this] {
            {
                std::unique_lock lock(mutex);
                opened.wait(lock, [this] { return isRenaming || isOpen; });
            }
            open();
        });
    }
    void joined(std::thread& opener) {
        open();
        opener.join();
    }

    bool onDisk(const std::string& name) { return engine.files.exists(name, engine::Directory::Documents); }

    struct Rename {
        std::string file;
        std::thread::id thread;
    };

    std::mutex mutex;
    std::condition_variable opened;
    bool isOpen = false;
    bool isRenaming = false;
    std::vector<Rename> renames;
    std::string refused;
    std::vector<std::string> told;
    const std::thread::id frameThread = std::this_thread::get_id();

    RecordingErrorSink sink;
    SaveWriter writer{engine, sink};
    QZTableToFile store{engine.files, sink, &writer};
};

TEST_F(SaveWriterTest, WritesOnItsThreadInTheOrderGivenAndTellsOnTheFrameThreadInTheSameOrder) {
    refused = "b.json-new";
    store.write(Json{{"a", 1}}, {"a.json"});
    store.write(Json{{"b", 1}}, {"b.json"});
    store.write(Json{{"a", 2}}, {"a.json"});
    EXPECT_FALSE(onDisk("a.json")) << "the frame goes on before the disk has the table";
    EXPECT_THAT(told, IsEmpty());

    open();
    writer.settle();
    std::vector<std::string> files;
    for (const Rename& rename : renames) {
        files.push_back(rename.file);
        EXPECT_NE(rename.thread, frameThread);
    }
    // The write that the disk took gives the refused one another chance.
    // "a.json" is the second write's keeping of the first as its generation. Before the refused one is
    // tried again, the record of digests is written anew without the line of the rename that never came.
    const std::string record = std::string(QZTableToFile::kDigestsName) + "-new";
    EXPECT_THAT(files, ElementsAre("a.json-new", "b.json-new", "a.json", "a.json-new", record, "b.json-new"));
    EXPECT_THAT(told, ElementsAre("a.json saved", "b.json refused", "a.json saved", "b.json refused"));
    EXPECT_THAT(sink.messages, Contains(HasSubstr("rename 'b.json-new'")));
    EXPECT_EQ(store.read({"a.json"}), (Json{{"a", 2}}));
}

TEST_F(SaveWriterTest, AReadWaitsForTheWritesBeforeIt) {
    engine.step();
    engine.step();
    store.write(Json{{"a", 1}}, {"a.json"});
    std::thread opener = openWhenRenaming();
    EXPECT_EQ(store.read({"a.json"}), (Json{{"a", 1}}));
    joined(opener);

    // So do the file's own text and whether it is there, each behind a disk held again.
    const auto heldAgain = [this] {
        const std::scoped_lock lock(mutex);
        isOpen = false;
        isRenaming = false;
    };
    heldAgain();
    store.write(Json{{"b", 1}}, {"b.json"});
    opener = openWhenRenaming();
    EXPECT_EQ(store.readContentsOfFile({"b.json"}), std::optional<std::string>(R"({"b":1})"));
    joined(opener);
    heldAgain();
    store.write(Json{{"c", 1}}, {"c.json"});
    opener = openWhenRenaming();
    EXPECT_TRUE(store.holds({"c.json"}));
    joined(opener);
}

TEST_F(SaveWriterTest, AStoreLetGoWithWritesWaitingWritesThemFirst) {
    engine.step();
    engine.step();
    std::thread opener = openWhenRenaming();
    {
        QZTableToFile leaving{engine.files, sink, &writer};
        leaving.write(Json{{"b", 1}}, {"b.json"});
        leaving.write(Json{{"b", 2}}, {"b.json"});
    }
    joined(opener);
    writer.settle();
    EXPECT_EQ(store.read({"b.json"}), (Json{{"b", 2}}));
}

TEST_F(SaveWriterTest, HoldsTheWritesUntilTheFirstFrameIsDrawnAndTheStartReadsWithoutWaiting) {
    store.write(Json{{"a", 1}}, {"a.json"});
    store.write(Json{{"a", 2}}, {"a.json"});
    std::thread opener = openWhenRenaming();
    EXPECT_EQ(store.read({"a.json"}), (Json{{"a", 2}}));
    EXPECT_EQ(store.read({"b.json"}), std::nullopt);
    joined(opener);
    EXPECT_THAT(renames, IsEmpty()) << "the reads waited for the writer";

    engine.step();  // the first frame, which is then drawn
    EXPECT_TRUE(writer.isHolding());
    engine.step();
    EXPECT_FALSE(writer.isHolding());
    writer.settle();
    EXPECT_THAT(told, ElementsAre("a.json saved", "a.json saved"));
    EXPECT_TRUE(onDisk("a.json"));
    EXPECT_EQ(store.read({"a.json"}), (Json{{"a", 2}}));
}

TEST_F(SaveWriterTest, TheAppWaitsForTheWriterBeforeItIsSuspendedAndWritesAtOnceUntilItResumes) {
    store.write(Json{{"a", 1}}, {"a.json"});
    std::thread opener = openWhenRenaming();
    engine.notify(engine::ApplicationEvent::Suspend);
    EXPECT_TRUE(onDisk("a.json"));
    EXPECT_THAT(told, ElementsAre("a.json saved"));
    joined(opener);

    store.write(Json{{"b", 1}}, {"b.json"});
    EXPECT_TRUE(onDisk("b.json"));
    EXPECT_EQ(renames.back().thread, frameThread);

    engine.notify(engine::ApplicationEvent::Resume);
    store.write(Json{{"c", 1}}, {"c.json"});
    writer.settle();
    EXPECT_NE(renames.back().thread, frameThread);
}

TEST_F(SaveWriterTest, AStoppedStoreWritesNothingMoreAndReadsWhatItLastHad) {
    open();
    engine.step();
    engine.step();
    store.write(Json{{"a", 1}}, {"a.json"});
    store.write(Json{{"b", 1}}, {"b.json"});
    (void)store.read({"b.json"});
    told.clear();

    // The directory comes to hold another's saves, which this store cannot read, and their generations.
    for (const char* name : {"a.json", "b.json", "c.json"})
        engine.files.write(name, engine::Directory::Documents, "another's");
    engine.files.write("a.json-previous", engine::Directory::Documents, R"({"a": 9})");
    store.stopWriting();
    store.write(Json{{"a", 2}}, {"a.json"});
    store.writeAgain();
    engine.notify(engine::ApplicationEvent::Suspend);  // which writes at once
    store.write(Json{{"b", 2}}, {"b.json"});
    engine.notify(engine::ApplicationEvent::Resume);
    writer.settle();
    for (const char* name : {"a.json", "b.json", "c.json"})
        EXPECT_EQ(engine.files.read(name, engine::Directory::Documents), "another's") << name;
    EXPECT_THAT(told, IsEmpty());

    EXPECT_EQ(store.read({"a.json"}), (Json{{"a", 2}}));
    EXPECT_EQ(store.read({"b.json"}), (Json{{"b", 2}}));
    EXPECT_EQ(store.read({"c.json"}), std::nullopt) << "another's, never this store's";
    EXPECT_EQ(store.restoreEntry({"a.json"}, "a", [](const Json&) {}), std::nullopt)
        << "another's generation";
    EXPECT_THAT(store.restorations(), IsEmpty());
    EXPECT_THAT(sink.messages, IsEmpty());
}

}  // namespace
}  // namespace qz::test
