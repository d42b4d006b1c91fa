/*
 * Runs a real SQLite database in a temporary folder and inspects the files that appear beside it.
 * One test reads the permission bits of the database and its journal, the other swaps the folder
 * at the path while the connection is open. Both look for the journal between BEGIN and COMMIT,
 * because it stands on disk while the transaction is being written.
 */
#include "qzkivolibrary/storage/sql/SqlConnection.hpp"

#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/io/FileSystem.hpp"
#include "support/TempDirectory.hpp"

namespace qz::test {
namespace {

namespace fs = std::filesystem;
using engine::Directory;
using engine::FileSystem;

unsigned modeOf(const fs::path& path) {
    // Starts zeroed because the result of lstat is not checked: a missing file then reads as mode
    // 0, which cannot pass for 0600.
    struct stat status {};
    ::lstat(path.c_str(), &status);
    // The mask drops the file type bits that st_mode also carries.
    return status.st_mode & 0777U;
}

/// The names in the folder, each with what it holds.
std::map<std::string, std::string> contentsOf(const fs::path& folder) {
    std::map<std::string, std::string> contents;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        contents[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(file), {});
    }
    return contents;
}

/// Whether a descriptor of this process leads to the file.
bool isOpen(const fs::path& file) {
    // Linux lists the open descriptors of the process here as links, and equivalent follows each
    // one and compares the file behind it rather than its name.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        // Some descriptors, such as pipes, lead to no path. With an error code these count as no
        // match instead of throwing.
        std::error_code error;
        if (fs::equivalent(entry.path(), file, error)) return true;
    }
    return false;
}

TEST(SqlConnectionTest, MakesADatabaseAndItsJournalForTheirOwnerAloneInAFolderOpenToOthers) {
    const support::TempDirectory root;
    const fs::path open = root.path() / "open";
    fs::create_directory(open);
    // Set explicitly because create_directory alone is subject to the umask of the process.
    fs::permissions(open, fs::perms(0755));
    // Under this mask a file made with the usual 0666 would come out as 0644, so 0600 has to be
    // the connection's doing. The mask belongs to the whole process, so the old one is put back
    // below.
    const mode_t umask = ::umask(022);
    FileSystem files(FileSystem::Config::within(open, {}));
    {
        SqlConnection database(files.prepare("tables.db", Directory::Documents), false);
        database.run("CREATE TABLE rides (name TEXT)");
        database.run("BEGIN");
        database.run("INSERT INTO rides VALUES ('coaster')");
        EXPECT_EQ(modeOf(open / "tables.db-journal"), 0600U);
        database.run("COMMIT");
    }
    ::umask(umask);
    EXPECT_EQ(modeOf(open / "tables.db"), 0600U);
    EXPECT_FALSE(isOpen(open / "tables.db")) << "still open once its connection is closed";
}

TEST(SqlConnectionTest, WritesItsJournalInTheHeldFolderWhateverStandsAtItsPathMeanwhile) {
    const support::TempDirectory root;
    const fs::path data = root.path() / "data";
    FileSystem files(FileSystem::Config::within(data, {}));
    SqlConnection database(files.prepare("tables.db", Directory::Documents), false);
    database.run("CREATE TABLE rides (name TEXT)");

    // The open connection's folder moves away, and a different folder with its own tables.db takes
    // over the old path.
    fs::rename(data, root.path() / "away");
    root.write("data/tables.db", "another park's");
    // Taken before the transaction, so that a stray journal or a change to the other tables.db
    // would both show as a difference.
    const auto before = contentsOf(data);
    database.run("BEGIN");
    database.run("INSERT INTO rides VALUES ('coaster')");
    EXPECT_EQ(contentsOf(data), before) << "the journal went to the folder at the path";
    EXPECT_TRUE(fs::exists(root.path() / "away" / "tables.db-journal"));
    database.run("COMMIT");
    EXPECT_EQ(database.run("SELECT name FROM rides").size(), 1U);
    EXPECT_EQ(contentsOf(data), before);
}

}  // namespace
}  // namespace qz::test
