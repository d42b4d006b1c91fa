/*
 * Runs the file system against real files in a temporary folder: reading, writing, replacing and
 * listing, the error codes of refused calls, file modes, and what happens when the documents
 * directory is deleted or another folder takes its place. Failures and badly timed swaps are
 * brought about by a fault injector, which the file system asks before its steps and whose nonzero
 * answer makes the step fail. Many tests take a snapshot of a folder and compare it afterwards, to
 * show that a refused change left no trace. Several loop over tables of cases on one file system,
 * so each round has to restore the folders for the next.
 */
#include "engine/io/FileSystem.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/FileDescriptor.hpp"
#include "support/TempDirectory.hpp"

namespace engine {
namespace {

using enum Directory;

struct FileSystemTest : testing::Test {
    // Turns the outcome into a number to compare: the code of a FileError, or 0 when nothing was
    // thrown. Other exceptions pass through and fail the test.
    static int codeOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.code();
        }
        return 0;
    }

    // Declared before the file system, so the folder is there when that is built and is deleted
    // only after it is gone.
    support::TempDirectory root;
    FileSystem files{FileSystem::Config::within(root.path() / "data", root.path() / "resources")};
};

TEST_F(FileSystemTest, KeepsFilesApartByDirectory) {
    // Zero bytes would be lost if the contents were anywhere taken for a C string.
    const std::string large(100'000, '\0');
    files.write("pictures/b", Caches, large);
    files.write("pictures/a", Caches, "");
    EXPECT_EQ(files.read("pictures/b", Caches), large);
    EXPECT_THAT(files.list("pictures", Caches), testing::ElementsAre("a", "b"));
    // A folder that does not exist lists as empty instead of failing.
    EXPECT_THAT(files.list("pictures", Temporary), testing::IsEmpty());
    EXPECT_EQ(files.readIfPresent("pictures/b", Documents), std::nullopt);
    // Only a missing file counts as absent; a folder of that name is an error.
    EXPECT_EQ(codeOf([&] { (void)files.readIfPresent("pictures", Caches); }), EISDIR);
    EXPECT_TRUE(files.remove("pictures/b", Caches));
    EXPECT_FALSE(files.remove("pictures/b", Caches));
    files.write("pictures/a", Documents, "a");
    EXPECT_EQ(files.read("pictures/a", Documents), "a");
    // The documents hold a file of the same name by now, which must not keep this folder from
    // becoming empty.
    EXPECT_TRUE(files.remove("pictures/a", Caches));
    EXPECT_TRUE(files.remove("pictures", Caches)) << "an empty folder goes too";
    EXPECT_FALSE(files.exists("pictures", Caches));
}

TEST_F(FileSystemTest, RefusesToChangeResourcesOrLeaveADirectory) {
    root.write("resources/a", "shipped");
    EXPECT_EQ(codeOf([&] { files.write("a", Resources, "changed"); }), EROFS);
    EXPECT_EQ(codeOf([&] { files.remove("a", Resources); }), EROFS);
    // From the documents directory this climbs one level above it, to the real resource file,
    // which is there to be damaged if the check fails.
    EXPECT_EQ(codeOf([&] { files.write("x/../../resources/a", Documents, "changed"); }), EINVAL);
    EXPECT_EQ(codeOf([&] { files.write((root.path() / "resources/a").string(), Documents, "changed"); }),
              EINVAL);
    // A question gets a plain no for a path that leads out, where a change throws.
    EXPECT_FALSE(files.exists("../resources/a", Documents));
    // The folder x does not exist, so the path has to be shortened by its text; the system itself
    // would fail to look up x.
    EXPECT_EQ(files.read("x/../a", Resources), "shipped");
}

TEST_F(FileSystemTest, ReplacingLeavesTheOldOrTheNewWhicheverStepFails) {
    using enum FileOperation;
    // The steps of one replacement in the order in which the injector is asked about them. The
    // second Sync comes after the rename.
    const std::vector steps{Open, Write, Sync, Close, Rename, Sync};
    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        // Runs without a fault, and has to succeed over whatever the failed round before left
        // behind.
        files.replace("park", Documents, "old park");
        // Each round's injector counts its own calls from 0 and fails just the one whose number is
        // the round's, with ENOSPC.
        files.setFaultInjector(
            [failing, step = std::size_t{0}](auto&&...) mutable { return step++ == failing ? ENOSPC : 0; });
        try {
            files.replace("park", Documents, "new park");
            ADD_FAILURE() << "step " << failing << " did not fail";
        } catch (const FileError& error) {
            EXPECT_EQ(error.operation(), steps[failing]);
            EXPECT_EQ(error.reason(), "No space left on device");
        }
        files.setFaultInjector(nullptr);
        // With six steps, failures 0 to 4 come before the rename takes effect and leave the old
        // file. Failure 5 is the sync after it, when the new file already has the name.
        EXPECT_EQ(files.read("park", Documents), failing + 1 < steps.size() ? "old park" : "new park");
        if (steps[failing] == Write) {
            // An injected write failure first writes half of the text, 4 of the 8 characters of
            // "new park", into the file beside the real one.
            EXPECT_EQ(files.read("park-new", Documents), "new ") << "half is left";
        }
    }
}

TEST_F(FileSystemTest, ReportsARealFullDisk) {
    // Linux's /dev/full fails every write with ENOSPC. The write goes through the link to the
    // device, so this error comes from the system and not from the injector.
    std::filesystem::create_symlink("/dev/full", files.pathFor("park", Documents));
    EXPECT_EQ(codeOf([&] { files.write("park", Documents, "rides"); }), ENOSPC);
    // A device that has nothing to sync takes the write all the same.
    std::filesystem::create_symlink("/dev/null", files.pathFor("rides", Documents));
    EXPECT_NO_THROW(files.write("rides", Documents, "rides"));
}

namespace fs = std::filesystem;

/// Everything below the folder, each entry with its kind and what a file holds.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            entries[name] = "(a folder)";
        } else {
            std::ifstream file(entry.path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(file), {});
        }
    }
    return entries;
}

// Follows links and keeps the nine permission bits. For a path that cannot be looked up the result
// is 0, as the status starts out zeroed.
unsigned modeOf(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777U;
}

/// Every kind of change, each made where the other park's folder holds a file of that name.
const std::vector<std::pair<std::string, std::function<void(FileSystem&)>>>& everyChange() {
    // The names appear in failure messages. Tests run the changes in this order on one file
    // system, so an entry that uses up a file, such as the rename of "draft", needs it made again
    // before the next use.
    static const std::vector<std::pair<std::string, std::function<void(FileSystem&)>>> changes{
        {"write", [](FileSystem& files) { files.write("park", Documents, "this park"); }},
        {"write a new file", [](FileSystem& files) { files.write("rides/wheel", Documents, "this park"); }},
        {"append", [](FileSystem& files) { files.append("park", Documents, "and more"); }},
        {"rename", [](FileSystem& files) { files.rename("draft", "park", Documents); }},
        {"replace", [](FileSystem& files) { files.replace("park", Documents, "this park"); }},
        {"keep as", [](FileSystem& files) { files.keepAs("park", "park-previous", Documents); }},
        {"remove", [](FileSystem& files) { files.remove("park", Documents); }},
        {"prepare", [](FileSystem& files) { (void)files.prepare("rides/wheel", Documents); }},
        {"path to change", [](FileSystem& files) { (void)files.pathToChange("park", Documents); }},
        {"write a cache", [](FileSystem& files) { files.write("pictures/a", Caches, "this park"); }},
        {"write a temporary file", [](FileSystem& files) { files.write("scratch", Temporary, "this park"); }},
        {"remove a cache", [](FileSystem& files) { files.remove("pictures/a", Caches); }},
    };
    return changes;
}

/// A file system whose documents directory, `data`, may be swapped for the other park's folder.
struct ReplacedDocumentsTest : testing::Test {
    ReplacedDocumentsTest() {
        // The caches and temporary files lie within the documents directory in this layout, so the
        // other folder has its own of both, to be overwritten by mistake.
        for (const char* name : {"other/park", "other/draft", "other/Caches/pictures/a", "other/Temporary/x"})
            root.write(name, std::string("the other park's ") + name);
        files.write("park", Documents, "this park");
    }

    support::TempDirectory root;
    // The paths come before the file system, which is built from them.
    const fs::path data = root.path() / "data";
    const fs::path away = root.path() / "away";
    const fs::path other = root.path() / "other";
    FileSystem files{FileSystem::Config::within(data, root.path() / "resources")};
};

TEST_F(ReplacedDocumentsTest, ChangesNothingInAnotherFolderInItsPlace) {
    // The three differ in what a check could go by: a link, a real folder that is not the same
    // one, and one whose contents look right for a park but are not this one's.
    const std::vector<std::pair<std::string, std::function<void()>>> swaps{
        {"a link to another folder", [&] { fs::create_directory_symlink(other, data); }},
        {"another folder renamed into its place", [&] { fs::rename(other, data); }},
        {"a copy of another folder", [&] { fs::copy(other, data, fs::copy_options::recursive); }},
    };
    for (const auto& [swap, make] : swaps) {
        // Moved and not deleted, so that the folder can be put back later and the file system is
        // left with another folder in the place, not with none.
        fs::rename(data, away);
        make();
        // Taken after the swap and through the name that the file system was given, so it shows
        // exactly what the changes might touch.
        const auto before = contentsOf(data);
        for (const auto& [change, run] : everyChange()) {
            try {
                run(files);
                ADD_FAILURE() << change << " in " << swap << " was not refused";
            } catch (const FileError& error) {
                EXPECT_EQ(error.code(), ESTALE) << change << " in " << swap << ": " << error.what();
                EXPECT_EQ(error.reason(), "another folder stands in place of the documents directory");
            }
        }
        // Asking to keep the documents must neither accept the other folder nor throw.
        EXPECT_FALSE(files.keepDocuments()) << swap;
        EXPECT_EQ(contentsOf(data), before) << "written into " << swap;

        // With its own folder back in its place, it writes there again.
        const bool moved = !fs::exists(other);
        // The renamed folder goes back before anything is deleted, since the next swap needs it.
        // Removing a link afterwards takes the link alone, not the folder that it leads to.
        if (moved) fs::rename(data, other);
        fs::remove_all(data);  // the link, or the copy
        fs::rename(away, data);
        // A refusal is not remembered: the folder is recognised again once it is back.
        EXPECT_TRUE(files.keepDocuments()) << swap;
        EXPECT_NO_THROW(files.replace("park", Documents, "this park, again")) << swap;
        EXPECT_EQ(files.read("park", Documents), "this park, again") << swap;
    }
}

TEST_F(ReplacedDocumentsTest, MakesADeletedFolderAgainAsItsOwnAndGoesOnWriting) {
    // Keeps the descriptors open until the test ends, over all rounds.
    std::vector<FileDescriptor> deleted;
    int moved = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> deletions{
        // Held open, the deleted folder keeps its number, which the system would otherwise give the new one.
        {"deleted",
         [&] {
             deleted.emplace_back(::open(data.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
             fs::remove_all(data);
         }},
        {"moved to the trash", [&] { fs::rename(data, root.path() / fmt::format("trash{}", ++moved)); }},
    };
    // A write to the caches counts too: they lie within the documents directory, so it has to make
    // that first.
    const std::vector<std::pair<std::string, std::function<void()>>> ways{
        {"a write", [&] { files.write("park", Documents, "this park, again"); }},
        {"a cache's write", [&] { files.write("pictures/a", Caches, "a picture"); }},
        {"keeping the documents", [&] { EXPECT_TRUE(files.keepDocuments()); }},
    };
    for (const auto& [deletion, remove] : deletions) {
        // Two deletions by three ways give six rounds, each starting with a folder that the round
        // before has made again.
        for (const auto& [way, make] : ways) {
            const std::string what = deletion + ", made again by " + way;
            remove();
            // Removing from a folder that is gone finds nothing to remove. It is no error, and the
            // folder is left for the next step to make.
            EXPECT_FALSE(files.remove("park", Documents)) << what;
            make();
            ASSERT_TRUE(fs::is_directory(data)) << what;
            EXPECT_EQ(modeOf(data), 0700U) << "the saves are the player's alone: " << what;
            EXPECT_TRUE(files.keepDocuments()) << what;
            EXPECT_NO_THROW(files.replace("park", Documents, "this park, again")) << what;
            EXPECT_NO_THROW(files.write("pictures/a", Caches, "a picture")) << what;
            EXPECT_EQ(files.read("park", Documents), "this park, again") << what;

            // The folder that it made is the one it keeps to.
            fs::rename(data, away);
            fs::create_directory_symlink(other, data);
            const auto before = contentsOf(other);
            EXPECT_THROW(files.write("park", Documents, "this park"), FileError) << what;
            EXPECT_EQ(contentsOf(other), before) << what;
            // Undoes the swap, so that the next round has the file system's own folder to delete.
            fs::remove(data);
            fs::rename(away, data);
        }
    }
}

TEST_F(ReplacedDocumentsTest, KeepsToDirectoriesOutsideTheDocumentsWhateverStandsInItsPlace) {
    // Here the caches and temporary files have folders of their own beside the documents, so a
    // swap of the documents is no reason to refuse them.
    FileSystem apart({.documents = data, .caches = root.path() / "caches", .temporary = root.path() / "tmp"});
    fs::rename(data, away);
    fs::create_directory_symlink(other, data);
    EXPECT_THROW(apart.write("park", Documents, "this park"), FileError);
    EXPECT_NO_THROW(apart.write("pictures/a", Caches, "a picture"));
    EXPECT_NO_THROW(apart.write("scratch", Temporary, "scratch"));
    EXPECT_EQ(apart.read("pictures/a", Caches), "a picture");
}

/// Swaps the folder for the other park's, linked in its place, the first time that the file system asks
/// about a step: after any look at the folder, and before the step itself.
FileSystem::FaultInjector swappingAtTheStep(const fs::path& data, const fs::path& away,
                                            const fs::path& other) {
    // The paths are copied into the injector, which is kept and called after this function has
    // returned. The flag lives in it as well, so the swap happens once for each injector.
    return [=, swapped = false](FileOperation, const fs::path&) mutable {
        if (!std::exchange(swapped, true)) {
            fs::rename(data, away);
            fs::create_directory_symlink(other, data);
        }
        // Lets the step go on, now with the other folder behind the name.
        return 0;
    };
}

TEST_F(ReplacedDocumentsTest, ASwapBetweenTheLookAndTheStepReachesOnlyItsOwnFolder) {
    std::vector<std::pair<std::string, std::function<void(FileSystem&)>>> steps = everyChange();
    steps.emplace_back("read",
                       [](FileSystem& held) { EXPECT_EQ(held.read("park", Documents), "this park"); });
    steps.emplace_back(
        "list", [](FileSystem& held) { EXPECT_THAT(held.list("", Documents), testing::Contains("park")); });
    // Here the swap comes after the file system has finished, and an ordinary stream opens the
    // path that it gave. That path must not lead into the other folder either.
    steps.emplace_back("write through the path from prepare", [this](FileSystem& held) {
        const fs::path path = held.prepare("rides/wheel", Documents);
        fs::rename(data, away);
        fs::create_directory_symlink(other, data);
        std::ofstream(path) << "this park";
    });
    for (const auto& [step, run] : steps) {
        // Made again in each round, as the rename uses it up. It is written before the injector is
        // set, so the swap falls into the step under test.
        files.write("draft", Documents, "this park's draft");
        const auto before = contentsOf(other);
        files.setFaultInjector(swappingAtTheStep(data, away, other));
        try {
            run(files);
        } catch (const FileError& error) {
            // A step may be refused or may succeed in its own folder. The test holds either way,
            // as long as the other folder stays as it was.
            EXPECT_EQ(error.code(), ESTALE) << step << ": " << error.what();
        }
        files.setFaultInjector({});
        EXPECT_EQ(contentsOf(other), before) << step << " reached the other folder";
        // A step that never asked the injector has caused no swap, and then there is nothing to
        // undo.
        if (fs::is_symlink(data)) {
            fs::remove(data);
            fs::rename(away, data);
        }
        // Restores the text for the steps to come: appending, for one, leaves "this parkand more",
        // while the read expects "this park".
        files.write("park", Documents, "this park");
    }
}

TEST_F(ReplacedDocumentsTest, TakesALinkThatLeadsNowhereForAnotherFolder) {
    fs::rename(data, away);
    // Looking through this link finds nothing, just as if the folder were gone, so the link itself
    // has to be noticed. Taken for a deleted folder, it would lead to making one.
    fs::create_directory_symlink(root.path() / "nowhere", data);
    EXPECT_FALSE(files.keepDocuments());
    EXPECT_EQ(FileSystemTest::codeOf([&] { files.write("park", Documents, "this park"); }), ESTALE);
    EXPECT_EQ(FileSystemTest::codeOf([&] { files.rename("park", "park-old", Documents); }), ESTALE)
        << "refused as another folder's, not as a folder gone";
    EXPECT_FALSE(fs::exists(root.path() / "nowhere")) << "made where the link leads";
    // Reading goes on, since it uses the folder that the file system holds and not the name.
    EXPECT_TRUE(files.exists("park", Documents));
    EXPECT_EQ(files.read("park", Documents), "this park") << "read from its own folder, wherever it is";
}

TEST_F(FileSystemTest, WritesFilesForTheirOwnerAloneInAFolderOpenToOthers) {
    const fs::path open = root.path() / "open";
    fs::create_directory(open);
    fs::permissions(open, fs::perms(0755));
    for (const char* file : {"park", "rides"}) {
        // Both files exist beforehand and are readable by others, so writing to them has to narrow
        // the mode and not merely create files with the right one.
        std::ofstream(open / file) << "put there by hand";
        fs::permissions(open / file, fs::perms(0644));
    }
    // With this mask, files created with the usual 0666 would come out as 0644, which makes a
    // missing mode visible whatever the mask of the test run is. It belongs to the whole process
    // and is put back below.
    const mode_t umask = ::umask(022);
    FileSystem inOpen(FileSystem::Config::within(open, {}));
    inOpen.write("rides", Documents, "this park");
    inOpen.replace("park", Documents, "this park");
    inOpen.append("log", Documents, "a line");
    inOpen.write("pictures/a", Caches, "a picture");
    ::umask(umask);
    for (const char* file : {"rides", "park", "log", "Caches/pictures/a"})
        EXPECT_EQ(modeOf(open / file), 0600U) << file;
    // Folders that the file system makes are private, while the one that it was given stays as its
    // owner set it.
    EXPECT_EQ(modeOf(open / "Caches"), 0700U);
    EXPECT_EQ(modeOf(open), 0755U) << "the folder keeps its own mode";
}

TEST(DocumentsFolderTest, NamedByALinkAtTheStartIsTheFolderThatItLeadsTo) {
    const support::TempDirectory root;
    fs::create_directory(root.path() / "chosen");
    // A link that is there when the file system is built is the player's choice and is followed;
    // only one that appears later stands for another folder.
    fs::create_directory_symlink(root.path() / "chosen", root.path() / "data");
    FileSystem files(FileSystem::Config::within(root.path() / "data", {}));
    EXPECT_TRUE(files.keepDocuments());
    files.write("park", Documents, "this park");
    EXPECT_TRUE(fs::exists(root.path() / "chosen" / "park"));
}

/// The documents directory named with a separator at its end, as `--data-dir DIR/` names it.
TEST(DocumentsFolderTest, NamedWithATrailingSeparatorIsTheSameFolder) {
    const support::TempDirectory root;
    const fs::path data = root.path() / "data";
    // A path that ends in a separator has an empty file name, so taking the folder's name from it
    // unchanged would give nothing to look up or make in the parent.
    FileSystem files(FileSystem::Config::within(data.string() + "/", {}));
    files.write("park", Documents, "this park");
    EXPECT_EQ(files.documentsFolder()->standing(), DocumentsFolder::Standing::Own);
    // Tells a missing folder from a replaced one: Gone allows it to be made again, where Replaced
    // would refuse.
    fs::remove_all(data);
    EXPECT_EQ(files.documentsFolder()->standing(), DocumentsFolder::Standing::Gone);
    EXPECT_TRUE(files.keepDocuments()) << "made again as its own";
    EXPECT_EQ(modeOf(data), 0700U);
    files.write("park", Documents, "this park, again");
    EXPECT_EQ(files.read("park", Documents), "this park, again");
    EXPECT_TRUE(fs::exists(data / "park"));
}

TEST(DocumentsFolderTest, ThatCannotBeMadeAgainFailsUntilItCanAndIsNeverAnothers) {
    const support::TempDirectory root;
    const fs::path data = root.path() / "parent" / "data";
    FileSystem files(FileSystem::Config::within(data, {}));
    fs::remove_all(root.path() / "parent");
    // A plain file in the parent's place makes it impossible to create the folder below it.
    std::ofstream(root.path() / "parent") << "a file where the folder's parent was";
    // Tried twice, as the first failure must not leave a state in which the second takes the
    // folder for another's.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW((void)files.keepDocuments(), FileError);
        const int code = FileSystemTest::codeOf([&] { files.write("park", Documents, "this park"); });
        EXPECT_NE(code, 0);
        EXPECT_NE(code, ESTALE) << "taken for another folder";
    }
    // With the obstacle away, the next write makes the parent and the folder and succeeds on the
    // same object, without a restart.
    fs::remove(root.path() / "parent");
    EXPECT_NO_THROW(files.write("park", Documents, "this park"));
    EXPECT_TRUE(files.keepDocuments());
    EXPECT_EQ(files.read("park", Documents), "this park");
}

/// What a read finds at each kind of entry, and what `entry` and `modifiedAt` tell of it.
TEST_F(FileSystemTest, ReadsOnlyARegularFileWithinItsDirectory) {
    const fs::path data = root.path() / "data";
    root.write("data/park", "this park");
    root.write("outside", "not this park's");
    fs::create_directory(root.path() / "resources");
    // The link's target is relative and stays within the directory, so reading through it is
    // allowed.
    fs::create_symlink("park", data / "linked");
    fs::create_symlink(root.path() / "nowhere", data / "dangling");
    fs::create_symlink(root.path() / "outside", data / "away");
    fs::create_symlink(".", data / "itself");
    fs::create_directory(data / "folder");
    // Opening a pipe to read normally waits for a writer. The read has to refuse it without
    // hanging.
    ASSERT_EQ(::mkfifo((data / "pipe").c_str(), 0600), 0);
    // The resources are the application's own, wherever their links lead.
    fs::create_symlink(root.path() / "outside", root.path() / "resources" / "linked");
    // Half a second is exact in binary, so the time can be compared for equality, and a result cut
    // to whole seconds would fail.
    const timespec written[2]{{.tv_sec = 1'000'000'000, .tv_nsec = 500'000'000},
                              {.tv_sec = 1'000'000'000, .tv_nsec = 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (data / "park").c_str(), written, 0), 0);

    // Each obstacle has its own code. "itself" leads to the directory and not to anything within
    // it, so it gives EXDEV like a link to the outside, where a real folder gives EISDIR.
    const std::vector<std::pair<std::string, int>> refused{
        {"dangling", ENOLINK}, {"away", EXDEV}, {"itself", EXDEV}, {"folder", EISDIR}, {"pipe", ENODEV}};
    for (const auto& [name, code] : refused) {
        EXPECT_EQ(codeOf([&] { (void)files.readIfPresent(name, Documents); }), code) << name;
        // An entry that cannot be read still exists, even a link whose target does not.
        EXPECT_TRUE(files.exists(name, Documents)) << name;
    }
    EXPECT_EQ(files.read("linked", Documents), "this park");
    EXPECT_EQ(files.read("linked", Resources), "not this park's");

    EXPECT_EQ(files.entry("park", Documents)->size, 9U);
    EXPECT_TRUE(files.entry("park", Documents)->regular);
    // The entry describes the name itself, while modifiedAt below tells the time of the file that
    // the link leads to.
    EXPECT_FALSE(files.entry("linked", Documents)->regular) << "a link, not followed";
    EXPECT_FALSE(files.entry("missing", Documents).has_value());
    EXPECT_EQ(files.modifiedAt("park", Documents), 1'000'000'000.5);
    EXPECT_EQ(files.modifiedAt("linked", Documents), 1'000'000'000.5) << "followed";
    EXPECT_FALSE(files.modifiedAt("missing", Documents).has_value());
}

TEST_F(FileSystemTest, HearsOfAFailedCloseAfterAReadAndKeepsWhatItRead) {
    files.write("park", Documents, "this park");
    // Fails only the close, when all the bytes are already in hand.
    files.setFaultInjector(
        [](FileOperation operation, const fs::path&) { return operation == FileOperation::Close ? EIO : 0; });
    std::vector<int> heard;
    // The error goes to the listener instead of being thrown, so the caller still gets the
    // contents.
    EXPECT_EQ(files.read("park", Documents, [&](const FileError& error) { heard.push_back(error.code()); }),
              "this park");
    EXPECT_THAT(heard, testing::ElementsAre(EIO));
}

/// A second name where the disk has links, and a copy where it has none; any other failure is told.
TEST_F(FileSystemTest, KeepsAFileUnderASecondNameInPlaceOfAnyBefore) {
    // 0 lets the link succeed. The next three codes mean that a link cannot be made there and call
    // for a copy; EIO is a real failure and must not be hidden by one.
    for (const int linking : {0, EPERM, ENOTSUP, EXDEV, EIO}) {
        files.write("park", Documents, "the park before");
        // Makes sure that the second name is taken before the call under test, which has to
        // replace it.
        files.keepAs("park", "park-previous", Documents);
        files.write("park", Documents, fmt::format("the park {}", linking));
        // Gives the code to the first step of this kind and 0 to those after it, so the link fails
        // while a rename that completes the copy can succeed.
        files.setFaultInjector([left = linking](FileOperation operation, const fs::path&) mutable {
            return operation == FileOperation::Rename ? std::exchange(left, 0) : 0;
        });
        errno = EAGAIN;  // what the last failure left, which a call that succeeds does not change
        if (linking == EIO) {
            EXPECT_EQ(codeOf([&] { files.keepAs("park", "park-previous", Documents); }), EIO);
        } else {
            EXPECT_NO_THROW(files.keepAs("park", "park-previous", Documents)) << linking;
            EXPECT_EQ(files.read("park-previous", Documents), fmt::format("the park {}", linking));
            // True when both names belong to one file on the disk, which tells a link from a copy
            // with the same contents.
            EXPECT_EQ(fs::equivalent(root.path() / "data" / "park", root.path() / "data" / "park-previous"),
                      linking == 0)
                << "linked where it can be";
        }
        files.setFaultInjector(nullptr);
        // The first name keeps its file in every case, also when keeping the second has failed.
        EXPECT_EQ(files.read("park", Documents), fmt::format("the park {}", linking));
    }
}

}  // namespace
}  // namespace engine
