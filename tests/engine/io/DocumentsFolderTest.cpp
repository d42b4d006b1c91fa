#include "engine/io/DocumentsFolder.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/io/FileDescriptor.hpp"
#include "engine/io/FileSystem.hpp"
#include "support/TempDirectory.hpp"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// A link to put in place of whatever is at its name, which is moved aside, and whether it was put there.
struct Planted {
    std::string link;
    std::string aside;
    std::string target;
    std::atomic<bool> made = false;
};

// A signal's handler has no other way to what it is to do.
std::atomic<Planted*> planting = nullptr;

void plant(int /*signal*/) {
    Planted* planted = planting.exchange(nullptr);
    if (planted == nullptr) return;
    const int error = errno;
    (void)::rename(planted->link.c_str(), planted->aside.c_str());  // when there is anything to move
    planted->made = ::symlink(planted->target.c_str(), planted->link.c_str()) == 0;
    errno = error;
}

/// Links `link` to `target` at the moment that this thread makes an entry in `watched`: the system tells of
/// the entry by a signal to the thread, which takes it as the call that made the entry returns, before the
/// thread's next call. A race with another program, made to come out the same way every time.
class LinkedWhenMade {
public:
    LinkedWhenMade(const fs::path& watched, const fs::path& link, const fs::path& aside,
                   const fs::path& target)
        : planted_{.link = link.string(), .aside = aside.string(), .target = target.string()},
          notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        struct sigaction action {};
        action.sa_handler = plant;
        action.sa_flags = SA_RESTART;
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGIO, &action, &before_);
        planting = &planted_;
        const f_owner_ex owner{.type = F_OWNER_TID, .pid = ::gettid()};
        if (::inotify_add_watch(notices_.get(), watched.c_str(), IN_CREATE) < 0 ||
            ::fcntl(notices_.get(), F_SETOWN_EX, &owner) != 0 ||
            ::fcntl(notices_.get(), F_SETFL, ::fcntl(notices_.get(), F_GETFL) | O_ASYNC) != 0)
            ADD_FAILURE() << "cannot watch " << watched << ": " << std::strerror(errno);
    }
    LinkedWhenMade(const LinkedWhenMade&) = delete;
    LinkedWhenMade& operator=(const LinkedWhenMade&) = delete;
    ~LinkedWhenMade() {
        planting = nullptr;
        ::sigaction(SIGIO, &before_, nullptr);
    }

    [[nodiscard]] bool made() const { return planted_.made; }

private:
    Planted planted_;
    FileDescriptor notices_;
    struct sigaction before_ {};
};

/// A deleted folder made again while another park's folder is linked in its place: between the look that
/// found it gone and its making, or between its making and its opening.
TEST(DocumentsFolderTest, ThatAnotherPutsInItsPlaceWhileItIsMadeAgainIsAnothers) {
    for (const bool parentToo : {true, false}) {
        const std::string when = parentToo ? "linked as its parent is made" : "linked once it is made";
        const support::TempDirectory root;
        const fs::path parent = root.path() / "parent";
        const fs::path data = parent / "data";
        root.write("other/park", "the other park");
        FileSystem files(FileSystem::Config::within(data, {}));
        files.write("park", Directory::Documents, "this park");
        fs::remove_all(parentToo ? parent : data);
        {
            const LinkedWhenMade linked(parentToo ? root.path() : parent, data, root.path() / "aside",
                                        root.path() / "other");
            bool kept = false;
            try {
                kept = files.keepDocuments();
            } catch (const FileError& error) {
                // A link is no folder to open as the one made.
                EXPECT_FALSE(parentToo) << when << ": " << error.what();
            }
            EXPECT_FALSE(kept) << "took another park's folder for the one that it made, " << when;
            ASSERT_TRUE(linked.made()) << when;
        }
        EXPECT_EQ(files.documentsFolder()->standing(), DocumentsFolder::Standing::Replaced) << when;
        EXPECT_EQ(files.documentsFolder()->remakings(), 0) << when;
        try {
            files.write("park", Directory::Documents, "this park, again");
            ADD_FAILURE() << "written with another park's folder in its place, " << when;
        } catch (const FileError& error) {
            EXPECT_EQ(error.code(), ESTALE) << when << ": " << error.what();
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root.path() / "other"))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"park"}) << when;
        std::ifstream park(root.path() / "other" / "park");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(park), {}), "the other park") << when;
    }
}

}  // namespace
}  // namespace engine
