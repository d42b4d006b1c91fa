#include "engine/io/FileSystem.hpp"

#include <gmock/gmock.h>

#include <cerrno>

#include "support/TempDirectory.hpp"

namespace engine {
namespace {

using enum Directory;

struct FileSystemTest : testing::Test {
    static int codeOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FileError& error) {
            return error.code();
        }
        return 0;
    }

    support::TempDirectory root;
    FileSystem files{FileSystem::Config::within(root.path() / "data", root.path() / "resources")};
};

TEST_F(FileSystemTest, KeepsFilesApartByDirectory) {
    const std::string large(100'000, '\0');
    files.write("pictures/b", Caches, large);
    files.write("pictures/a", Caches, "");
    EXPECT_EQ(files.read("pictures/b", Caches), large);
    EXPECT_THAT(files.list("pictures", Caches), testing::ElementsAre("a", "b"));
    EXPECT_THAT(files.list("pictures", Temporary), testing::IsEmpty());
    EXPECT_EQ(files.readIfPresent("pictures/b", Documents), std::nullopt);
    EXPECT_EQ(codeOf([&] { (void)files.readIfPresent("pictures", Caches); }), EISDIR);
    EXPECT_TRUE(files.remove("pictures/b", Caches));
    EXPECT_FALSE(files.remove("pictures/b", Caches));
}

TEST_F(FileSystemTest, RefusesToChangeResourcesOrLeaveADirectory) {
    root.write("resources/a", "shipped");
    EXPECT_EQ(codeOf([&] { files.write("a", Resources, "changed"); }), EROFS);
    EXPECT_EQ(codeOf([&] { files.remove("a", Resources); }), EROFS);
    EXPECT_EQ(codeOf([&] { files.write("x/../../resources/a", Documents, "changed"); }), EINVAL);
    EXPECT_EQ(codeOf([&] { files.write((root.path() / "resources/a").string(), Documents, "changed"); }),
              EINVAL);
    EXPECT_FALSE(files.exists("../resources/a", Documents));
    EXPECT_EQ(files.read("x/../a", Resources), "shipped");
}

TEST_F(FileSystemTest, ReplacingLeavesTheOldOrTheNewWhicheverStepFails) {
    using enum FileOperation;
    const std::vector steps{Open, Write, Sync, Close, Rename, Sync};
    for (std::size_t failing = 0; failing < steps.size(); ++failing) {
        files.replace("park", Documents, "old park");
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
        EXPECT_EQ(files.read("park", Documents), failing + 1 < steps.size() ? "old park" : "new park");
    }
}

TEST_F(FileSystemTest, ReportsARealFullDisk) {
    std::filesystem::create_symlink("/dev/full", files.pathFor("park", Documents));
    EXPECT_EQ(codeOf([&] { files.write("park", Documents, "rides"); }), ENOSPC);
}

}  // namespace
}  // namespace engine
