#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include <atomic>
#include <random>

#include "engine/desktop/DirectoryLock.hpp"
#include "engine/desktop/ErrorLog.hpp"
#include "engine/desktop/LinkChannel.hpp"
#include "support/BuildingsFixture.hpp"

namespace taffyton::test {
namespace {

namespace fs = std::filesystem;
using testing::Contains;
using testing::HasSubstr;

class FullDisk : public BuildingsFixture {
protected:
    FullDisk() { options.device = *engine::DeviceInfo::preset("simulator"); }  // where every save is a file

    void fill(bool full) {
        driver().engine().files.setFaultInjector(
            full ? engine::FileSystem::FaultInjector([](engine::FileOperation operation, const fs::path&) {
                return operation == engine::FileOperation::Write ? ENOSPC : 0;
            })
                 : engine::FileSystem::FaultInjector{});
    }
    bool says(std::string_view text) { return driver().state().shows(text); }
};

TEST_F(FullDisk, IsToldOnceThePlayPlaysOnAndAllIsSavedOnceThereIsRoom) {
    setBalance(coins(500));
    setBalance(gems(100));
    park();
    fill(true);
    const int house = buy("gingerbread_house", kLeftPlot);
    waitFor("the notice", [this] { return says("Your park could not be saved"); });
    EXPECT_THAT(takeErrors(), Contains(HasSubstr("No space left on device")));
    dismissPopup();

    const int stand = buy("stand_hotdog", kFrontPlot);
    jump(3600);
    EXPECT_FALSE(says("Your park could not be saved")) << "the player is told once";
    EXPECT_THAT(takeErrors(), testing::Not(Contains(HasSubstr("No space left on device"))))
        << "a failure is reported once, until the disk takes a save again";
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(balance(kCreditHardCurrency), 90);

    fill(false);
    driver().suspend();  // which saves everything
    driver().resume();
    waitFor("the notice", [this] { return says("saved again"); });
    dismissPopup();
    (void)takeErrors();

    driver().crashAndRestart();
    park();
    EXPECT_EQ(balance(), 350);
    EXPECT_EQ(balance(kCreditHardCurrency), 90);
    EXPECT_EQ(game().savedBuildings.len(), stand);
    EXPECT_NE(stateOf(house), "build");
    EXPECT_NE(stateOf(stand), "build");
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

/// The data folder, or its lock, deleted while the player plays.
class DeletedFolder : public BuildingsFixture, public testing::WithParamInterface<std::string> {
protected:
    bool says(std::string_view text) { return driver().state().shows(text); }
};

TEST_P(DeletedFolder, IsToldOnceAndMadeAgainWholeWithItsLockAndTheTutorialsRecord) {
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    park();
    const fs::path data = documents.path();
    fs::remove_all(data / GetParam());
    waitFor("the notice", [this] { return says("Saves deleted!"); });
    dismissPopup();
    driver().wait(2000);
    EXPECT_FALSE(says("Saves deleted!")) << "the player is told once";

    EXPECT_THAT(
        [&] {
            engine::DocumentsFolder folder(data);
            const engine::DirectoryLock lock(folder);
        },
        testing::ThrowsMessage<std::runtime_error>(HasSubstr("already running")));
    for (const char* file :
         {"currenttutorial.json", "savedbuildings.json", "tables.db", "QZTableToDiskMetadata.db"}) {
        EXPECT_TRUE(fs::exists(data / file)) << file;
    }
    EXPECT_EQ(readSave("currenttutorial.json"), "{}");

    driver().crashAndRestart();
    park();
    EXPECT_FALSE(driver().state().tutorial) << "the tutorial begins again over the old park";
    EXPECT_EQ(stateOf(house), "idle");
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(FolderOrLock, DeletedFolder, testing::Values("", ".lock"));

/// The data folder replaced, while the player plays, by a link to another park's folder.
class ReplacedFolder : public BuildingsFixture {
protected:
    /// Every file of the folder but the lock, with what it holds.
    static std::map<std::string, std::string> contentsOf(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(folder)) {
            if (entry.path().filename() == ".lock") continue;
            std::ifstream file(entry.path(), std::ios::binary);
            files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(file), {});
        }
        return files;
    }
    /// Every file below the folder, the lock among them, with what it holds.
    static std::map<std::string, std::string> everyFileOf(const fs::path& folder) {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            std::ifstream file(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), folder).string()] =
                entry.is_directory() ? "(a folder)" : std::string(std::istreambuf_iterator<char>(file), {});
        }
        return files;
    }
    bool says(std::string_view text) { return driver().state().shows(text); }

    /// Plays on once the swap has been told: a change, a tap and a pause, after which the player has not been
    /// told again, and what the game reads again is its own.
    void playOnAfterTheSwap() {
        dismissPopup();
        setBalance(coins(7));
        tap(kCastle);
        driver().wait(2000);
        driver().suspend();
        driver().resume();
        driver().settleSaves();
        EXPECT_FALSE(says("another park")) << "the player is told once";
        EXPECT_EQ(dismissPopup(), "") << "the saves read again after a pause are this park's, as it plays";
    }
};

TEST_F(ReplacedFolder, IsNeverWrittenOverAndThePlayerIsToldThatNothingIsSaved) {
    setBalance(coins(1627));
    driver().settleSaves();
    const support::TempDirectory other;
    fs::copy(documents.path(), other.path(), fs::copy_options::recursive);  // the lock among them
    const auto otherPark = contentsOf(other.path());
    setBalance(coins(51170));
    (void)saveBuilding("gingerbread_house", kLeftPlot);
    driver().settleSaves();

    const fs::path data = documents.path();
    fs::remove_all(data);
    fs::create_directory_symlink(other.path(), data);
    waitFor("the notice", [&] { return says("another park"); });
    playOnAfterTheSwap();
    EXPECT_TRUE(contentsOf(other.path()) == otherPark) << "the other park was written over";
    fs::remove(data);
    fs::create_directory(data);
}

TEST_F(ReplacedFolder, WithoutALockIsAnotherParksTooAndTheParkIsKeptWhereItWas) {
    setBalance(coins(1627));
    const int house = saveBuilding("gingerbread_house", kLeftPlot);
    park();
    driver().settleSaves();
    // Another park: this one as it was played so far, which has lost its lock, or never ran where it is now.
    const support::TempDirectory other;
    fs::copy(documents.path(), other.path(), fs::copy_options::recursive);
    fs::remove(other.path() / ".lock");
    const auto otherPark = everyFileOf(other.path());
    setBalance(coins(51170));
    driver().settleSaves();

    const fs::path data = documents.path();
    const support::TempDirectory aside;
    fs::rename(data, aside.path() / "park");
    fs::create_directory_symlink(other.path(), data);
    waitFor("the notice", [&] { return says("Not saved!") || says("Saves deleted!"); });
    EXPECT_TRUE(says("another park"));
    EXPECT_FALSE(says("Saves deleted!")) << "taken for this park's folder";
    playOnAfterTheSwap();
    EXPECT_TRUE(everyFileOf(other.path()) == otherPark) << "the other park was written over";
    EXPECT_THAT(takeErrors(),
                testing::Each(HasSubstr("another folder stands in place of the documents directory")));

    // Started again on its own folder, the park is as it was when the folder was swapped.
    fs::remove(data);
    fs::rename(aside.path() / "park", data);
    driver().crashAndRestart();
    park();
    EXPECT_EQ(balance(), 51170);
    EXPECT_EQ(stateOf(house), "idle");
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
}

/// The folder swapped just before the game saves, on each kind of store: every save is a file on the
/// simulator, and a row of the database elsewhere.
class ReplacedFolderBeforeItIsSeen : public ReplacedFolder, public testing::WithParamInterface<const char*> {
protected:
    ReplacedFolderBeforeItIsSeen() {
        if (*GetParam() != '\0') options.device = *engine::DeviceInfo::preset(GetParam());
    }
};

TEST_P(ReplacedFolderBeforeItIsSeen, TakesNoWriteOfTheSecondBeforeTheSwapWasSeen) {
    setBalance(coins(1627));
    park();
    driver().settleSaves();
    const support::TempDirectory other;
    fs::copy(documents.path(), other.path(), fs::copy_options::recursive);  // the lock among them
    const auto otherPark = everyFileOf(other.path());

    const fs::path data = documents.path();
    const support::TempDirectory aside;
    fs::rename(data, aside.path() / "park");
    fs::create_directory_symlink(other.path(), data);
    // Saved at once by the writer, before a frame has passed: the folder has not been looked at since.
    setBalance(coins(51170));
    driver().settleSaves();
    EXPECT_TRUE(everyFileOf(other.path()) == otherPark) << "a write reached the other park";
    EXPECT_THAT(takeErrors(),
                Contains(HasSubstr("another folder stands in place of the documents directory")));

    waitFor("the notice", [&] { return says("Not saved!"); });
    EXPECT_TRUE(says("another park"));
    EXPECT_FALSE(says("could not be saved")) << "the refused write is not a full disk";
    dismissPopup();
    driver().wait(2000);
    EXPECT_FALSE(says("Not saved!")) << "the player is told once";
    EXPECT_TRUE(everyFileOf(other.path()) == otherPark) << "the other park was written over";
    EXPECT_THAT(takeErrors(), testing::IsEmpty());
    fs::remove(data);
    fs::rename(aside.path() / "park", data);
}

INSTANTIATE_TEST_SUITE_P(EachStore, ReplacedFolderBeforeItIsSeen, testing::Values("", "simulator"));

/// The folder swapped for another park's at a moment drawn at random, once in each of several plays, while
/// the game saves, collects, logs past the size at which its log turns over, and takes links, as the desktop
/// has them: the log and the link channel over the folder that the file system holds. The moment falls
/// between two steps of the play, or within a save: after the file system has looked at the folder, before
/// the change that it looked for. On each kind of store.
using ReplacedFolderWhilePlaying = ReplacedFolderBeforeItIsSeen;

TEST_P(ReplacedFolderWhilePlaying, AtAnyMomentLeavesTheOtherParkAsItWasAndIsToldOnce) {
    setBalance(coins(500));
    const int stand = saveBuilding("stand_hotdog", kFrontPlot);
    park();
    driver().settleSaves();
    const support::TempDirectory other;
    fs::copy(documents.path(), other.path(), fs::copy_options::recursive);  // the lock among them
    for (const char* log : {"taffyton.log", "taffyton.1.log"})
        std::ofstream(other.path() / log) << "the other park's " << log << "\n";
    // As a copy killed while it saved leaves them, so that a draft named by path would have one to replace.
    for (const auto& entry : fs::directory_iterator(other.path()))
        if (entry.is_regular_file())
            std::ofstream(entry.path().string() + "-new") << "the other park's draft";
    const auto otherPark = everyFileOf(other.path());

    constexpr int kPlays = 12;
    constexpr int kSteps = 12;
    std::mt19937 random(56);
    const fs::path data = documents.path();
    for (int play = 0; play < kPlays; ++play) {
        SCOPED_TRACE(fmt::format("play {}", play));
        const support::TempDirectory aside;
        // Each moment within a save in turn, from before its first file operation to before its eleventh: the
        // draft written, read back, the last save kept and the draft renamed (-1: between two steps).
        const int operationsBefore = (play % kPlays) - 1;
        const int swapAt = operationsBefore < 0
                               ? std::uniform_int_distribution<int>(0, kSteps - 1)(random)
                               : 4 * std::uniform_int_distribution<int>(0, (kSteps / 4) - 1)(random) +
                                     std::uniform_int_distribution<int>(0, 1)(random);  // a step that saves
        std::atomic<bool> swapped = false;
        const auto swap = [&] {
            if (swapped.exchange(true)) return;
            fs::rename(data, aside.path() / "park");
            fs::create_directory_symlink(other.path(), data);
        };
        std::atomic<int> operationsLeft = -1;  // on the park's files before the swap within a save, if any
        engine::FileSystem& files = driver().engine().files;
        files.setFaultInjector([&](engine::FileOperation, const fs::path& path) {
            if (path.native().starts_with(data.native()) && operationsLeft.fetch_sub(1) == 0) swap();
            return 0;
        });
        engine::DocumentsFolder& folder = *files.documentsFolder();
        engine::ErrorLog log(folder, "taffyton.log", 2048);
        engine::LinkChannel links("taffyton", folder);
        for (int step = 0; step < kSteps; ++step) {
            if (step == swapAt && operationsBefore >= 0) {
                operationsLeft = operationsBefore;
            } else if (step >= swapAt) {
                swap();  // and at the latest the step after, should the save have asked fewer
            }
            switch (step % 4) {
                case 0:
                    setBalance(coins(1000 + (play * kSteps) + step));
                    driver().settleSaves();
                    break;
                case 1:
                    driver().jumpClock(86'400);
                    driver().wait(300);
                    if (balloonOf(stand) == "icon_coin") tapBalloon(stand);
                    driver().settleSaves();
                    break;
                case 2:
                    for (int entry = 0; entry < 40; ++entry)
                        log.note(fmt::format("play {} step {} entry {}: {}", play, step, entry,
                                             std::string(40, '~')));
                    break;
                default:
                    (void)engine::LinkChannel::send(data, "taffyton://park");
                    (void)links.take();
                    driver().wait(100);
            }
        }
        swap();  // should the last step's save have asked fewer
        waitFor("the notice", [&] { return says("Not saved!"); });
        dismissPopup();
        driver().wait(2000);
        EXPECT_FALSE(says("Not saved!")) << "the player is told once";
        EXPECT_FALSE(says("Saves deleted!")) << "taken for this park's folder";
        EXPECT_TRUE(everyFileOf(other.path()) == otherPark) << "the other park was written over";
        (void)takeErrors();
        driver().settleSaves();
        files.setFaultInjector({});

        fs::remove(data);
        fs::rename(aside.path() / "park", data);
        driver().crashAndRestart();
        park();
    }
    EXPECT_GE(fs::file_size(data / "taffyton.1.log"), 1024U) << "the log turned over in its own folder";
}

INSTANTIATE_TEST_SUITE_P(EachStore, ReplacedFolderWhilePlaying, testing::Values("", "simulator"));

}  // namespace
}  // namespace taffyton::test
